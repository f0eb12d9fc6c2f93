// The barrels played in-process on fixtures: "vore" stands at x -130 (taru) or beyond the barrels' reach
// (taru_far); a test may stop a barrel's roll and put it where a case needs it.
#include <string>
#include <vector>

#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/Sprite.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

const std::string BARREL = "tarutaru/tarutatakiTaru";
const std::string FIGURE_PRESS = "tarutaru/tarutatakiVorePress";
constexpr float GROUND_Y = -65;  // the figure's y in the fixtures
constexpr float BARREL_Y = -92;

class ZoTarutaruTest : public PairStageFixture {
 protected:
  void TearDown() override {
    Q_InGameBtn::Space_InGame = false;
    Q_InGamebtnController::Q_IsW = false;
    PairStageFixture::TearDown();
  }
  // Objects of that exact name under the runner, in creation order, not yet on their way out.
  static std::vector<eng::Object*> Named(const std::string& name) {
    std::vector<eng::Object*> out;
    eng::Object* root = Manager() ? Manager()->RootObject() : nullptr;
    for (size_t i = 0; root && i < root->ChildCount(); ++i)
      if (root->Child(i)->Name() == name && !root->Child(i)->Doomed()) out.push_back(root->Child(i));
    return out;
  }
  // Stops a barrel's roll and puts it at x.
  static void Park(eng::Object* barrel, float x) {
    if (auto* roll = barrel->GetComponent<ZoTweener>()) roll->Play(false);
    barrel->SetLocalPosition({x, BARREL_Y, barrel->LocalPosition().z});
  }
  void FramesUntilBarrels(size_t n) {
    for (int i = 0; i < 400 && Named(BARREL).size() < n; ++i) Frame();
    ASSERT_EQ(Named(BARREL).size(), n);
    Frames(2);  // past the roll's first update, which puts the barrel at its start
  }
  static int Pose() { return Find("vore")->GetComponent<Sprite>()->AnimationIndex; }
  static float Y() { return Find("vore")->LocalPosition().y; }
  int Errors() const { return CountStartingWith("E "); }
};

TEST_F(ZoTarutaruTest, FiveBarrelsTwoSecondsApartFromTheFirstFrameOfPlayAndNoSixth) {
  Play("taru_far");
  std::vector<int> made;
  for (int f = 0; f < 1500; ++f) {
    const size_t before = Named(BARREL).size();
    Frame();
    if (Named(BARREL).size() > before) made.push_back(f);
  }
  ASSERT_EQ(made.size(), 5u);
  EXPECT_LE(made[0], 3) << "the first comes at once";
  for (size_t k = 1; k < made.size(); ++k) EXPECT_NEAR(made[k] - made[k - 1], 120, 1) << k;
  EXPECT_EQ(Var("tarucount"), 5);
  EXPECT_EQ(Named(BARREL).front()->LocalPosition().x, -460) << "a finished roll stays at its end";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ZoTarutaruTest, NoJumpDuringASwing) {
  Play("taru_far");
  Frames(3);  // the play has started
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_FALSE(Q_InGameBtn::Space_InGame) << "the press is taken";
  Q_InGamebtnController::Q_IsW = true;
  for (int i = 0; i < 15; ++i) {
    Frame();
    EXPECT_EQ(Y(), GROUND_Y) << i;
    EXPECT_EQ(Pose(), 2) << i;
  }
  EXPECT_TRUE(Q_InGamebtnController::Q_IsW) << "a press not acted on stays";
  Frames(5);  // the swing is over: the held W jumps now
  EXPECT_GT(Y(), GROUND_Y);
  EXPECT_EQ(Pose(), 1);
}

TEST_F(ZoTarutaruTest, NoSwingDuringAJump) {
  Play("taru_far");
  Frames(3);
  Q_InGamebtnController::Q_IsW = true;
  Frame();
  EXPECT_FALSE(Q_InGamebtnController::Q_IsW) << "the press is taken";
  Q_InGameBtn::Space_InGame = true;
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_EQ(Pose(), 1) << i;
  }
  EXPECT_TRUE(Q_InGameBtn::Space_InGame);
  EXPECT_EQ(Count("I audio play one shot:se_sit"), 0);
  EXPECT_EQ(Count("I audio play one shot:se_jump"), 1);
}

struct SmashCase {
  const char* name;
  float ahead;  // barrel x - figure x
  bool smashed;
};

class ZoTarutaruSmash : public ZoTarutaruTest, public ::testing::WithParamInterface<SmashCase> {};

