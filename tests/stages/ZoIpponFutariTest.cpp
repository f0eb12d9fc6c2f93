// The single clap in-process on fixtures (tests/stages/fixtures/GameScripts/clap_*.xml): the plain stage's
// window runs from script frame 100 to 160 (clap_late: 190 to 260), the feint stage's from 300 to 360; each
// jump label writes itself into "landed". Player 1 claps with the Space flag, player 2 with Right Ctrl or,
// while the pad is shared, with the next Space.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoIpponFutariTest : public ::testing::Test {
 protected:
  void TearDown() override { mGame.reset(); }

  void Play(const std::string& script) {
    mGame = std::make_unique<InProcessGame>(
        "ZoScenePlayScript", script, std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    Frame();
    ASSERT_NE(Manager(), nullptr);
  }
  void Frame(const std::function<void()>& input = {}) {
    mGame->Frame([&] {
      if (input) input();
    });
    for (std::string& l : mGame->NewLogLines()) mLog.push_back(std::move(l));
    if (ZoCommandManager* m = Manager()) mSeen.push_back(m->FramePosition());
  }
  // The counter stood on `frame` after some engine frame.
  bool Seen(int frame) const { return std::find(mSeen.begin(), mSeen.end(), frame) != mSeen.end(); }
  // Frames until the script's frame counter has reached `frame`.
  void To(int frame) {
    for (int i = 0; i < 2000 && Manager()->FramePosition() < frame; ++i) Frame();
  }
  // Player 1 claps (the on-screen Space) in the next frame.
  void Clap1() {
    Frame([] { Q_InGameBtn::Space_InGame = true; });
  }
  // Player 2 presses their own button in the next frame and lets go in the one after.
  void Clap2() {
    const eng::Key ctrl = eng::Input::KeyFromName("Right Ctrl");
    Frame([ctrl] { eng::Input::KeyDown(ctrl); });
    Frame([ctrl] { eng::Input::KeyUp(ctrl); });
  }

  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static int Landed() { return ZoCommandManager::ToInt(Manager()->GetVariable("landed")); }
  static int Anim(const std::string& figure) {
    eng::Object* o = Manager()->Find(figure);
    Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s ? s->AnimationIndex : -1;
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  std::unique_ptr<InProcessGame> mGame;
  std::vector<std::string> mLog;
  std::vector<int> mSeen;
};

// A clap at script frame `first` by player 1 and at `second` by player 2 (own key, or the shared Space).
struct ClapCase {
  const char* name;
  const char* script;
  int first;
  int second;  // 0: player 2 never claps
  bool ownKey;
  int landed;
  bool castClaps;
};

class ZoIpponFutariClaps : public ZoIpponFutariTest, public ::testing::WithParamInterface<ClapCase> {};

TEST_P(ZoIpponFutariClaps, JumpsByTheWindow) {
  const ClapCase& c = GetParam();
  Play(c.script);
  To(c.first);
  Clap1();
  if (c.second) {
    To(c.second);
    if (c.ownKey) Clap2();
    else Clap1();
  }
  Frame();
  Frame();
  EXPECT_EQ(Landed(), c.landed);
  EXPECT_EQ(Anim("vore1"), 1);
  EXPECT_EQ(Anim("cast00"), c.castClaps ? 1 : 0);
  EXPECT_EQ(Anim("cast02"), c.castClaps ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ZoIpponFutariClaps,
    ::testing::Values(
        ClapCase{"BothInside", "clap_plain", 110, 130, true, 4000, true},
        ClapCase{"BothInsideOnTheSharedSpace", "clap_plain", 110, 130, false, 4000, true},
        ClapCase{"FirstBeforeTheWindow", "clap_plain", 60, 0, true, 9000, false},
        ClapCase{"SecondAfterTheWindow", "clap_plain", 110, 170, true, 9000, false},
        ClapCase{"BothInsideAfterFrame200TheGroupStaysStill", "clap_late", 210, 230, true, 4000, false},
        ClapCase{"FeintBothInsideLate", "clap_feint", 310, 330, true, 4000, true},
        ClapCase{"FeintFirstAtTheFalseMoment", "clap_feint", 200, 0, true, 8500, false},
        ClapCase{"FeintFirstBeforeTheFalseMoment", "clap_feint", 150, 0, true, 9000, false}),
    [](const ::testing::TestParamInfo<ClapCase>& info) { return std::string(info.param.name); });

TEST_F(ZoIpponFutariTest, PlayerTwoMayClapFirstOnTheirOwnKey) {
  Play("clap_plain");
  To(110);
  Clap2();
  Frame();
  EXPECT_EQ(Anim("vore2"), 1);
  EXPECT_EQ(Anim("vore1"), 0);
  Clap1();
  Frame();
  Frame();
  EXPECT_EQ(Landed(), 4000);
}

TEST_F(ZoIpponFutariTest, NobodyClappingNeverJumps) {
  Play("clap_plain");
  To(400);
  Frame();
  EXPECT_EQ(Landed(), 0);
}

// Three script ticks per engine frame from frame 98 on: the counter steps over the listed frames 100 and
// 160, which still open and close the window.
TEST_F(ZoIpponFutariTest, WindowOpensAtThreeTicksAFrame) {
  Play("clap_plain");
  To(98);
  Manager()->SetUpdateTime(1.0f / 180);
  To(104);
  Clap1();
  Clap2();
  Frame();
  Frame();
  ASSERT_FALSE(Seen(100));
  EXPECT_EQ(Landed(), 4000);
}

TEST_F(ZoIpponFutariTest, WindowClosesAtThreeTicksAFrame) {
  Play("clap_plain");
  To(98);
  Manager()->SetUpdateTime(1.0f / 180);
  To(110);
  Clap1();
  To(165);
  Clap2();
  Frame();
  Frame();
  ASSERT_FALSE(Seen(100));
  ASSERT_FALSE(Seen(160));
  EXPECT_EQ(Landed(), 9000);
}

// The counter stands on the opening frame through many updates: it opens the window once.
TEST_F(ZoIpponFutariTest, WindowStaysOpenWhileTheCounterStands) {
  Play("clap_wait");
  To(100);
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_EQ(Manager()->FramePosition(), 100);
  Clap1();
  Frame();
  Clap2();
  Frame();
  Frame();
  EXPECT_EQ(Landed(), 4000);
}

TEST_F(ZoIpponFutariTest, MissingFiguresAreLoggedOnceAndSkipped) {
  Play("clap_alone");
  To(110);
  Clap1();
  Clap2();
  Frame();
  Frame();
  EXPECT_EQ(Landed(), 4000);
  EXPECT_EQ(Anim("vore1"), 1);
  EXPECT_EQ(Count("E clap: no figure 'vore2' beside 'clap'; it is skipped"), 1);
  EXPECT_EQ(Count("E clap: no figure 'cast01' beside 'clap'; it is skipped"), 1);
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// The clap stages (0207, 0208) beyond their catalogue replays; each ending is told by the sound it starts.
struct EndingCase {
  ReplayCase play;
  const char* sound;  // a one-shot only that ending starts
};

class ZoIpponFutariReplay : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ZoIpponFutariReplay, Ending) {
  const EndingCase& c = GetParam();
  const Outcome out = PlayScript(c.play.script, c.play.replay);
  EXPECT_EQ(out.result, c.play.result) << out.log;
  EXPECT_EQ(out.secret, c.play.secret) << out.log;
  EXPECT_NE(out.log.find(std::string("I audio play one shot:") + c.sound), std::string::npos) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoIpponFutariReplay,
    ::testing::Values(
        EndingCase{{"EarlyClapRingsOutAlone", "0207", "ZoIpponFutari_early.txt", "2", "0"}, "crowd_groan"},
        EndingCase{{"NobodyClapsTheHostIsAlone", "0207", "ZoIpponFutari_nobody.txt", "2", "0"}, "cue_tick"},
        EndingCase{{"BothOnTheSharedSpace", "0207", "ZoIpponFutari_shared.txt", "1", "0"}, "crowd_cheer"},
        EndingCase{{"FeintEarlyClapRingsOutAlone", "0208", "ZoIpponFeintFutari_early.txt", "2", "0"}, "crowd_groan"},
        EndingCase{{"FeintNobodyClaps", "0208", "ZoIpponFeintFutari_nobody.txt", "2", "0"}, "cue_tick"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.play.name); });

}  // namespace
}  // namespace stagetest
