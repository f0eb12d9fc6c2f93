// The sled steered in-process on a fixture: the sled "santa" starts at x 100 and the steering starts at
// script frame 5.
#include "presentation/Sprite.h"
#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoSantaFutariTest : public PairStageFixture {
 protected:
  void Start(const char* script, float voreState) {
    Play(script);
    Frames(2);
    Manager()->SetVariable("voreState", voreState);
    Frames(10);  // past NextSequence
  }
  // The sled's x after each of `n` frames.
  std::vector<float> Track(int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) {
      Frame();
      xs.push_back(X("santa"));
    }
    return xs;
  }
  static int Anim() { return Find("santa")->GetComponent<Sprite>()->AnimationIndex; }
};

TEST_F(ZoSantaFutariTest, PushingRightWhileClosedBumpsOutAndStraightBackAgainAndAgain) {
  Start("sled", 0);
  HoldP1(1);
  const std::vector<float> xs = Track(60);
  // Each bump climbs to 5 units right in 0.2 s, then the return tween puts the sled back at once.
  int bumps = 0;
  for (size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], 100) << i;
    EXPECT_LE(xs[i], 105) << i;
    if (xs[i - 1] == 105 && xs[i] == 100) ++bumps;
  }
  EXPECT_GE(bumps, 3);
  HoldP1(0);
  Frames(20);
  EXPECT_EQ(X("santa"), 100);
  EXPECT_TRUE(Find("santa")->GetComponents<ZoTweener>().empty());
  EXPECT_EQ(Anim(), 0);
}

TEST_F(ZoSantaFutariTest, StaysBetweenItsEnds) {
  Start("sled", 1);
  HoldP1(1);
  Frames(60);
  EXPECT_EQ(X("santa"), 148);
  HoldP1(-1);
  Frame();
  EXPECT_EQ(X("santa"), 146.5f);
  Frames(500);
  EXPECT_EQ(X("santa"), -480);
}

struct StickCase {
  const char* name;
  float voreState;
  float stick;
  float x;  // after 10 frames of the stick
};

class ZoSantaFutariWays : public ZoSantaFutariTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(ZoSantaFutariWays, StickMovesTheSled) {
  const StickCase& c = GetParam();
  Start("sled", c.voreState);
  HoldP1(c.stick);
  Frames(10);
  EXPECT_EQ(X("santa"), c.x);
  EXPECT_TRUE(Find("santa")->GetComponents<ZoTweener>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ZoSantaFutariWays,
    ::testing::Values(StickCase{"LeftWhileClosed", 0, -1, 85}, StickCase{"LeftWhileOpen", 1, -1, 85},
                      StickCase{"RightWhileOpen", 1, 1, 115}, StickCase{"RightWithoutBump", 2, 1, 100},
                      StickCase{"LeftWithoutBump", 2, -1, 85}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST_F(ZoSantaFutariTest, ReleasingReturnsToRestingAnimation) {
  Start("sled", 0);
  EXPECT_EQ(Anim(), 0);
  HoldP1(-1);
  Frames(5);
  EXPECT_EQ(Anim(), 1);
  HoldP1(0);
  Frame();
  EXPECT_EQ(Anim(), 0);
}

TEST_F(ZoSantaFutariTest, IdleUntilNextSequence) {
  Play("sled");
  HoldP1(-1);
  Frames(4);  // before script frame 5
  EXPECT_EQ(X("santa"), 100);
  Frames(10);
  EXPECT_LT(X("santa"), 100);
}

// As designed: the step passes 1 without stopping there, so the run never starts.
TEST_F(ZoSantaFutariTest, TwoNextSequencesInOneTickLeaveItIdle) {
  Start("sled_twice", 0);
  HoldP1(-1);
  Frames(30);
  EXPECT_EQ(X("santa"), 100);
}

TEST_F(ZoSantaFutariTest, WithoutTheSledLogsOnceAndIdles) {
  Start("sled_alone", 1);
  HoldP1(-1);
  Frames(30);
  HoldP1(1);
  Frames(30);
  EXPECT_EQ(CountStartingWith("E santa: no sibling 'santa'"), 1);
}

// The rooftop stage (0202) beyond its catalogue replays: pushing only the closed way, and no input.
class ZoSantaFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoSantaFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoSantaFutariReplay,
    ::testing::Values(
        ReplayCase{"PushesTheClosedWay", "0202", "ZoSantaFutari_bump.txt", "2", "0"},
        ReplayCase{"NeverSlides", "0202", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
