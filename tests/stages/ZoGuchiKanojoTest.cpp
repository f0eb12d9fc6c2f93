// The complaint stage: the drawn complaint lines, the templates refused for too few lines, the player's
// nods and sideways shuffle driven in-process, and stage 0043 played with replays for the nod counts the
// catalogue replays do not reach.
#include <set>
#include <string>

#include "input/Q_InGamebtnController.h"
#include "tests/stages/StageObjects.h"
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::StageObjects;

TEST(ZoGuchiKanojo, FiveDistinctLinesThenFinishAndNothingMore) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  std::set<std::string> lines;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(StageObjects::Var("finish"), 0) << "before line " << i;
    StageObjects::Call("gripes", "OnUpdateText");
    lines.insert(StageObjects::Shown("gripes"));
  }
  EXPECT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.count(""), 0u);
  EXPECT_EQ(StageObjects::Var("finish"), 1);
  const std::string fifth = StageObjects::Shown("gripes");
  StageObjects::Call("gripes", "OnUpdateText");
  EXPECT_EQ(StageObjects::Shown("gripes"), fifth) << "a sixth call shows nothing new";
  EXPECT_EQ(StageObjects::Var("finish"), 1);
}

// Draw i picks among n - 1 - i positions, so n lines cannot give n draws: refused at load, never read out
// of range; the hooks do nothing.
TEST(ZoGuchiKanojo, TooFewLinesForTheDrawsAreRefusedAtLoad) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  struct Refused {
    const char* id;
    const char* line;
  };
  for (const Refused& r :
       {Refused{"gripesAsMany", "E ZoGuchiKanojo: template 'GripesAsMany' refused: 5 lines drawn from 1001-1005 "
                                "(5 texts) need at least 6"},
        Refused{"gripesFewer", "E ZoGuchiKanojo: template 'GripesFewer' refused: 5 lines drawn from 1001-1003 "
                               "(3 texts) need at least 6"}}) {
    SCOPED_TRACE(r.id);
    EXPECT_EQ(StageObjects::Logged(r.line), 1);
    for (int i = 0; i < 6; ++i) StageObjects::Call(r.id, "OnUpdateText");
    EXPECT_EQ(StageObjects::Shown(r.id), "");
    EXPECT_EQ(StageObjects::Logged(r.line), 1);
  }
  EXPECT_EQ(StageObjects::Var("finish"), 0);
}

TEST(ZoGuchiKanojo, MissingTextOrLabelIsLoggedOnceAndTheLinesStillRunOut) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  for (int i = 0; i < 3; ++i) StageObjects::Call("gripesNoText", "OnUpdateText");
  EXPECT_EQ(StageObjects::Var("finish"), 1);
  for (int i = 0; i < 5; ++i) StageObjects::Call("gripesNoSprite", "OnUpdateText");
  int noText = 0;
  for (const std::string& l : eng::Log::Lines())
    noText += l.rfind("E ZoGuchiKanojo: no text 999", 0) == 0 && l.find("'gripesNoText'") != std::string::npos;
  EXPECT_EQ(noText, 1);
  EXPECT_EQ(StageObjects::Logged("E ZoGuchiKanojo: no RandomTextSprite on 'gripesNoSprite'"), 1);
}

// The player: a nod is the stick held down for a few frames, then released.
class Nodder {
 public:
  explicit Nodder(StageObjects& stage, const char* id = "nodder") : mStage(stage), mId(id) {}
  void Hold(eng::Vec3 stick, int frames) {
    for (int i = 0; i < frames; ++i) mStage.Step([stick] { Q_InGamebtnController::Q_Input = stick; });
    mStage.Step([] { Q_InGamebtnController::Q_Input = {0, 0, 0}; });
  }
  void Nod() { Hold({0, -1, 0}, 4); }
  void Rest() { mStage.Steps(70); }  // past the 1 s lock after a nod
  void Cue() { StageObjects::Call(mId, "OnGetReady"); }
  float Judge() {
    StageObjects::Call(mId, "OnJudge");
    return StageObjects::Var("result");
  }
  float X() const { return StageObjects::Find(mId)->LocalPosition().x; }

