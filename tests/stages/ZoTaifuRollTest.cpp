// The school-play typhoon: rises in 4 s and spirals when left alone; grows 30 a second while Space is held
// below y -120, for 4 s in all, setting "magon" once wider than 220; keeps its grown size through every
// phase; and the typhoon stage (0050), where a short puff is not enough.
#include <cmath>

#include "presentation/ZoSpriteAnimation.h"
#include "tests/stages/EffectFixture.h"
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::EffectStage;
using stagetest::ReplayCase;

int Phase(const EffectStage& stage) {
  eng::Object* effect = stage.Effect();
  ZoSpriteAnimation* anim = effect ? effect->GetComponent<ZoSpriteAnimation>() : nullptr;
  return anim ? anim->AnimationIndex : -1;
}
float Y(const EffectStage& stage) { return stage.Effect() ? stage.Effect()->LocalPosition().y : NAN; }
float Width(const EffectStage& stage) { return stage.Effect() ? stage.Effect()->LocalScale().x : NAN; }

void Appear(EffectStage& stage) {
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Until([&] { return stage.Effect() && Y(stage) < -270; }, 10));
}

TEST(ZoTaifuRoll, LeftAloneItRisesInFourSecondsSpiralsAndLeaves) {
  EffectStage stage("taifu");
  Appear(stage);
  int frames = 0;
  ASSERT_TRUE(stage.Until([&] { return ++frames, Phase(stage) == 2; }, 400));
  EXPECT_NEAR(frames, 240, 2);
  EXPECT_FLOAT_EQ(Y(stage), 0);
  ASSERT_TRUE(stage.Until([&] { return Phase(stage) == 4; }, 1200));
  EXPECT_EQ(stage.Effect()->LocalPosition(), eng::Vec3(400, 400, 0));
  EXPECT_FLOAT_EQ(Width(stage), 140) << "never grown";
  EXPECT_EQ(stage.Get("magon"), 0);
}

TEST(ZoTaifuRoll, HeldFromMinus200ItGrowsForFourSecondsAndKeepsItsSize) {
  EffectStage stage("taifu");
  Appear(stage);
  ASSERT_TRUE(stage.Until([&] { return Y(stage) >= -200; }, 200));
  ASSERT_TRUE(stage.Frames(1, true));
  EXPECT_EQ(Phase(stage), 1);
  const float heldAt = Y(stage);
  // 80 more to reach 220 at 30 a second: "magon" after 160 frames, not before.
  ASSERT_TRUE(stage.Frames(150, true));
  EXPECT_EQ(stage.Get("magon"), 0);
  ASSERT_TRUE(stage.Frames(15, true));
  EXPECT_EQ(stage.Get("magon"), 1);
  EXPECT_FLOAT_EQ(Y(stage), heldAt) << "it stays put while it grows";
  // Still held: growth stops once its 4 s are used, and it rises again.
  ASSERT_TRUE(stage.Until([&] { return Phase(stage) == 0; }, 120, true));
  EXPECT_NEAR(Width(stage), 140 + 30 * 4, 1);
  const float grown = Width(stage);
  ASSERT_TRUE(stage.Frames(30, true));
  EXPECT_EQ(Phase(stage), 0) << "no growth time left";
  ASSERT_TRUE(stage.Until([&] { return Phase(stage) == 3; }, 600));
  EXPECT_FLOAT_EQ(Width(stage), grown) << "the still frames of its phases leave the scale alone";
  EXPECT_FLOAT_EQ(stage.Effect()->LocalScale().y, grown);
}

TEST(ZoTaifuRoll, AboveMinus120SpaceDoesNothing) {
  EffectStage stage("taifu");
  Appear(stage);
  ASSERT_TRUE(stage.Until([&] { return Y(stage) > -120; }, 200));
  ASSERT_TRUE(stage.Until([&] { return Phase(stage) == 2; }, 200, true));
  EXPECT_FLOAT_EQ(Width(stage), 140);
}

TEST(ZoTaifuRoll, WithoutItsSpriteAnimationLogsOnceAndStaysPut) {
  EffectStage stage("taifu_bare");
  ASSERT_TRUE(stage.Ok());
  ASSERT_TRUE(stage.Frames(30, true));
  EXPECT_EQ(stage.LogCount("E taifuroll: no ZoSpriteAnimation on 'effect'"), 1);
  EXPECT_EQ(stage.Effect()->LocalPosition(), eng::Vec3(0, -280, 0));
}

class ZoTaifuRollReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTaifuRollReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// A puff released halfway leaves a breeze; a late hold, once it has risen past the lower stage, too.
INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTaifuRollReplay,
    ::testing::Values(ReplayCase{"ShortPuffIsABreeze", "0050", "ZoTaifuRoll_short.txt", "2", "0"},
                      ReplayCase{"LateHoldIsABreeze", "0050", "ZoTaifuRoll_late.txt", "2", "0"}),
    stagetest::CaseName);

}  // namespace
