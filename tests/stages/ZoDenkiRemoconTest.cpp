// The air-conditioner remote: hooks step the displayed temperature, the hum fades as it warms, and every
// call at 28 degrees or more jumps the script.
#include "core/ZoAudioElement.h"
#include "engine/Audio.h"
#include "tests/stages/GaugeGame.h"
#include "tests/stages/StageReplay.h"

namespace {

using gaugetest::GaugeGame;
using stagetest::ReplayCase;

float HumVolume() {
  ZoAudioManager* audio = ZoAudioManager::Instance();
  ZoAudioElement* channel = audio ? audio->AudioElement(0) : nullptr;
  eng::AudioSource* src = channel ? channel->AudioSource() : nullptr;
  return src ? src->Volume : -1;
}

TEST(ZoDenkiRemoconTest, EveryCallAtTheTopTemperaturesJumpsAndTheHumFallsSilentAtThirty) {
  GaugeGame game("gauge_remocon", "remocon");
  EXPECT_EQ(game.Var("temp"), 18);  // the display's start
  game.Frames(70);
  const float cold = HumVolume();
  EXPECT_GT(cold, 0);
  // (calls, temperature after them, jumps so far)
  struct Step {
    const char* hook;
    int calls;
    float temp;
    float jumps;
  };
  for (const Step& s : {Step{"OnUpTemplature", 9, 27, 0}, Step{"OnUpTemplature", 1, 28, 1},
                        Step{"OnUpTemplature", 2, 30, 3}, Step{"OnUpTemplature", 1, 30, 4},
                        Step{"OnDownTemplature", 1, 29, 5}, Step{"OnUpTemplature", 1, 30, 6}}) {
    for (int i = 0; i < s.calls; ++i) {
      game.Call(s.hook);
      game.Frames(3);
    }
    EXPECT_EQ(game.Var("temp"), s.temp) << s.hook;
    EXPECT_EQ(game.Var("hot"), s.jumps) << s.hook << " to " << s.temp;
  }
  game.Frames(70);  // the hum's 1 s fade
  EXPECT_EQ(HumVolume(), 0);
  for (int i = 0; i < 20; ++i) game.Call("OnDownTemplature");
  game.Frames(70);
  EXPECT_EQ(game.Var("temp"), 15);  // the display's floor
  EXPECT_GT(HumVolume(), cold);
}

TEST(ZoDenkiRemoconTest, PowerEmptiesTheMeter) {
  GaugeGame game("gauge_remocon", "remocon");
  SpriteSimple* meter = game.Sprite("meter");
  ASSERT_NE(meter, nullptr);
  EXPECT_GT(meter->Size.y, 0);
  game.Call("OnPower");
  EXPECT_EQ(meter->Size.y, 0);
}

TEST(ZoDenkiRemoconTest, WithoutItsDisplayItReportsOnceAndIgnoresTheHooks) {
  GaugeGame game("gauge_remocon_bare", "remocon");
  game.Call("OnUpTemplature");
  game.Call("OnPower");
  game.Frames(3);
  EXPECT_EQ(game.Var("temp"), 0);
  EXPECT_EQ(game.Logged("E ZoDenkiRemocon: no number display"), 1);
  EXPECT_EQ(game.Logged("E ZoDenkiRemocon: no meter sprite"), 1);
}

class ZoDenkiRemoconReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoDenkiRemoconReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
  // Reached through the remote's jump: only the sweltering office groans.
  EXPECT_NE(out.log.find("I audio play one shot:crowd_groan"), std::string::npos) << out.log;
}

// Ten degrees warmer reaches 28: the remote's jump, the sweltering office.
INSTANTIATE_TEST_SUITE_P(Stage, ZoDenkiRemoconReplay,
                         ::testing::Values(ReplayCase{"HotAtTwentyEight", "0071", "ZoDenkiRemocon_hot.txt", "2", "0"}),
                         stagetest::CaseName);

}  // namespace
