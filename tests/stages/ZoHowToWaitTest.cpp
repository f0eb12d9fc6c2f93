// The queue stage in-process on a fixture: the player "vore" at (0, 50) and the two men walking in from
// x -300 and 300; the fixture counts each frame jump of the stage in a variable of its own.
#include <string>

#include "presentation/ZoAnimWhenMove2.h"
#include "script/ZoDragControl.h"
#include "tests/stages/PairKeysFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

constexpr int ARRIVED = 380;  // frames: both men stand behind the player

class ZoHowToWaitTest : public PairKeysFixture {
 protected:
  void Start(const char* script = "howtowait") {
    Play(script);
    Frames(2);
  }
  static void SetMode(int mode) {
    if (ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>())
      engine->GameMode = static_cast<ZoConst::GameMode>(mode);
  }
  static void Set(const char* name, float v) { Manager()->SetVariable(name, v); }
  static bool Has(const char* id, bool drag) {
    eng::Object* o = Find(id);
    return o && (drag ? o->GetComponent<ZoDragControl>() != nullptr : o->GetComponent<ZoAnimWhenMove2>() != nullptr);
  }
  static eng::Vec3 Pos(const char* id) { return Find(id)->LocalPosition(); }
  static void Put(const char* id, eng::Vec3 p) { Find(id)->SetLocalPosition(p); }
  static bool Either(const char* a, const char* b) { return Shown(a) || Shown(b); }
};

// The result each hook writes, in the first mode and in any other.
struct ResultCase {
  const char* name;
  int mode;
  bool arrived;   // both men wait behind when the player first steps
  int firstStep;  // the "omaestate" written (0: none)
  const char* hook;
  float result;
};

