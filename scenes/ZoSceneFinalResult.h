// After the last stage of a run: the radar chart of the run's category rates grows from the centre (a tap
// shows it at once), then the verdict of the record view, and the on-screen Esc or Space returns to the
// main menu. A pair run charts the three pair categories from the outcomes kept in memory.
#pragma once
#include <array>
#include <memory>

#include "core/ZoConst.h"
#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "input/ZoInputDrag.h"

class ZoRecordView;

class ZoSceneFinalResult : public ZoScene {
 public:
  enum class Result { None = 0, Return = 1, Tweet = 2 };

  std::shared_ptr<eng::Template> RecordViewPrefab;      // six categories
  std::shared_ptr<eng::Template> RecordViewPairPrefab;  // three pair categories
  ZoConst::GameMode GameMode = ZoConst::GameMode::Pelmora;  // set by the main run

  Result SceneResult() const { return mSceneResult; }
  ZoRecordView* RecordView() const { return mRecordView.Get(); }

  // Success rate of each pair category over the pair outcomes of the context; a category no stage
  // carried has rate 0.
  static std::array<float, ZoConst::ScoreCategoryPairCount> GetStagePairScoresInRate();

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int StateEnter();
  int StateMain();
  int StateLeave();

  ZoStateManager mState;
  ZoInputDrag mInput;
  Result mSceneResult = Result::None;
  eng::Ref<ZoRecordView> mRecordView;
};