// Only a barrel at or to the right of the figure, within 50, breaks.
TEST_P(ZoTarutaruSmash, SwingBreaksOnlyABarrelInFront) {
  const SmashCase& c = GetParam();
  Play("taru");
  FramesUntilBarrels(1);
  eng::Object* barrel = Named(BARREL).front();
  Park(barrel, -130 + c.ahead);
  Q_InGameBtn::Space_InGame = true;
  Frames(3);
  EXPECT_EQ(Var("taruclash"), c.smashed ? 1 : 0);
  EXPECT_EQ(Named(BARREL).size(), c.smashed ? 0u : 1u);
  EXPECT_EQ(Named("tarutaru/tarutatakiTaruPress").size(), c.smashed ? 1u : 0u);
  EXPECT_EQ(Var("ending"), 0);
  EXPECT_EQ(Errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sides, ZoTarutaruSmash,
                         ::testing::Values(SmashCase{"Touching", 0, true}, SmashCase{"InFront", 30, true},
                                           SmashCase{"AtReach", 49.9f, true}, SmashCase{"OutOfReach", 51, false},
                                           SmashCase{"Behind", -30, false}),
                         [](const ::testing::TestParamInfo<SmashCase>& info) { return std::string(info.param.name); });

struct PassCase {
  const char* name;
  bool jump;        // the barrels are put in place while the jump comes down
  float x1, x2;     // where the older and the newer barrel are put
};

class ZoTarutaruPass : public ZoTarutaruTest, public ::testing::WithParamInterface<PassCase> {};

// A landing removes the jump and a squash destroys the figure; the rest of the same pass leaves both
// alone: a squash after a landing still wins (frame 2000), and one figure is squashed only once.
TEST_P(ZoTarutaruPass, OnePassSquashesOnceAndWinsOverALanding) {
  const PassCase& c = GetParam();
  Play("taru");
  FramesUntilBarrels(2);
  const std::vector<eng::Object*> barrels = Named(BARREL);
  Park(barrels[0], 400);
  Park(barrels[1], 400);
  if (c.jump) {
    Q_InGamebtnController::Q_IsW = true;
    float before = Y();
    for (int i = 0; i < 60; ++i) {
      Frame();
      const float rise = Y() - GROUND_Y;
      if (Y() < before && rise >= 9 && rise <= 20) break;
      before = Y();
    }
    ASSERT_TRUE(Find("vore")->GetComponent<ZoJumpTweener>()->Jumping());
  }
  Park(barrels[0], c.x1);
  Park(barrels[1], c.x2);
  Frames(3);
  EXPECT_EQ(Var("ending"), 2000);
  EXPECT_EQ(Find("vore"), nullptr);
  EXPECT_EQ(Named(FIGURE_PRESS).size(), 1u);
  EXPECT_NE(Find(FIGURE_PRESS), nullptr) << "found by its whole name, not as a path";
  EXPECT_EQ(Count("I audio play one shot:se_down"), 1);
  EXPECT_EQ(Errors(), 0);
  Frames(20);
  EXPECT_EQ(Named(FIGURE_PRESS).size(), 1u) << "the routine has stopped";
}

INSTANTIATE_TEST_SUITE_P(Pass, ZoTarutaruPass,
                         ::testing::Values(PassCase{"LandingThenSquash", true, -140, -127},
                                           PassCase{"TwoBarrelsAtOnce", false, -128, -132}),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return std::string(info.param.name); });

TEST_F(ZoTarutaruTest, LandingOnABarrelRidesItOff) {
  Play("taru");
  FramesUntilBarrels(1);
  eng::Object* barrel = Named(BARREL).front();
  Park(barrel, 400);
  Q_InGamebtnController::Q_IsW = true;
  float before = Y();
  for (int i = 0; i < 60; ++i) {
    Frame();
    if (Y() < before && Y() - GROUND_Y <= 20) break;
    before = Y();
  }
  Park(barrel, -135);
  Frames(3);
  EXPECT_EQ(Var("ending"), 3000);
  ASSERT_NE(Find("vore"), nullptr);
  EXPECT_EQ(Find("vore")->GetComponent<ZoJumpTweener>(), nullptr);
  EXPECT_EQ(Pose(), 3);
  const float x = Find("vore")->LocalPosition().x;
  EXPECT_LT(x, -130);
  EXPECT_FLOAT_EQ(Find("vore")->LocalPosition().y, -34);
  Frames(30);
  EXPECT_LT(Find("vore")->LocalPosition().x, x) << "riding along";
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ZoTarutaruTest, WithoutTheFigureLogsOnceAndIdles) {
  Play("taru_alone");
  Q_InGameBtn::Space_InGame = true;
  Q_InGamebtnController::Q_IsW = true;
  Frames(300);
  EXPECT_EQ(CountStartingWith("E tarutaru: no sibling 'vore'"), 1);
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(Named(BARREL).empty());
}

TEST_F(ZoTarutaruTest, AFigureWithoutAJumpLogsOnceAndStillSwings) {
  Play("taru_nojump");
  Frames(3);
  Q_InGamebtnController::Q_IsW = true;
  Frames(30);
  EXPECT_EQ(Y(), GROUND_Y);
  EXPECT_EQ(CountStartingWith("E tarutaru: 'vore' has no jump"), 1);
  Q_InGamebtnController::Q_IsW = false;
  FramesUntilBarrels(1);
  Park(Named(BARREL).front(), -110);
  Q_InGameBtn::Space_InGame = true;
  Frames(3);
  EXPECT_EQ(Var("taruclash"), 1);
  EXPECT_EQ(Errors(), 1);
}

class ZoTarutaruReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTarutaruReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ZoTarutaruReplay,
                         ::testing::Values(ReplayCase{"JumpedOverEveryBarrel", "0034", "ZoTarutaru_escaped.txt", "2",
                                                      "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
