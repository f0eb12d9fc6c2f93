// The title: plays the title script and waits for a touch, which lets the script play its ending and
// then changes to the main menu. The on-screen Esc asks whether to quit the game.
#pragma once
#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class ZoGameEngine;

class ZoSceneTitle : public ZoScene {
 public:
  static constexpr int TOUCH_FRAME_LABEL = 120;  // the script's ending, called as a subroutine

  bool isSoftkey = false;  // scene data; not read

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateTitle();
  int StateTerminating();
  int StateCompanyLogo();

  ZoStateManager mState;
  eng::Ref<ZoGameEngine> mGameEngine;
  bool isPressL = false;  // written, not read
  bool isPressR = false;  // written, not read
};
