// Chapter play: one stage of the main list chosen in the chapter menu, with the pause dialog. It books
// only the stage's secret; a played stage goes on to its comment page, an abandoned one back to the menu.
#pragma once
#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class ZoGameEngine;

class ZoSceneGameChapter : public ZoScene {
 public:
  enum class Result { None = 0, Return = 1, Clear = 2 };

  int StageId = 0;  // main id of the stage to play, set by the chapter menu

  Result SceneResult() const { return mSceneResult; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateStageMain();
  int StateLeave();
  void BookSecret();

  ZoStateManager mState;
  eng::Ref<ZoGameEngine> mGameEngine;
  Result mSceneResult = Result::None;
  bool mPauseHeld = false;  // paused for the dialog: the frame's resume is skipped
};
