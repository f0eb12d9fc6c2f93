// Condition `beginIf target="touch"`: fires on a press of the on-screen Space button (the menu one or the
// in-game one) and takes that press. For Player 2, once they have keys of their own, it is their own
// button instead (any Player but 1 is player 2), and the Space flag is left alone. Range and the camera play no part in the test.
#pragma once
#include "engine/Render.h"
#include "input/ZoPadManager.h"
#include "script/triggers/ZoTrigger.h"

class ZoTriggerTouchPosition : public ZoTrigger {
 public:
  eng::Rect Range;
  ZoPadManager::PadButton TargetButton = ZoPadManager::PadButton::ANY_BUTTON;
  int Player = 1;

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::Ref<ZoPadManager> mPadMng;
  eng::Ref<eng::Camera> mCamera;
};
