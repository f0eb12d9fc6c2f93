/*
 * Hands the start and delta settings of each axis to a ZoTranslater added to the target object and
 * set to script time.
 */
#include "script/commands/ZoCommandBeginMoveTr.h"

#include "script/ZoCommandManager.h"
#include "script/motion/ZoTranslater.h"

ZoResult ZoCommandBeginMoveTr::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  // No translater is added for zero or fewer frames, and the object stays where it is.
  if (Duration <= 0) return ZoResult::Success;
  auto* tr = obj->AddComponent<ZoTranslater>();
  tr->AutoDestroy = true;
  tr->IgnoreZ = IgnoreZ;
  tr->UniVelocity = UniVelocity;
  tr->StartX = StartX;
  tr->StartY = StartY;
  tr->StartZ = StartZ;
  tr->DeltaX = DeltaX;
  tr->DeltaY = DeltaY;
  tr->DeltaZ = DeltaZ;
  tr->UseScriptTime = true;
  tr->Duration = Duration / 60.0f;
  return ZoResult::Success;
}
