// The ball catch in-process on small fixtures (a ball at (200, 200), its figure far off, within reach or
// missing; frame 1000 sets "result" 1), and the catch stage 0021 beyond its catalogue replays.
#include <cmath>

#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoFumloGoTest : public PairStageFixture {
 protected:
  static eng::Vec3 Ball() {
    eng::Object* b = Find("ball");
    return b ? b->LocalPosition() : eng::Vec3{-9999, -9999, -9999};
  }
};

TEST_F(ZoFumloGoTest, TheBallStepsDownThreeAndLeftFasterEveryUpdate) {
  Play("fumlogo");
  Frames(3);
  eng::Vec3 last = Ball();
  ASSERT_LT(last.y, 200);
  ASSERT_GT(last.y, 180);
  float step = 1.2f;  // the step before the first update
  for (int i = 0; i < 30; ++i) {
    Frame();
    const eng::Vec3 p = Ball();
    EXPECT_FLOAT_EQ(p.y, last.y - 3);
    EXPECT_GT(last.x - p.x, step);
    step = last.x - p.x;
    last = p;
  }
}

TEST_F(ZoFumloGoTest, ARunawayBallStopsOnceItsStepOverflows) {
  Play("fumlogo");
  // The step is 1.2 ^ (1.01 ^ n): past float range after some 620 updates.
  eng::Vec3 p;
  for (int i = 0; i < 800; ++i) {
    Frame();
    p = Ball();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "update " << i;
  }
  Frames(20);
  EXPECT_EQ(Ball(), p);
  EXPECT_EQ(Var("result"), 0);
}

TEST_F(ZoFumloGoTest, AFigureWithinReachAtTheStartCatchesAtTheFirstUpdate) {
  Play("fumlogo_near");
  Frames(5);
  EXPECT_EQ(Var("result"), 1);
  // The catching update still moved the ball, once.
  EXPECT_FLOAT_EQ(Ball().y, 197);
  Frames(30);
  EXPECT_FLOAT_EQ(Ball().y, 197);
}

TEST_F(ZoFumloGoTest, WithoutTheFigureLogsOnceAndIdles) {
  Play("fumlogo_alone");
  Frames(30);
  EXPECT_EQ(Ball(), eng::Vec3(200, 200, 5));
  EXPECT_EQ(Count("E fumlogo: no sibling 'vore' beside 'fly'; the ball stays where it is"), 1);
}

class ZoFumloGoReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoFumloGoReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Stage, ZoFumloGoReplay,
                         ::testing::Values(ReplayCase{"StandsStill", "0021", "ZoFumloGo_still.txt", "2", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
