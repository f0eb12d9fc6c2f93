// The crowded train for two: fixtures with the four goal areas (goal 1 -150..-10 x -75..-40, goal 2 60..130 x
// -90..-40, goal 3 at the left edge, goal 4 at the right) where the test places the players, the stage 0219
// in-process for player 2's own stick, and the endings beyond the catalogue replays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoDensya2FutariTest : public ::testing::Test {
 protected:
  void TearDown() override { mGame.reset(); }

  void Play(const std::string& script) {
    mGame = std::make_unique<InProcessGame>(
        "ZoScenePlayScript", script, std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    Frames(3);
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
  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static eng::Object* Find(const std::string& name) { return Manager()->Find(name); }
  static void Place(const std::string& name, float x, float y) { Find(name)->SetPosition({x, y, 0}); }
  static int Landed() { return ZoCommandManager::ToInt(Manager()->GetVariable("landed")); }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  std::unique_ptr<InProcessGame> mGame;
  std::vector<std::string> mLog;
};

// Player 1 in goal 3 and player 2 in goal 1 in the same frame: goal 1 is tested first and wins, no later goal
// jumps after it, and the finish walks player 2 (the one in goal 1) to goal 1's place; the couple stays.
TEST_F(ZoDensya2FutariTest, FirstGoalInOrderWinsOnceAndTheFinishMovesItsPlayer) {
  Play("densya2_goals");
  Place("vore1", -220, -100);
  Place("vore2", -80, -60);
  Frames(3);
  ASSERT_EQ(Landed(), 1000);
  Manager()->SetVariable("landed", 0);
  Frames(5);
  EXPECT_EQ(Landed(), 0);
  Find("ctrl")->SendMessage("OnFinish");
  Find("ctrl")->SendMessage("OnMoveCouple");
  Frames(70);
  const eng::Vec3 v2 = Find("vore2")->LocalPosition();
  EXPECT_FLOAT_EQ(v2.x, -100);
  EXPECT_FLOAT_EQ(v2.y, -60);
  EXPECT_FLOAT_EQ(Find("vore1")->LocalPosition().x, -220);
  EXPECT_FLOAT_EQ(Find("futari")->LocalPosition().x, 0);
  EXPECT_FLOAT_EQ(Find("futari")->LocalPosition().y, 0);
}

// Player 2 in goal 2 marks player 2; the couple then walks to player 2's first place.
TEST_F(ZoDensya2FutariTest, CoupleTakesThePlaceOfThePlayerWhoMoved) {
  Play("densya2_goals");
  Place("vore2", 90, -60);
  Frames(3);
  ASSERT_EQ(Landed(), 2000);
  Find("ctrl")->SendMessage("OnFinish");
  Find("ctrl")->SendMessage("OnMoveCouple");
  Frames(70);
  EXPECT_FLOAT_EQ(Find("vore2")->LocalPosition().x, 80);
  EXPECT_FLOAT_EQ(Find("futari")->LocalPosition().x, -126);
  EXPECT_FLOAT_EQ(Find("futari")->LocalPosition().y, -100);
}

// The one standing higher is drawn behind (z 0), the lower one in front (z -1), swapping as they move.
TEST_F(ZoDensya2FutariTest, DepthFollowsHeightOnScreen) {
  Play("densya2_goals");
  Place("vore1", 0, -100);
  Place("vore2", 40, -120);
  Frames(2);
  EXPECT_EQ(Find("vore1")->LocalPosition().z, 0.0f);
  EXPECT_EQ(Find("vore2")->LocalPosition().z, -1.0f);
  Place("vore2", 40, -80);
  Frames(2);
  EXPECT_EQ(Find("vore1")->LocalPosition().z, -1.0f);
  EXPECT_EQ(Find("vore2")->LocalPosition().z, 0.0f);
}

// The finish with nobody in a goal moves nothing: no tween is made anywhere.
TEST_F(ZoDensya2FutariTest, FinishWithNobodyInAGoalMovesNothing) {
  Play("densya2_goals");
  Find("ctrl")->SendMessage("OnFinish");
  Frame();
  EXPECT_TRUE(eng::World::Get().FindComponents<ZoTweener>().empty());
  EXPECT_FLOAT_EQ(Find("vore1")->LocalPosition().y, -200);
  EXPECT_FLOAT_EQ(Find("vore2")->LocalPosition().y, -220);
}

// Goal 2's condition was gone by the first update: logged once and skipped; the other goals still judge.
TEST_F(ZoDensya2FutariTest, GoalConditionGoneIsLoggedAndSkipped) {
  Play("densya2_nogoal2");
  Place("vore1", 90, -60);
  Frames(5);
  EXPECT_EQ(Landed(), 0);
  Place("vore1", 220, -100);
  Frames(3);
  EXPECT_EQ(Landed(), 4000);
  EXPECT_EQ(Count("E densya2: no condition 'goal2' beside 'ctrl'; that goal is skipped"), 1);
}

// Without player 2 (and the couple) the stage logs each once and idles: no jump, hooks do nothing.
TEST_F(ZoDensya2FutariTest, MissingPlayerIsLoggedOnceAndTheStageIdles) {
  Play("densya2_alone");
  Place("vore1", -80, -60);
  Frames(5);
  Find("ctrl")->SendMessage("OnFinish");
  Find("ctrl")->SendMessage("OnMoveCouple");
  Find("ctrl")->SendMessage("OnMoveCouple");
  Frames(5);
  EXPECT_EQ(Landed(), 0);
  EXPECT_FLOAT_EQ(Find("vore1")->LocalPosition().x, -80);
  EXPECT_EQ(Count("E densya2: no 'vore2' beside 'ctrl'; the stage idles"), 1);
  EXPECT_EQ(Count("E densya2: no 'futari' beside 'ctrl'; the couple stays"), 1);
}

// Player 2's drag follows player 2's own arrow keys once they have pressed one; player 1 stays put.
TEST_F(ZoDensya2FutariTest, PlayerTwoDragFollowsTheirOwnStick) {
  Play("0219");
  for (int i = 0; i < 200 && Manager()->FramePosition() < 70; ++i) Frame();
  ASSERT_GE(Manager()->FramePosition(), 70);
  const float x1 = Find("vore1")->Position().x, x2 = Find("vore2")->Position().x;
  const eng::Key right = eng::Input::KeyFromName("Right");
  Frame([right] { eng::Input::KeyDown(right); });
  Frames(8);
  Frame([right] { eng::Input::KeyUp(right); });
  Frames(5);
  EXPECT_GT(Find("vore2")->Position().x, x2 + 20);
  EXPECT_FLOAT_EQ(Find("vore1")->Position().x, x1);
}

// The ends the catalogue replays do not reach: out of the open door, and nobody moving in time.
class ZoDensya2FutariReplay : public ::testing::TestWithParam<std::pair<ReplayCase, const char*>> {};

TEST_P(ZoDensya2FutariReplay, Ending) {
  const auto& [c, text] = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
  EXPECT_NE(out.log.find(std::string("I get text:") + text), std::string::npos) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoDensya2FutariReplay,
    ::testing::Values(std::pair{ReplayCase{"OutOfTheDoor", "0219", "ZoDensya2Futari_door.txt", "2", "0"},
                                "位置让出来了，可这不是我们的站"},
                      std::pair{ReplayCase{"NobodyMoves", "0219", "ZoDensya2Futari_late.txt", "2", "0"},
                                "两人还是被挤在后面……"}),
    [](const auto& info) { return std::string(info.param.first.name); });

}  // namespace
}  // namespace stagetest
