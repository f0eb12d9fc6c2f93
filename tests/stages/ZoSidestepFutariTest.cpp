// The side-step pair: the stage 0215 in-process (player 1 at x -110 on the ledge, player 2 at 110, one step is
// 55), a bare fixture with parts and poses missing, and the endings beyond the catalogue replays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoSidestepFutariTest : public ::testing::Test {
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
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void To(int frame) {
    for (int i = 0; i < 2000 && Manager()->FramePosition() < frame; ++i) Frame();
  }
  void Left1() {
    Frame([] { Q_InGamebtnController::Q_IsA = true; });
  }
  // Player 2's own arrow, down for one frame.
  void Key2(const char* name) {
    const eng::Key k = eng::Input::KeyFromName(name);
    Frame([k] { eng::Input::KeyDown(k); });
    Frame([k] { eng::Input::KeyUp(k); });
  }

  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static eng::Object* Pose(const std::string& name) { return Manager()->Find(name); }
  static bool Shown(const std::string& name) {
    eng::Object* o = Pose(name);
    auto* r = o ? o->GetComponent<eng::MeshRenderer>() : nullptr;
    return r && r->Enabled();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  std::unique_ptr<InProcessGame> mGame;
  std::vector<std::string> mLog;
};

// A step ends exactly one place over (positions stay whole numbers); a second press while stepping is lost.
TEST_F(ZoSidestepFutariTest, StepEndsOnePlaceOverAndAPressMidStepIsLost) {
  Play("0215");
  To(80);
  ASSERT_TRUE(Shown("sidestep_01"));
  ASSERT_FALSE(Shown("sidestep_02_02"));
  Left1();
  Frames(3);
  EXPECT_FALSE(Shown("sidestep_01"));
  Left1();  // mid-step: a second left would be a fall
  Frames(40);
  EXPECT_TRUE(Shown("sidestep_01"));
  EXPECT_EQ(Pose("sidestep_01")->LocalPosition().x, -165.0f);
  Key2("Right");
  Frames(40);
  EXPECT_TRUE(Shown("sidestep_01_2"));
  EXPECT_EQ(Pose("sidestep_01_2")->LocalPosition().x, 165.0f);
  EXPECT_EQ(Pose("sidestep_01")->LocalPosition().x, -165.0f);
  EXPECT_EQ(ZoCommandManager::ToInt(Manager()->GetVariable("result")), 0);
}

// The jump adds its tweener to the air pose for the jump only, and lands back on the standing pose.
TEST_F(ZoSidestepFutariTest, JumpTweenerComesAndGoes) {
  Play("0215");
  To(80);
  Manager()->Find("vore2")->SendMessage("OnStartJump");
  Frames(8);
  ASSERT_TRUE(Shown("sidestep_04_02_2"));
  ZoJumpTweener* jump = Pose("sidestep_04_02_2")->GetComponent<ZoJumpTweener>();
  ASSERT_NE(jump, nullptr);
  Frames(10);
  EXPECT_GT(Pose("sidestep_04_02_2")->LocalPosition().y, 0.0f);
  Frames(40);
  EXPECT_EQ(Pose("sidestep_04_02_2")->GetComponent<ZoJumpTweener>(), nullptr);
  EXPECT_TRUE(Shown("sidestep_01_2"));
  EXPECT_FALSE(Shown("sidestep_04_01_2"));
  EXPECT_FALSE(Shown("sidestep_04_02_2"));
}

// Without player 2, the score texts and most poses: each is reported once, the steps skip the missing poses,
// and a step off the left place still falls.
TEST_F(ZoSidestepFutariTest, MissingPartsAndPosesAreLoggedOnceAndSkipped) {
  Play("sidestep_bare");
  Frames(5);
  Left1();
  Frames(40);
  EXPECT_EQ(Pose("sidestep_01")->LocalPosition().x, -55.0f);
  Left1();
  Frames(80);
  EXPECT_EQ(ZoCommandManager::ToInt(Manager()->GetVariable("landed")), 6000);
  EXPECT_EQ(Count("E sidestep: no part 'vore2' beside 'ctrl'; it is skipped"), 1);
  EXPECT_EQ(Count("E sidestep: no part 'score1' beside 'ctrl'; it is skipped"), 1);
  EXPECT_EQ(Count("E sidestep: no pose 'sidestep_02_01' beside 'vore1'; it is skipped"), 1);
  EXPECT_EQ(Count("E sidestep: no pose 'sidestep_03_05' beside 'vore1'; it is skipped"), 1);
}

// With the off-screen switch set the figure walks on past the outer places and never falls.
TEST_F(ZoSidestepFutariTest, OffScreenModeNeverFalls) {
  Play("sidestep_dolvani");
  Frames(5);
  for (int i = 0; i < 3; ++i) {
    Left1();
    Frames(40);
  }
  EXPECT_EQ(Pose("sidestep_01")->LocalPosition().x, -165.0f);
  EXPECT_EQ(ZoCommandManager::ToInt(Manager()->GetVariable("landed")), 0);
}

// Each fall ends the stage at once, told by the fall's whistle.
struct EndingCase {
  ReplayCase play;
  const char* sound;
};

class ZoSidestepFutariReplay : public ::testing::TestWithParam<EndingCase> {};

TEST_P(ZoSidestepFutariReplay, Ending) {
  const EndingCase& c = GetParam();
  const Outcome out = PlayScript(c.play.script, c.play.replay);
  EXPECT_EQ(out.result, c.play.result) << out.log;
  EXPECT_EQ(out.secret, c.play.secret) << out.log;
  EXPECT_NE(out.log.find(std::string("I audio play one shot:") + c.sound), std::string::npos) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoSidestepFutariReplay,
    ::testing::Values(EndingCase{{"PlayerOneFallsOffTheLeft", "0215", "ZoSidestepFutari_fall1.txt", "2", "0"}, "se_fall"},
                      EndingCase{{"PlayerTwoFallsOffTheRight", "0215", "ZoSidestepFutari_fall2.txt", "2", "0"}, "se_fall"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.play.name); });

}  // namespace
}  // namespace stagetest
