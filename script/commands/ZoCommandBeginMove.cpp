#include "script/commands/ZoCommandBeginMove.h"

#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"

// The start is captured again from the local position when the tween first updates.
ZoResult ZoCommandBeginMove::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  if (!(Attr & UseFromPos)) FromPos = obj->Position();
  auto* tween = obj->AddComponent<ZoTweener>();
  tween->AutoDestroy = true;
  tween->IgnoreZ = true;
  tween->TweenPosition(FromPos, ToPos);
  tween->UseScriptTime = true;
  tween->Duration = Duration / 60.0f;
  return ZoResult::Success;
}