 private:
  StageObjects& mStage;
  const char* mId;
};

struct NodCase {
  const char* name;
  int cues;
  int nodsPerCue;
  float result;
};

class ZoGuchiVoreNods : public ::testing::TestWithParam<NodCase> {};

TEST_P(ZoGuchiVoreNods, FourNodsInTimeWin) {
  const NodCase& c = GetParam();
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  Nodder vore(stage);
  for (int i = 0; i < c.cues; ++i) {
    vore.Cue();
    for (int k = 0; k < c.nodsPerCue; ++k) {
      vore.Nod();
      vore.Rest();
    }
  }
  EXPECT_EQ(vore.Judge(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Nods, ZoGuchiVoreNods,
    ::testing::Values(NodCase{"FourCuesOneNodEach", 4, 1, 1}, NodCase{"ThreeCuesOneNodEach", 3, 1, 0},
                      NodCase{"TwoNodsAfterACueCountOnce", 3, 2, 0}, NodCase{"NoCues", 0, 0, 0}),
    [](const ::testing::TestParamInfo<NodCase>& info) { return std::string(info.param.name); });

TEST(ZoGuchiVore, NodsReadOnlyWhileEnabledAndNeverAfterFinishing) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  Nodder vore(stage);
  for (int i = 0; i < 4; ++i) {
    vore.Cue();
    StageObjects::Call("nodder", "OnDisabled");
    vore.Nod();
    vore.Rest();
  }
  EXPECT_EQ(vore.Judge(), 0) << "nods while disabled";
  StageObjects::Call("nodder", "OnFinished");
  for (int i = 0; i < 4; ++i) {
    vore.Cue();
    vore.Nod();
    vore.Rest();
  }
  EXPECT_EQ(vore.Judge(), 0) << "nods after OnFinished";
}

TEST(ZoGuchiVore, ShufflesSidewaysButNotOnAPureDownPush) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  Nodder vore(stage);
  const float x0 = vore.X();
  vore.Hold({1, 0, 0}, 30);
  const float x1 = vore.X();
  EXPECT_GT(x1, x0 + 10);
  vore.Hold({-1, 0, 0}, 30);
  EXPECT_LT(vore.X(), x1 - 10);
  // Held right, then straight down without a release: stays shuffling, does not move.
  const float x2 = vore.X();
  for (int i = 0; i < 3; ++i) stage.Step([] { Q_InGamebtnController::Q_Input = {1, 0, 0}; });
  const float x3 = vore.X();
  EXPECT_GT(x3, x2);
  vore.Cue();
  vore.Hold({0, -1, 0}, 20);
  EXPECT_EQ(vore.X(), x3);
  EXPECT_EQ(vore.Judge(), 0) << "a down push while shuffling is no nod";
}

TEST(ZoGuchiVore, MissingFigureIsLoggedOnceAndNodsStillCount) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  Nodder vore(stage, "nodderNoSprite");
  for (int i = 0; i < 4; ++i) {
    vore.Cue();
    vore.Nod();
    vore.Rest();
  }
  EXPECT_EQ(vore.Judge(), 1);
  EXPECT_EQ(StageObjects::Logged("E ZoGuchiVore: no TargetSprite on 'nodderNoSprite'"), 1);
}

class ZoGuchiReplay : public ::testing::TestWithParam<stagetest::ReplayCase> {};

TEST_P(ZoGuchiReplay, Outcome) {
  const stagetest::ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoGuchiReplay,
    ::testing::Values(
        // Four nods of five are enough (the player object's result 1); three are not (its result 0).
        stagetest::ReplayCase{"FourNodsOfFive", "0043", "ZoGuchiVore_four_nods.txt", "1", "0"},
        stagetest::ReplayCase{"ThreeNodsOfFive", "0043", "ZoGuchiVore_three_nods.txt", "2", "0"},
        // Shuffling a little to the side and back is no escape.
        stagetest::ReplayCase{"ShufflesAndNods", "0043", "ZoGuchiVore_shuffle_nods.txt", "1", "0"}),
    stagetest::CaseName);

}  // namespace
