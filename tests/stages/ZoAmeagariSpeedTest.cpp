// The car after the rain: the speed creeps up by itself, the stick pushes it per frame, and the car drives
// up the road at that speed.
#include "tests/stages/GaugeGame.h"
#include "tests/stages/StageReplay.h"

namespace {

using gaugetest::GaugeGame;
using stagetest::ReplayCase;

float CarY() {
  eng::Object* car = eng::World::Get().Find("car");
  return car ? car->Position().y : -999;
}

TEST(ZoAmeagariSpeedTest, StickDownOutweighsTheRiseAndTheCarFollowsTheSpeed) {
  GaugeGame game("gauge_car", "speed");
  const float start = game.Var("speed");
  EXPECT_GT(start, 0.5f);  // the default, risen a little by itself
  EXPECT_LT(start, 0.52f);
  game.Frames(30);
  const float risen = game.Var("speed");
  EXPECT_NEAR(risen - start, 30 * 0.2f / 60, 1e-3f);
  SpriteSimple* bar = game.Sprite("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_NEAR(bar->Size.y, 120 * risen, 1e-3f);
  // Held down: 1/60 down per frame against 0.2 per second up.
  const float y0 = CarY();
  game.Frames(1, -1);
  const float first = game.Var("speed");
  game.Frames(10, -1);
  EXPECT_NEAR(game.Var("speed") - first, 10 * (0.2f / 60 - 1.0f / 60), 1e-4f);
  EXPECT_GT(CarY(), y0);
  // Down to 0 the car stands still; up it is clamped at 1.
  game.Frames(60, -1);
  EXPECT_EQ(game.Var("speed"), 0);
  const float stopped = CarY();
  game.Frames(1, -1);
  EXPECT_EQ(CarY(), stopped);
  game.Frames(60, 1);
  EXPECT_EQ(game.Var("speed"), 1);
  const float y1 = CarY();
  game.Frames(6);
  EXPECT_NEAR(CarY() - y1, 6 * 50.0f / 60, 0.05f);  // the template's 50 units a second at full speed
}

TEST(ZoAmeagariSpeedTest, WithoutACarItReportsOnceAndStillPublishesTheSpeed) {
  GaugeGame game("gauge_car_alone", "speed");
  game.Frames(30);
  EXPECT_GT(game.Var("speed"), 0.5f);
  EXPECT_EQ(game.Logged("E ZoAmeagariSpeed: no car"), 1);
  EXPECT_EQ(game.Logged("E ZoAmeagariSpeed: no gauge sprite"), 1);
}

class ZoAmeagariSpeedReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoAmeagariSpeedReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Braking to a stop short of the bus stop and never letting go: the bus catches up and honks.
INSTANTIATE_TEST_SUITE_P(Stage, ZoAmeagariSpeedReplay,
                         ::testing::Values(ReplayCase{"DawdlingBusHonks", "0016", "ZoAmeagariSpeed_dawdle.txt", "2", "0"}),
                         stagetest::CaseName);

}  // namespace
