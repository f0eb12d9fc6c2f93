#include "script/triggers/ZoTriggerTouchPosition.h"

#include "core/ZoScriptTime.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_MenuBtn.h"
#include "library/Utility/Register.h"
#include "script/ZoScriptValue.h"
#include "script/ZoScriptReader.h"

void ZoTriggerTouchPosition::OnCreate() {
  mCamera = eng::Camera::Main();
  mPadMng = ZoPadManager::Instance();
}

void ZoTriggerTouchPosition::OnFirstUpdate() { Range = AdjustRange(Range); }

void ZoTriggerTouchPosition::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  // Player 2 with keys of their own presses their action key; the on-screen Space is then player 1's.
  ZoPadManager* pad = mPadMng.Get();
  if (Player != 1 && pad && pad->Player2OwnKeys()) {
    if (!pad->Player2KeyDown(ZoPadManager::PadButton::POSITIVE)) return;
    eng::Log::Info("Npad Button " + ZoScriptValue::ButtonName(static_cast<int>(TargetButton)) + " is down");
    Matched = true;
    OnTrigger();
    return;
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
