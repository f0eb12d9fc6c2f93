// The phone on the train: the stick sets the ring volume while enabled; every change of band jumps the
// script, the first push even without one; the judge turns the volume into the result.
#include <vector>

#include "core/ZoAudioElement.h"
#include "engine/Audio.h"
#include "tests/stages/GaugeGame.h"
#include "tests/stages/StageReplay.h"

namespace {

using gaugetest::GaugeGame;
using stagetest::ReplayCase;

TEST(ZoDensyaGaugeTest, FirstPushJumpsToTheLoudBandThenEachBandOnTheWayDown) {
  GaugeGame game("gauge_phone", "bar");
  EXPECT_EQ(game.Var("volume"), 90);
  EXPECT_EQ(game.Var("band"), -1);
  ZoAudioElement* channel = ZoAudioManager::Instance()->AudioElement(0);
  EXPECT_EQ(channel->PlayingAudio().value_or(""), "bgm_bco_phone");
  game.Frames(1, -1);
  game.Frames(2);
  EXPECT_EQ(game.Var("volume"), 89);
  EXPECT_EQ(game.Var("band"), 3) << "still loud, but the band starts at 2";
  EXPECT_EQ(game.Var("jumps"), 1);
  std::vector<float> bands;
  for (int i = 0; i < 140; ++i) {
    game.Frames(1, -1);
    if (bands.empty() || bands.back() != game.Var("band")) bands.push_back(game.Var("band"));
  }
  game.Frames(2);
  EXPECT_EQ(bands, (std::vector<float>{3, 2, 1, 0}));
  EXPECT_EQ(game.Var("jumps"), 4);
  EXPECT_EQ(game.Var("volume"), 0);
  EXPECT_FLOAT_EQ(channel->AudioSource()->Volume, 0);
  SpriteSimple* bar = game.Sprite("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FLOAT_EQ(bar->Size.y, 0);
}

TEST(ZoDensyaGaugeTest, DisabledPhoneIgnoresTheStickAndTheJudgeReadsTheVolume) {
  GaugeGame game("gauge_phone", "bar");
  // (stick, frames, result, secret): untouched, to the top, into the middle, into the bottom band, silent.
  struct Case {
    float stick;
    int frames;
    float result;
    float secret;
  };
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 20, 2, 0}, Case{-1, 50, 0, 0}, Case{-1, 60, 1, 0},
                        Case{-1, 60, 1, 1}}) {
    game.Call("OnEnabled");
    game.Frames(c.frames, c.stick);
    game.Call("OnDisabled");
    const float volume = game.Var("volume");
    game.Frames(10, -1);
    EXPECT_EQ(game.Var("volume"), volume) << "disabled";
    game.Call("OnJudge");
    EXPECT_EQ(game.Var("result"), c.result) << "at volume " << volume;
    EXPECT_EQ(game.Var("secret"), c.secret) << "at volume " << volume;
  }
}

TEST(ZoDensyaGaugeTest, WithoutItsBarItReportsOnceAndStillRings) {
  GaugeGame game("gauge_phone_bare", "bar");
  game.Frames(10, -1);
  EXPECT_EQ(game.Var("volume"), 82);
  EXPECT_EQ(game.Logged("E ZoDensyaGauge: no gauge sprite"), 1);
}

class ZoDensyaGaugeReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoDensyaGaugeReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Left ringing in between, touched or not: the judge's result 0.
INSTANTIATE_TEST_SUITE_P(
    Stage, ZoDensyaGaugeReplay,
    ::testing::Values(ReplayCase{"TurnedDownHalfwayIsUndecided", "0086", "ZoDensyaGauge_half.txt", "0", "0"},
                      ReplayCase{"LeftRingingIsUndecided", "0086", "", "0", "0"}),
    stagetest::CaseName);

}  // namespace
