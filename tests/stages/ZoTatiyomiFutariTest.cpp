// Reading in a bookshop for two: a fixture whose labels 1100, 2400, 2500 and 2600 note where the script
// landed; the test sets the goal variables and calls the hooks. And the endings beyond the catalogue replays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class TatiyomiGame : public FixtureGame {
 public:
  using FixtureGame::FixtureGame;
  // Calls a hook and lets the jump land.
  void Call(const char* hook) {
    Manager()->Find("ctrl")->SendMessage(hook);
    Frames(3);
  }
  static float Var(const char* name) { return Manager()->GetVariable(name); }
};

struct PatternCase {
  const char* name;
  std::vector<const char*> reached;
  int jump;  // of OnVoreMoveFrame2
  float x;   // the glasses' place
};

class ZoTatiyomiFutariPattern : public ::testing::TestWithParam<PatternCase> {};

// The goals reached give the pattern (tested in order -1, 0, 1), the jump of the second hook and the place
// of the glasses; the first hook always goes on at 1100. With no pattern the variable stays unset (0).
TEST_P(ZoTatiyomiFutariPattern, GoalsGiveThePatternItsJumpAndThePlaceOfTheGlasses) {
  const PatternCase& c = GetParam();
  TatiyomiGame game("tatiyomi_fixture");
  ASSERT_TRUE(game.Ok());
  for (const char* goal : c.reached) TatiyomiGame::Manager()->SetVariable(goal, 1);
  game.Call("OnVoreMoveFrame1");
  EXPECT_EQ(TatiyomiGame::Var("landed"), 1100);
  game.Call("OnMeganeMove");
  game.Frames(40);
  const eng::Vec3 p = TatiyomiGame::Manager()->Find("megane")->LocalPosition();
  EXPECT_FLOAT_EQ(p.x, c.x);
  EXPECT_FLOAT_EQ(p.y, -130);
  game.Call("OnVoreMoveFrame2");
  EXPECT_EQ(TatiyomiGame::Var("landed"), c.jump);
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTatiyomiFutariPattern,
    ::testing::Values(PatternCase{"LeftAndRight", {"goal1_1", "goal1_2"}, 2400, 0},
                      PatternCase{"LeftAndPlayerTwoMiddle", {"goal1_1", "goal1_1_2"}, 2500, 82},
                      PatternCase{"RightAndPlayerOneMiddle", {"goal1_2", "goal1_1_1"}, 2600, -82},
                      PatternCase{"EveryGoalReadsAsLeftAndRight", {"goal1_1", "goal1_2", "goal1_1_1", "goal1_1_2"}, 2400, 0},
                      PatternCase{"OnlyOneGoalLeavesThePatternUnset", {"goal1_1"}, 2500, 82}),
    [](const auto& info) { return std::string(info.param.name); });

// A pattern outside -1..1 makes no jump, and the glasses go home to (0, 0); a set pattern is kept when the
// goals give none.
TEST(ZoTatiyomiFutari, OtherPatternMakesNoJumpAndKeepsItsValue) {
  TatiyomiGame game("tatiyomi_fixture");
  ASSERT_TRUE(game.Ok());
  TatiyomiGame::Manager()->SetVariable("vorePattern", 5);
  game.Call("OnVoreMoveFrame1");
  EXPECT_EQ(TatiyomiGame::Var("vorePattern"), 5);
  TatiyomiGame::Manager()->SetVariable("landed", 0);
  game.Call("OnVoreMoveFrame2");
  game.Frames(3);
  EXPECT_EQ(TatiyomiGame::Var("landed"), 0);
  game.Call("OnMeganeMove");
  game.Frames(40);
  EXPECT_FLOAT_EQ(TatiyomiGame::Manager()->Find("megane")->LocalPosition().x, 0);
}

// Without the glasses the move is logged once and skipped.
TEST(ZoTatiyomiFutari, MissingGlassesAreLoggedOnce) {
  TatiyomiGame game("tatiyomi_nomegane");
  ASSERT_TRUE(game.Ok());
  game.Call("OnMeganeMove");
  game.Call("OnMeganeMove");
  EXPECT_EQ(game.Count("E tatiyomi: no 'megane' beside 'ctrl'; it stays"), 1);
}

// The ends the catalogue replays do not reach, told by their texts: player 1 in the middle (the regular goes
// left), and nobody at a shelf (no pattern: the regular goes right).
class ZoTatiyomiFutariReplay : public ::testing::TestWithParam<std::pair<ReplayCase, const char*>> {};

TEST_P(ZoTatiyomiFutariReplay, Ending) {
  const auto& [c, text] = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
  EXPECT_NE(out.log.find(std::string("I get text:") + text), std::string::npos) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTatiyomiFutariReplay,
    ::testing::Values(std::pair{ReplayCase{"PlayerOneInTheMiddle", "0220", "ZoTatiyomiFutari_middle1.txt", "2", "0"},
                                "老顾客被挤到最左边了……"},
                      std::pair{ReplayCase{"NobodyAtAShelf", "0220", "ZoTatiyomiFutari_idle.txt", "2", "0"},
                                "老顾客被挤到最右边了……"}),
    [](const auto& info) { return std::string(info.param.first.name); });

}  // namespace
}  // namespace stagetest
