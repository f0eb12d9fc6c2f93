// Extra play: one extra stage run in endless mode until the player fails; a better score becomes the
// stage's best in the record file, and a result card shows the score.
#pragma once
#include <memory>
#include <string>

#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoGameEngine;

class ZoSceneGameExtra : public ZoScene {
 public:
  enum class StageKind { Wave = 0, Nawatobi = 1, Baseball = 2 };  // also the index of the record's best scores
  static constexpr int STAGE_KIND_COUNT = 3;
  enum class Result { None = 0, Return = 1, Finish = 2, Tweet = 3 };

  StageKind Stage = StageKind::Wave;                  // set by the extra menu
  std::shared_ptr<eng::Template> ResultViewPrefab;    // scene data: children "message", "score", "ten",
                                                      // "scoreHorizontalText"

  // The stage's script: "0006", "e002", "e003"; "" for any other value.
  static std::string ScriptName(StageKind stage);

  int Score() const { return mScore; }
  int PrevScore() const { return mPrevScore; }
  bool NewRecord() const { return mNewRecord; }
  Result SceneResult() const { return mSceneResult; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StatePrepare() { return 0; }
  int StateStageMain();
  int StateResult();
  int StateLeave();
  void ShowResultView();

  ZoStateManager mState;
  eng::Ref<ZoGameEngine> mGameEngine;
  Result mSceneResult = Result::None;
  int mScore = 0;
  int mPrevScore = 0;
  bool mNewRecord = false;
  eng::ObjectHandle mResultView;
};
