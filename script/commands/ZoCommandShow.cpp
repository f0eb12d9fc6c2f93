/*
 * Makes the named object visible, then places it if asked; an unknown id is an error here, unlike
 * in hide.
 */
#include "script/commands/ZoCommandShow.h"

#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"

ZoResult ZoCommandShow::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  ZoUtil::SetVisibleWithChildren(obj, true);
  if (UsePosition) obj->SetPosition(Position);
  return ZoResult::Success;
}
