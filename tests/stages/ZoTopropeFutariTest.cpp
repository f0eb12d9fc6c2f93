// The rope steered in-process on a fixture: the partner "aite" at x 0, "vore" at x 100, the rope running
// from script frame 30; the fixture's frame 1000 sets "result" 1.
#include <cmath>

#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoTopropeFutariTest : public PairStageFixture {
 protected:
  void Start(const char* script) {
    Play(script);
    Frames(40);  // past ChangeState
  }
  void Finish() {
    Find("rope")->SendMessage("OnFinish");
    Frames(3);
  }
};

TEST_F(ZoTopropeFutariTest, StickMovesThePartnerOnlyBetweenChangeStateAndOnFinish) {
  Play("rope");
  HoldP1(1);
  Frames(20);  // before ChangeState
  EXPECT_EQ(X("aite"), 0);
  Frames(30);
  const float moved = X("aite");
  EXPECT_GT(moved, 0);
  Frame();
  EXPECT_EQ(X("aite"), moved + 1);  // one unit an update at full stick
  Finish();
  Frames(20);
  EXPECT_EQ(X("aite"), moved + 1);
}

TEST_F(ZoTopropeFutariTest, PartnerStaysOnTheRope) {
  Start("rope");
  HoldP1(1);
  Frames(300);
  EXPECT_EQ(X("aite"), 250);
  HoldP1(-1);
  Frames(520);
  EXPECT_EQ(X("aite"), -250);
}

struct ReachCase {
  const char* name;
  eng::Vec3 aite;  // vore stands at (100, -100, 10)
  float result;
};

class ZoTopropeFutariReach : public ZoTopropeFutariTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ZoTopropeFutariReach, OnFinishJumpsWithinReach) {
  const ReachCase& c = GetParam();
  Start("rope");
  Find("aite")->SetLocalPosition(c.aite);
  Finish();
  EXPECT_EQ(Var("result"), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Reach, ZoTopropeFutariReach,
    ::testing::Values(ReachCase{"ExactlyTwentyFive", {75, -100, 10}, 1}, ReachCase{"OnTop", {100, -100, 10}, 1},
                      ReachCase{"BeyondFromTheOtherSide", {125.5f, -100, 10}, 0},
                      ReachCase{"HeightCounts", {85, -80, 10}, 1}, ReachCase{"TooHigh", {100, -70, 10}, 0},
                      ReachCase{"AtTheStart", {0, -100, 10}, 0}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(ZoTopropeFutariTest, WithoutTheirFigureLogsOnceAndIdles) {
  Start("rope_alone");
  HoldP1(1);
  Frames(20);
  Find("rope")->SendMessage("OnFinish");
  Frames(5);
  EXPECT_EQ(X("aite"), 0);
  EXPECT_EQ(Count("E toprope: no sibling 'vore' beside 'rope'; the rope stays idle"), 1);
}

// The tag-match stage (0203) beyond its catalogue replays: the partner crawls on past Vore, or not at all.
class ZoTopropeFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTopropeFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTopropeFutariReplay,
    ::testing::Values(
        ReplayCase{"CrawlsPastVore", "0203", "ZoTopropeFutari_past.txt", "2", "0"},
        ReplayCase{"NeverCrawls", "0203", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
