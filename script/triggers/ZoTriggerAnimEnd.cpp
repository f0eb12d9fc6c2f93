/*
 * Looks its target up by name once, then checks it for a ZoTweener in each frame in which script
 * time moves, and fires when there is none.
 */
#include "script/triggers/ZoTriggerAnimEnd.h"

#include "core/ZoScriptTime.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/motion/ZoTweener.h"

void ZoTriggerAnimEnd::OnFirstUpdate() {
  eng::Object* target = eng::World::Get().Find(TargetName);
  mTargetObject = target ? target->Handle() : eng::ObjectHandle();
}

void ZoTriggerAnimEnd::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  eng::Object* target = mTargetObject.Get();
  // A target that was not found never fires the condition.
  if (!target || target->GetComponent<ZoTweener>()) return;
  Matched = true;
  OnTrigger();
}

ZO_REGISTER(ZoTriggerAnimEnd) {
  Base<ZoTrigger>("ZoTrigger");
  Field("TargetName", &ZoTriggerAnimEnd::TargetName);
}
