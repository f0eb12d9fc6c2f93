#include "script/triggers/ZoTriggerTouchPosition.h"

#include <cstdint>

#include "core/ZoScriptTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_MenuBtn.h"
#include "library/Utility/Register.h"
#include "script/ZoScriptValue.h"
#include "script/ZoScriptReader.h"

void ZoTriggerTouchPosition::OnCreate() {
  mCamera = eng::Camera::Main();
  mPadMng = ZoPadManager::Instance();
}

namespace {
// The frame of player 2's press a condition took; a condition that starts forgets older ones.
uint64_t sTaken = UINT64_MAX;
}  // namespace

void ZoTriggerTouchPosition::OnFirstUpdate() {
  Range = AdjustRange(Range);
  sTaken = UINT64_MAX;
}

void ZoTriggerTouchPosition::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  ZoPadManager* pad = mPadMng.Get();
  if (Player != 1 && pad) {
    // Player 2's own button; one press is taken by one condition, as the Space flag is. The frame of the
    // press taken is forgotten at the first frame without one.
    const bool down = pad->Player2KeyDown(ZoPadManager::PadButton::POSITIVE);  // false while shared
    if (!down) sTaken = UINT64_MAX;
    if (pad->Player2OwnKeys()) {
      if (!down || sTaken == eng::Time::FrameCount()) return;
      sTaken = eng::Time::FrameCount();
      eng::Log::Info("Npad Button " + ZoScriptValue::ButtonName(static_cast<int>(TargetButton)) +
                     " is down (player 2)");
      Matched = true;
      OnTrigger();
      return;
    }
  }
  if (!Q_MenuBtn::SpaceDown_MainMenu && !Q_InGameBtn::Space_InGame) return;
  if (Q_MenuBtn::SpaceDown_MainMenu) Q_MenuBtn::SpaceDown_MainMenu = false;
  else Q_InGameBtn::Space_InGame = false;
  eng::Log::Info("Npad Button " + ZoScriptValue::ButtonName(static_cast<int>(TargetButton)) + " is down");
  Matched = true;
  OnTrigger();
}

ZO_REGISTER(ZoTriggerTouchPosition) {
  Base<ZoTrigger>("ZoTrigger");
  Field("Range", &ZoTriggerTouchPosition::Range);
  Field("TargetButton", &ZoTriggerTouchPosition::TargetButton);
  Field("Player", &ZoTriggerTouchPosition::Player);
}
