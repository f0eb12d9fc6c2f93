// Trial play: one of the three trial sets of ten stages, like a short main run (introduction, stage card,
// pause dialog) without a resume record; only secrets are booked. The result script "s007" shows a comment
// picked by the number of successes, and the trial clear count is raised in memory.
#pragma once
#include <array>

#include "core/ZoScene.h"
#include "core/ZoStageInfo.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class ZoGameEngine;

class ZoSceneGameTrial : public ZoScene {
 public:
  static constexpr int SET_COUNT = 3;
  static constexpr int STAGE_COUNT = 10;
  static constexpr int STAGE_PARAM_BASE = 100;    // + 10 x set + k: main id of stage k of the set
  static constexpr int COMMENT_PARAM_BASE = 500;  // + score: comment index

  enum class Result { None = 0, Return = 1, Tweet = 2 };

  int Stage = 0;  // set by the trial menu: the set, 0 to 2

  int StageIndex() const { return mStageIndex; }
  int Score() const { return mScore; }
  Result SceneResult() const { return mSceneResult; }
  ZoGameEngine* GameEngine() const { return mGameEngine.Get(); }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StatePrepare();
  int StateIntroduction();
  int StateStageMain();
  int StateResult();
  int StateLeave();

  const ZoStageInfo::Stage* CurrentStage() const;
  void BookSecret(const ZoStageInfo::Stage& stage);

  ZoStateManager mState;
  eng::Ref<ZoGameEngine> mGameEngine;
  std::array<const ZoStageInfo::Stage*, STAGE_COUNT> mStageList{};
  int mStageIndex = 0;
  int mStageCount = 0;
  int mScore = 0;
  Result mSceneResult = Result::None;
  bool mStagePlayed = false;  // the current position ran its script (false: skipped)
};
