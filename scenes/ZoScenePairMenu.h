// Pair setup: waits for a second player's controller (a stub in this edition) or for the players to share
// the keyboard (a physical Space release), shows the shared keyboard's layout, then starts the main run in
// the pair mode. The back key returns to the main menu.
#pragma once
#include "core/ZoConst.h"
#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class ZoScenePairMenu : public ZoScene {
 public:
  enum class Result { None = 0, InputOK = 1, InputNG = 2, InputKeyboard = 3, Return = 4 };

  eng::ObjectHandle mNavi;           // scene data: the guide
  eng::ObjectHandle mKeyboardImage;  // scene data: the shared-keyboard picture
  ZoConst::GameMode GameMode = ZoConst::GameMode::PelmoraPair;  // set by the caller; not read

  Result SceneResult() const { return mSceneResult; }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateEnter();
  int StateMain();
  int StateKeyboard();
  int StateLeave();

  // The physical Space key went up in this frame.
  static bool SpaceReleased();

  ZoStateManager mState;
  Result mSceneResult = Result::None;
};
