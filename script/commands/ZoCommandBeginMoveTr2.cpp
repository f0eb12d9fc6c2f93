/*
 * Sets up a throw by copying the command's fields into a new ZoTranslater2 on the named object.
 */
#include "script/commands/ZoCommandBeginMoveTr2.h"

#include "script/ZoCommandManager.h"
#include "script/motion/ZoTranslater2.h"

ZoResult ZoCommandBeginMoveTr2::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  // The motion divides by ForceX, so a zero adds no component and still succeeds.
  if (ForceX == 0) return ZoResult::Success;
  auto* tr = obj->AddComponent<ZoTranslater2>();
  tr->StartX = StartX;
  tr->StartY = StartY;
  tr->StartZ = StartZ;
  tr->EndX = EndX;
  tr->EndY = EndY;
  tr->ForceX = ForceX;
  tr->ForceY = ForceY;
  tr->ConditionX = ConditionX;
  return ZoResult::Success;
}
