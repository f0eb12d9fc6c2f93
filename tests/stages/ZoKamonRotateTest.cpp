// The turning crest: spins 1 degree a frame about its x axis, turns back to its start the short way in
// 90 frames of "rotatestat" 1, keeps its first turn-back start and frame count through a spell of 0, and
// is drawn from behind; and the crest stage (0074) whose early bow is a second failure ending.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Render.h"
#include "tests/stages/EffectFixture.h"
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::EffectStage;
using stagetest::ReplayCase;

eng::Object* Crest(const EffectStage& stage) {
  eng::Object* effect = stage.Effect();
  return effect ? effect->FindChild("crest") : nullptr;
}

// The crest's turn about x in degrees, (-180, 180], read off where its up axis points.
float Angle(const EffectStage& stage) {
  eng::Object* crest = Crest(stage);
  if (!crest) return NAN;
  const eng::Vec3 up = crest->WorldMatrix().MultiplyVector(eng::Vec3(0, 1, 0));
  return std::atan2(up.z, up.y) * eng::RAD2DEG;
}

float Wrap(float deg) {
  while (deg > 180) deg -= 360;
  while (deg <= -180) deg += 360;
  return deg;
}

void StartSpinning(EffectStage& stage, int frames) {
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Until([&] { return Crest(stage) != nullptr; }, 10));
  stage.Set("rotatestat", 0);
  ASSERT_TRUE(stage.Frames(frames));
}

TEST(ZoKamonRotate, SpinsThenTurnsBackTheShortWayIn90Frames) {
  EffectStage stage("kamon");
  StartSpinning(stage, 100);
  const float before = Angle(stage);
  ASSERT_TRUE(stage.Frames(10));
  EXPECT_NEAR(Wrap(Angle(stage) - before), -10, 0.05f);

  const float start = Angle(stage);  // about -110: past the edge, showing its back
  ASSERT_LT(start, -90);
  stage.Set("rotatestat", 1);
  ASSERT_TRUE(stage.Frames(45));
  EXPECT_NEAR(Angle(stage), start / 2, 0.1f) << "halfway, turning back up rather than on round";
  ASSERT_TRUE(stage.Frames(45));
  EXPECT_NEAR(Angle(stage), 0, 0.05f);
  stage.Set("rotatestat", 2);  // other values hold it where it is
  ASSERT_TRUE(stage.Frames(20));
  EXPECT_NEAR(Angle(stage), 0, 0.05f);
}

TEST(ZoKamonRotate, SpellOfZeroSpinsOnAndTheTurnBackResumesItsFirstStart) {
  EffectStage stage("kamon");
  StartSpinning(stage, 60);
  const float start = Angle(stage);
  stage.Set("rotatestat", 1);
  ASSERT_TRUE(stage.Frames(30));
  EXPECT_NEAR(Angle(stage), start * (1 - 30.0f / 90), 0.1f);
  stage.Set("rotatestat", 0);
  const float paused = Angle(stage);
  ASSERT_TRUE(stage.Frames(10));
  EXPECT_NEAR(Angle(stage), paused - 10, 0.1f);
  stage.Set("rotatestat", 1);
  ASSERT_TRUE(stage.Frames(1));
  EXPECT_NEAR(Angle(stage), start * (1 - 31.0f / 90), 0.1f) << "from the first start, at frame 31";
}

// Pixels of the crest's yellow disc on the screen.
int YellowPixels() {
  eng::Renderer::DrawFrame();
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  if (!eng::Renderer::ReadScreen(px, w, h)) return -1;
  int n = 0;
  for (uint32_t p : px) {
    const auto* b = reinterpret_cast<const uint8_t*>(&p);
    if (b[0] > 230 && b[1] > 185 && b[1] < 235 && b[2] < 140) ++n;
  }
  return n;
}

// At -60 degrees its face shows at half height; at -120 its back does, upside down, just as large.
TEST(ZoKamonRotate, TurnedAwayItsBackIsDrawn) {
  EffectStage stage("kamon");
  StartSpinning(stage, 59);  // past the fade-in
  ASSERT_NEAR(Angle(stage), -60, 1.5f);
  const int front = YellowPixels();
  ASSERT_GT(front, 1500);
  ASSERT_TRUE(stage.Frames(60));
  ASSERT_NEAR(Angle(stage), -120, 1.5f);
  EXPECT_GT(YellowPixels(), front * 9 / 10);
}

TEST(ZoKamonRotate, WithoutATargetLogsOnceAndIdles) {
  EffectStage stage("kamon_bare");
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Frames(10));
  stage.Set("rotatestat", 1);
  ASSERT_TRUE(stage.Frames(10));
  EXPECT_EQ(stage.LogCount("E kamonrotate: no rotateTarget on 'effect'"), 1);
}

class ZoKamonRotateReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoKamonRotateReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Bowing while the crest still tips is the stage's second failure ending.
INSTANTIATE_TEST_SUITE_P(Stage, ZoKamonRotateReplay,
                         ::testing::Values(ReplayCase{"EarlyBow", "0074", "ZoKamonRotate_early.txt", "2", "0"}),
                         stagetest::CaseName);

}  // namespace
