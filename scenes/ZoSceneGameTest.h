// A developer scene: plays the script its template names over and over (30 frames apart), logs
// "Secret!!" when a play found the secret and adds up the results; the on-screen Esc pauses it with the
// yes/no dialog, Yes starts the scene afresh. The stage and its music stay paused until the answer.
#pragma once
#include <string>

#include "core/ZoScene.h"
#include "engine/Object.h"

class ZoGameEngine;

class ZoSceneGameTest : public ZoScene {
 public:
  static constexpr int END_WAIT_FRAMES = 30;

  std::string StageName;  // the script to play, "GameScripts/<StageName>"

  int Score() const { return mScore; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void StateGameMain();
  void StateIntermission();
  void StateGameEnd();
  void StateLeave();

  eng::Ref<ZoGameEngine> mGameEngine;
  int mScore = 0;
  int mFrameCount = 0;
  bool mPauseHeld = false;  // paused for the dialog: the frame's resume is skipped until the answer
};
