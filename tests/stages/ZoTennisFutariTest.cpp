// The tennis court in-process on a fixture: "vore" and "vore2" both facing left, the hearts, a ball, a UFO
// whose first leg takes no time, and a looping track the script starts at frame 10.
#include <cmath>
#include <string>

#include "core/ZoAudioElement.h"
#include "core/ZoAudioManager.h"
#include "tests/stages/PairKeysFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoTennisFutariTest : public PairKeysFixture {
 protected:
  // Past the court's first update, which drops a press made before it.
  void Start(const char* script) {
    Play(script);
    Frames(2);
  }
  static bool Kissing() { return Anim("vore") == 2 && Anim("vore2") == 2; }
  static std::string Music() {
    ZoAudioManager* audio = ZoAudioManager::Instance();
    ZoAudioElement* channel = audio ? audio->AudioElement(0) : nullptr;
    return channel && channel->PlayingAudio() ? *channel->PlayingAudio() : "";
  }
  void Press2(const char* key) {
    KeyDown(key);
    Frame();
    KeyUp(key);
    Frame();
  }
};

struct FacingCase {
  const char* name;
  int frames;  // facing each other, counting the frame of the turn
  bool kiss;
};

class ZoTennisFutariFacing : public ZoTennisFutariTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(ZoTennisFutariFacing, AKissTakesSixtyFramesFacingEachOther) {
  const FacingCase& c = GetParam();
  Start("tennis");
  Frames(20);
  Tap('D');
  Frames(c.frames);
  EXPECT_EQ(Kissing(), c.kiss);
  EXPECT_EQ(Shown("heart1"), c.kiss);
  EXPECT_EQ(Music(), c.kiss ? "bgm_love" : "");
}

INSTANTIATE_TEST_SUITE_P(Facing, ZoTennisFutariFacing,
                         ::testing::Values(FacingCase{"FiftyNine", 59, false}, FacingCase{"Sixty", 60, true}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) { return std::string(info.param.name); });

TEST_F(ZoTennisFutariTest, FiftyNineFramesThenTurningAwayStartsTheCountAgain) {
  Start("tennis");
  Tap('D');
  Frames(59);
  Tap('A');
  Frame();
  Tap('D');
  Frames(59);
  EXPECT_FALSE(Kissing());
  EXPECT_EQ(Music(), "");
  Frame();
  EXPECT_TRUE(Kissing());
}

TEST_F(ZoTennisFutariTest, DuringTheKissDKeepsItAndATurnsAway) {
  Start("tennis");
  Tap('D');
  Frames(60);
  ASSERT_TRUE(Kissing());
  Frames(30);  // the hearts take turns every half second
  EXPECT_TRUE(Shown("heart2"));
  EXPECT_FALSE(Shown("heart1"));
  Tap('D');
  Frames(2);
  EXPECT_TRUE(Kissing());
  EXPECT_EQ(Music(), "bgm_love");
  Tap('A');
  Frames(2);
  EXPECT_EQ(Anim("vore"), 0);
  EXPECT_EQ(Anim("vore2"), 0);
  EXPECT_FALSE(Shown("heart1"));
  EXPECT_FALSE(Shown("heart2"));
  EXPECT_EQ(Music(), "");
  EXPECT_EQ(Var("muki"), 0);
}

TEST_F(ZoTennisFutariTest, ScriptMusicIsStoppedInEveryFrameWithoutAKiss) {
  Play("tennis");
  Frames(9);
  bool heard = false;
  for (int i = 0; i < 10; ++i) {
    Frame();
    heard = heard || !Music().empty();
  }
  EXPECT_FALSE(heard);
}

TEST_F(ZoTennisFutariTest, PlayerTwoTurnsWithTheirOwnArrows) {
  Start("tennis");
  Press2("Right");
  EXPECT_EQ(Anim("vore2"), 1);
  EXPECT_EQ(Var("muki"), 0);  // facing away from each other: not the same way
  Tap('D');
  Frames(2);
  EXPECT_EQ(Var("muki"), 1);
  Press2("Left");
  Frames(60);
  EXPECT_TRUE(Kissing());
}

TEST_F(ZoTennisFutariTest, UfoLegOfNoTimeEndsAtOnce) {
  Start("tennis");
  Frames(3);
  const eng::Vec3 p = Find("ufo")->LocalPosition();
  ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_NEAR(p.x, 0, 0.5f);  // the first waypoint, 40 straight up from where it was put
  EXPECT_NEAR(p.y, 40, 0.5f);
}

TEST_F(ZoTennisFutariTest, BallFliesOnWhileTheScriptIsPaused) {
  Start("tennis");
  Find("ball")->GetComponent<ZoSpriteAnimation>()->AnimationIndex = 1;
  Manager()->Pause(true);
  const float x = Find("ball")->LocalPosition().x;
  Frames(10);
  EXPECT_NEAR(Find("ball")->LocalPosition().x, x + 100, 0.5f);
  EXPECT_LT(Find("ball")->LocalPosition().y, 100);
  Manager()->Pause(false);
}

TEST_F(ZoTennisFutariTest, WithoutThePartnerLogsOnceAndIdles) {
  Start("tennis_alone");
  Tap('D');
  Frames(80);
  EXPECT_EQ(Anim("vore"), 0);
  EXPECT_EQ(Count("E tennis: no sibling 'vore2' beside 'court'; the court stays idle"), 1);
  EXPECT_EQ(Count("E tennis: no sibling 'heart1' beside 'court'; the court stays idle"), 1);
}

// The tennis-court stage (0213) beyond its catalogue replays.
class ZoTennisFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTennisFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTennisFutariReplay,
    ::testing::Values(ReplayCase{"SharedScreenOnlyKisses", "0213", "ZoTennisFutari_shared_kiss.txt", "1", "1"},
                      ReplayCase{"BothTurnBack", "0213", "ZoTennisFutari_turned_back.txt", "2", "0"},
                      ReplayCase{"NobodyTurns", "0213", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
