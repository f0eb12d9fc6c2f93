/*
 * Adds up the pad's stick frame by frame and compares the sum, projected on Direction, with a
 * threshold computed once in OnFirstUpdate.
 */
#include "script/triggers/ZoTriggerTouchAction.h"

#include "core/ZoScriptTime.h"
#include "input/Q_InGamebtnController.h"
#include "library/Utility/Register.h"

void ZoTriggerTouchAction::OnCreate() { mPadMng = ZoPadManager::Instance(); }

void ZoTriggerTouchAction::OnFirstUpdate() {
  Range = AdjustRange(Range);
  // The squared length spares a square root. Direction (3, 4, 0) gives 25; a stick held at (0.6,
  // 0.8) adds 5 to the dot product per frame and so reaches it after about five frames.
  mDirect2 = Direction.x * Direction.x + Direction.y * Direction.y + Direction.z * Direction.z;
  mState = State::TouchUp;
}

void ZoTriggerTouchAction::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  const auto player = Player == 1 ? ZoPadManager::Player::P1 : ZoPadManager::Player::P2;
  // Without a pad manager the stick is the on-screen pad itself.
  ZoPadManager* pad = mPadMng.Get();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(player) : Q_InGamebtnController::Q_Input;
  lastPadFx += stick.x;
  lastPadFy += stick.y;
  if (lastPadFx * Direction.x + lastPadFy * Direction.y >= mDirect2) {
    Matched = true;
    OnTrigger();
  }
}

ZO_REGISTER(ZoTriggerTouchAction) {
  Base<ZoTrigger>("ZoTrigger");
  Field("Action", &ZoTriggerTouchAction::Action);
  Field("Direction", &ZoTriggerTouchAction::Direction);
  Field("Range", &ZoTriggerTouchAction::Range);
  Field("IntervalTime", &ZoTriggerTouchAction::IntervalTime);
  Field("Player", &ZoTriggerTouchAction::Player);
}
