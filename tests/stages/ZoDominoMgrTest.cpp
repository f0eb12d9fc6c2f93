// The domino row played in-process on a fixture that only makes the stage: the test writes "mov" at a
// chosen moment and reads "res", "stp" and the pieces' angles (domino i is the stage's child "dominoI").
#include <string>

#include "engine/Time.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

constexpr int FRONT_STARTS = 126;  // frames: four pieces of 42 / 80 s each
constexpr int FRONT_LEANS = 158;

class ZoDominoMgrTest : public PairStageFixture {
 protected:
  void Start(const char* script = "domino_alone") {
    Play(script);
    // Up to the stage's first update: the row is made and starts.
    for (int i = 0; i < 5 && !Find("domino5"); ++i) Frame();
  }
  static float Angle(int i) {
    eng::Object* d = Find("domino" + std::to_string(i));
    return d ? d->LocalEuler().z : -9999;
  }
  // Steps until `frame` frames after the stage's first update.
  void FramesTo(int frame) {
    for (; mAt < frame; ++mAt) Frame();
  }
  int mAt = 0;
};

TEST_F(ZoDominoMgrTest, RowMadeOnTheStageLayerFallsUntilItLeansOnThePlayer) {
  Start();
  eng::Object* stage = Find("stage");
  ASSERT_NE(stage, nullptr);
  for (int i = 0; i < 9; ++i) {
    eng::Object* d = Find("domino" + std::to_string(i));
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->Parent(), stage);
    EXPECT_EQ(d->Layer(), stage->Layer());
    EXPECT_FLOAT_EQ(d->Position().x, 240.0f - 60.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(d->Position().y, -90.0f);
  }
  FramesTo(FRONT_STARTS - 3);
  EXPECT_EQ(Var("stp"), 0);
  EXPECT_EQ(Angle(4), 0);
  FramesTo(FRONT_STARTS + 3);
  EXPECT_EQ(Var("stp"), 1);
  FramesTo(FRONT_LEANS + 120);
  EXPECT_NEAR(Angle(4), 42, 1.5f) << "leans on the player's piece";
  EXPECT_GE(Angle(3), 75);
  EXPECT_EQ(Angle(5), 0);
  EXPECT_EQ(Angle(6), 0);
  EXPECT_EQ(Var("res"), 0);
}

struct MoveCase {
  const char* name;
  int frame;     // when "mov" is written
  float mov;
  int res;
  bool lastDown;  // the row runs on to its last piece
};

class ZoDominoMgrMove : public ZoDominoMgrTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ZoDominoMgrMove, MoveGivesResult) {
  const MoveCase& c = GetParam();
  Start();
  FramesTo(c.frame);
  Manager()->SetVariable("mov", c.mov);
  FramesTo(c.frame + 3);
  EXPECT_EQ(Var("res"), c.res);
  // Later moves change nothing once the player's piece has left its place.
  if (c.res != 0) Manager()->SetVariable("mov", -c.mov);
  FramesTo(FRONT_LEANS + 400);
  EXPECT_EQ(Var("res"), c.res);
  EXPECT_EQ(Angle(8) >= 75, c.lastDown) << Angle(8);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ZoDominoMgrMove,
    ::testing::Values(MoveCase{"PushWhileLeanedOnIsInTime", FRONT_LEANS + 20, 1, 1, true},
                      MoveCase{"PushWhileTheFrontFallsIsEarly", FRONT_STARTS + 10, 1, 2, true},
                      MoveCase{"PushBeforeTheFrontStartsIsEarly", 40, 1, 2, true},
                      MoveCase{"TurnBackBeforeTheFrontStartsStopsTheRow", 40, -1, 3, false},
                      MoveCase{"TurnBackOnceTheFrontFallsDoesNothing", FRONT_STARTS + 10, -1, 0, false}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The player's piece is swapped for the mirrored one; the old object is gone and the stage turns the new
// one, 16 units towards +x, backwards onto the piece in front, which stays stopped.
TEST_F(ZoDominoMgrTest, TurnedBackPieceIsTheNewObjectOnly) {
  Start();
  FramesTo(40);
  eng::Object* old = Find("domino5");
  ASSERT_NE(old, nullptr);
  const eng::ObjectHandle oldHandle = old->Handle();
  const float x = old->Position().x;
  Manager()->SetVariable("mov", -1);
  FramesTo(42);
  EXPECT_EQ(oldHandle.Get(), nullptr);
  eng::Object* turned = Find("domino5");
  ASSERT_NE(turned, nullptr);
  EXPECT_FLOAT_EQ(turned->Position().x, x + 16);
  EXPECT_EQ(turned->Parent(), Find("stage"));
  FramesTo(FRONT_LEANS + 200);
  EXPECT_NEAR(Angle(5), -42, 1.5f);
  EXPECT_EQ(Angle(4), 0);
  EXPECT_NEAR(Angle(3), 42, 1.5f) << "leans on the stopped one";
}

// A frame of 0.1 s or more moves no piece; the row goes on afterwards.
TEST_F(ZoDominoMgrTest, LongFrameMovesNothing) {
  Start();
  FramesTo(20);
  ASSERT_GT(Angle(0), 0);
  eng::Time::SetTimeScale(7);  // 7 / 60 s a frame, from the frame after next
  FramesTo(22);
  const float before = Angle(0);
  FramesTo(25);
  EXPECT_EQ(Angle(0), before);
  eng::Time::SetTimeScale(1);
  FramesTo(28);
  EXPECT_GT(Angle(0), before);
}

// Without the row's and the mirrored templates: one error line each, the player's piece alone, no crash.
TEST_F(ZoDominoMgrTest, MissingTemplatesAreLoggedOnceAndSkipped) {
  Start("domino_bare");
  EXPECT_NE(Find("domino5"), nullptr);
  EXPECT_EQ(Find("domino0"), nullptr);
  FramesTo(40);
  Manager()->SetVariable("mov", -1);
  FramesTo(FRONT_LEANS + 60);
  EXPECT_EQ(Var("res"), 3);
  EXPECT_EQ(CountStartingWith("E domino: a domino template is missing"), 1);
  EXPECT_EQ(CountStartingWith("E domino: no VorePrefabR"), 1);
  EXPECT_NEAR(Angle(5), -42, 1.5f) << "the kept piece turns back";
}

class ZoDominoMgrReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoDominoMgrReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ZoDominoMgrReplay,
                         ::testing::Values(ReplayCase{"NeverFallingStallsTheRow", "0026", "", "2", "0"},
                                           ReplayCase{"PushingAsItFallsIsEarly", "0026", "ZoDominoMgr_falling.txt",
                                                      "2", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
