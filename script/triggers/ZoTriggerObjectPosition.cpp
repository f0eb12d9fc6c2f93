#include "script/triggers/ZoTriggerObjectPosition.h"

#include "core/ZoScriptTime.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "library/Utility/Register.h"

void ZoTriggerObjectPosition::OnFirstUpdate() {
  eng::Object* target = eng::World::Get().Find(TargetName);
  mTargetObject = target ? target->Handle() : eng::ObjectHandle();
}

void ZoTriggerObjectPosition::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  // The mouse button is the first touch: a touch that ended this frame no longer holds.
  if (WhenReleased && eng::Input::GetMouseButton(0)) return;
  eng::Object* target = mTargetObject.Get();
  if (!target) return;
  const eng::Vec3 p = target->Position();
  if (!Range.Contains(eng::Vec2(p.x, p.y))) return;
  if (TargetButton != ZoPadManager::PadButton::NONE && !Q_InGameBtn::Space_InGame) return;
  // The press is taken also when no button was asked for.
  Q_InGameBtn::Space_InGame = false;
  Matched = true;
  OnTrigger();
}

ZO_REGISTER(ZoTriggerObjectPosition) {
  Base<ZoTrigger>("ZoTrigger");
  Field("Range", &ZoTriggerObjectPosition::Range);
  Field("TargetName", &ZoTriggerObjectPosition::TargetName);
  Field("WhenReleased", &ZoTriggerObjectPosition::WhenReleased);
  Field("TargetButton", &ZoTriggerObjectPosition::TargetButton);
}