class ZoHowToWaitResult : public ZoHowToWaitTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ZoHowToWaitResult, HookWritesTheModesResult) {
  const ResultCase& c = GetParam();
  Start();
  SetMode(c.mode);
  Set("result", -1);
  if (c.arrived) Frames(ARRIVED);
  if (c.firstStep) {
    Set("omaestate", static_cast<float>(c.firstStep));
    Frames(3);  // the player reacts on the frame after it sees the step
  }
  if (c.hook) Call("vore", c.hook);
  EXPECT_EQ(Var("result"), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoHowToWaitResult,
    ::testing::Values(ResultCase{"EarlyStepMode0", 0, false, 1, nullptr, 3},
                      ResultCase{"EarlyStepMode1", 1, false, 1, nullptr, 0},
                      ResultCase{"StepWithManBehindMode0", 0, true, 2, nullptr, 2},
                      ResultCase{"StepWithManBehindMode1", 1, true, 2, nullptr, 1},
                      ResultCase{"EscapeMode0", 0, false, 0, "OnSetResultAboutEscapeLine", 1},
                      ResultCase{"EscapeMode5", 5, false, 0, "OnSetResultAboutEscapeLine", 2},
                      ResultCase{"DoNothingMode0", 0, false, 0, "OnSetResultAboutDoNothing", 0},
                      ResultCase{"DoNothingMode1", 1, false, 0, "OnSetResultAboutDoNothing", 2},
                      ResultCase{"DoNothingAfterAStepKeepsResult", 0, true, 3, "OnSetResultAboutDoNothing", 2}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST_F(ZoHowToWaitTest, DragAtStartWalkAnimationFromTheFirstStep) {
  Start();
  EXPECT_TRUE(Has("vore", true));
  EXPECT_FALSE(Has("vore", false));
  Set("omaestate", 1);
  Frames(3);
  EXPECT_TRUE(Has("vore", false));
  EXPECT_TRUE(Has("vore", true));
}

TEST_F(ZoHowToWaitTest, MenArriveBehindThenTheOtherSideWalksIntoLineWithHiddenBubbles) {
  Start();
  Frames(ARRIVED);
  EXPECT_EQ(Pos("leftman").x, -55);  // a tween ends on its end value
  EXPECT_EQ(Pos("leftman").y, 125);
  EXPECT_EQ(Pos("rightman").x, 55);
  EXPECT_EQ(Anim("leftman"), 0);
  Put("vore", {-60, 50, 4});
  Set("omaestate", 1);  // one step left: only the right man moves up
  Frames(45);
  EXPECT_EQ(Pos("rightman").y, 50);
  EXPECT_EQ(Pos("leftman").y, 125);
  ASSERT_NE(Find("ohl"), nullptr);
  ASSERT_NE(Find("ahl"), nullptr);
  EXPECT_FALSE(Either("ohl", "ahl"));  // made hidden, not shown at the runner's origin
  EXPECT_EQ(Find("ohr"), nullptr);
  // The right man level with the player, the left man behind: player in front, then the right man.
  EXPECT_EQ(Pos("vore").z, 4);
  EXPECT_EQ(Pos("rightman").z, 5);
  EXPECT_EQ(Pos("leftman").z, 6);
}

TEST_F(ZoHowToWaitTest, PlayerBumpShoutsHalfASecondAndNeverGetsTheDragBack) {
  Start();
  Frames(ARRIVED);
  Put("vore", {20, 50, 4});
  Set("omaestate", 1);
  Frames(37);  // the right man, walking into line, is about level with the player on its right
  Set("omaecollied", 1);
  Frames(2);
  EXPECT_EQ(Anim("vore"), 4);
  EXPECT_FALSE(Has("vore", true));
  EXPECT_TRUE(Either("oh", "ah"));
  EXPECT_LT(Find("vore")->LocalScale().x, 0);  // the man is on its right: mirrored
  EXPECT_TRUE(Shown("reverseomae"));
  EXPECT_EQ(Var("result"), 0);
  Set("omaecollied", 0);
  Frames(33);
  EXPECT_EQ(Var("bumpover"), 1);
  EXPECT_EQ(Anim("vore"), 0);
  EXPECT_FALSE(Either("oh", "ah"));
  EXPECT_FALSE(Shown("reverseomae"));
  EXPECT_GT(Find("vore")->LocalScale().x, 0);
  Frames(10);
  EXPECT_FALSE(Has("vore", true));
}

TEST_F(ZoHowToWaitTest, TouchingAManWalkingIntoLineJumpsEveryFrameUntilActedOn) {
  Start();
  Frames(ARRIVED);
  Put("vore", {-50, 50, 4});
  Set("omaestate", 2);  // the left man walks down onto the player
  Frames(45);
  const float touched = Var("touched");
  EXPECT_GT(touched, 1);
  Set("omaecollied", 1);
  Frames(5);
  EXPECT_EQ(Var("touched"), touched);
}

TEST_F(ZoHowToWaitTest, LinedUpManIsPushedAndShoutsWithoutAJump) {
  Start();
  Frames(ARRIVED);
  Put("vore", {60, 50, 4});
  Set("omaestate", 2);
  Frames(45);
  ASSERT_EQ(Pos("leftman").y, 50);
  Put("vore", {-20, 50, 4});  // the man is left of the player
  Frames(2);
  EXPECT_EQ(Pos("leftman").x, -55 - 50);
  EXPECT_EQ(Anim("leftman"), 3);
  EXPECT_LT(Find("leftman")->LocalScale().x, 0);
  EXPECT_TRUE(Either("ohr", "ahr"));
  EXPECT_EQ(Var("result"), 0);
  EXPECT_EQ(Var("touched"), 0);
  Frames(31);
  EXPECT_EQ(Anim("leftman"), 0);
  EXPECT_GT(Find("leftman")->LocalScale().x, 0);
  EXPECT_FALSE(Either("ohr", "ahr"));
}

TEST_F(ZoHowToWaitTest, FallStartsOnlyAtExactlyMinus110AndSpeedsUpPerFrame) {
  Start();
  Set("omaestate", 3);
  Frames(3);
  eng::Destroy(Find("vore")->GetComponent<ZoDragControl>());
  Put("vore", {0, -109.99f, 4});
  Frames(2);
  EXPECT_EQ(Var("fell"), 0);
  Put("vore", {0, -110, 4});
  Frames(2);
  EXPECT_EQ(Var("fell"), 1);
  EXPECT_FALSE(Has("vore", false));
  EXPECT_EQ(Var("result"), 0);
  const float y = Pos("vore").y;
  Frame();
  EXPECT_LT(Pos("vore").y, y);
}

TEST_F(ZoHowToWaitTest, WithoutTheMenLogsOnceAndNeverDereferences) {
  Start("howtowait_alone");
  Set("omaestate", 1);
  Set("omaecollied", 1);
  Frames(60);
  EXPECT_EQ(Count("E howtowait: no sibling 'leftman' beside 'vore'; it is skipped"), 1);
  EXPECT_EQ(Count("E howtowait: no sibling 'reverseomae' beside 'vore'; it is skipped"), 1);
  EXPECT_EQ(Anim("vore"), 4);
}

// The queue stage (0011) beyond its catalogue replays.
class ZoHowToWaitReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoHowToWaitReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoHowToWaitReplay,
    ::testing::Values(ReplayCase{"DoesNothing", "0011", "", "0", "0"},
                      ReplayCase{"StepsBeforeTheMenArrive", "0011", "ZoHowToWait_early_step.txt", "3", "0"},
                      ReplayCase{"BumpsAndFalls", "0011", "ZoHowToWait_bump_fall.txt", "0", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
