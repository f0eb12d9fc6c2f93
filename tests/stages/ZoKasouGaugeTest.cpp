// The costume contest's applause meter: one lit step and one rising click per Space press, twenty at most,
// counted whatever the touch hooks say; once won it only blinks.
#include <cmath>

#include "engine/Audio.h"
#include "tests/stages/GaugeGame.h"

namespace {

using gaugetest::GaugeGame;

// The pitch of the newest one-shot of the audio manager, or 0.
float NewestPitch() {
  ZoAudioManager* audio = ZoAudioManager::Instance();
  if (!audio) return 0;
  const auto sources = audio->GetObject()->GetComponents<eng::AudioSource>();
  return sources.empty() ? 0 : sources.back()->Pitch;
}

TEST(ZoKasouGaugeTest, PressesStepTheMeterAtRisingPitchUpToTwentyWhateverTheTouchHooksSay) {
  GaugeGame game("gauge_kasou", "meter");  // the script ends the touch before the first press
  ASSERT_NE(game.Sprite("light"), nullptr);
  EXPECT_FLOAT_EQ(game.Sprite("light")->Size.y, 0);
  float pitch = 0.2f;
  for (int k = 1; k <= 20; ++k) {
    game.Frames(1, 0, true);
    EXPECT_NEAR(NewestPitch(), pitch, 1e-4f) << "step " << k;  // read before the short click is gone
    game.Frames(2);
    EXPECT_EQ(game.Var("score"), k);
    pitch *= 1.13f;
  }
  EXPECT_NEAR(pitch / 1.13f, 2.03f, 0.01f);  // the twentieth click
  EXPECT_FLOAT_EQ(game.Sprite("light")->Size.y, 20 * 16.0f);
  game.Press();  // the 21st: no step, no click
  EXPECT_EQ(game.Var("score"), 20);
  EXPECT_EQ(game.Logged("I audio play one shot:se_cursor"), 20);
  EXPECT_FALSE(Q_InGameBtn::Space_InGame) << "the press is taken";
}

TEST(ZoKasouGaugeTest, WonMeterStopsCountingAndBlinksRedThenWhite) {
  GaugeGame game("gauge_kasou", "meter");
  game.Press();
  game.Press();
  game.Call("OnGoukaku");
  game.Frames(1);
  SpriteSimple* light = game.Sprite("light");
  ASSERT_NE(light, nullptr);
  const eng::Color red{1, 0, 0, 1}, white{1, 1, 1, 1};
  EXPECT_EQ(light->MainColor, red);
  game.Press();
  EXPECT_EQ(game.Var("score"), 2);
  EXPECT_TRUE(Q_InGameBtn::Space_InGame) << "a won meter leaves the press alone";
  Q_InGameBtn::Space_InGame = false;
  game.Frames(16);  // 0.3 s after the win
  EXPECT_EQ(light->MainColor, white);
  game.Frames(18);
  EXPECT_EQ(light->MainColor, red);
}

TEST(ZoKasouGaugeTest, MeterWithoutItsLightReportsOnceAndStillCounts) {
  GaugeGame game("gauge_kasou_bare", "meter");
  for (int k = 0; k < 3; ++k) game.Press();
  EXPECT_EQ(game.Var("score"), 3);
  EXPECT_EQ(game.Logged("E ZoKasouGauge: no light sprite"), 1);
}

}  // namespace
