/*
 * Places the named object; an unknown id changes nothing and still succeeds.
 */
#include "script/commands/ZoCommandSetPos.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandSetPos::Execute(ZoCommandManager& manager) {
  if (eng::Object* obj = manager.Find(Id)) obj->SetPosition(Position);
  return ZoResult::Success;
}
