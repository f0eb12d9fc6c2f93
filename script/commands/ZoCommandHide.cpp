/*
 * Hides the named object through ZoUtil; an unknown id changes nothing and still succeeds.
 */
#include "script/commands/ZoCommandHide.h"

#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"

ZoResult ZoCommandHide::Execute(ZoCommandManager& manager) {
  if (eng::Object* obj = manager.Find(Id)) ZoUtil::SetVisibleWithChildren(obj, false);
  return ZoResult::Success;
}
