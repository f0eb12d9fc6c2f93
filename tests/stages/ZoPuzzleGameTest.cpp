// The falling-block stages: the solo block's paths through both layouts, the move rules (refused steps, the
// restarted wait, a paused clock, a held key), the frames the stage holds, the pair's endings and player
// 2's keys, missing blocks; and the endings of 0035 and 0205 beyond their catalogue replays.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Cell& c) { return os << "(" << c.x << ", " << c.y << ")"; }

// One step of input for a frame: the on-screen flags A, D, S as a press sets them.
enum Press { NONE, A, D, S };

class PuzzleGame {
 public:
  explicit PuzzleGame(const std::string& script)
      : mGame("ZoScenePlayScript", script, {fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1) {
    EXPECT_TRUE(mGame.Ok());
    for (int i = 0; i < 100 && !Find("stage"); ++i) Frame();
    Frame();  // the stage's first update has run
  }
  ~PuzzleGame() {
    Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = Q_InGamebtnController::Q_IsS = false;
  }
  void Frame(const std::function<void()>& input = nullptr) {
    mGame.Frame([&] {
      if (input) input();
    });
    for (std::string& l : mGame.NewLogLines()) mLog.push_back(std::move(l));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Tap(Press p) {
    Frame([p] {
      if (p == A) Q_InGamebtnController::Q_IsA = true;
      if (p == D) Q_InGamebtnController::Q_IsD = true;
      if (p == S) Q_InGamebtnController::Q_IsS = true;
    });
  }
  // Taps and then frames until the stage jumps (or a long while has passed); the label it jumped to.
  int Play(const std::vector<Press>& presses) {
    for (Press p : presses) Tap(p);
    for (int i = 0; i < 2000 && End() == 0; ++i) Frame();
    return End();
  }
  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static eng::Object* Find(const std::string& name) {
    ZoCommandManager* m = Manager();
    return m ? m->Find(name) : nullptr;
  }
  // The cell a block's sprite shows.
  static Cell At(const std::string& name) {
    eng::Object* o = Find(name);
    if (!o) return {-99, -99};
    const eng::Vec3 p = o->LocalPosition();
    return {static_cast<int>(std::lround((p.x + 48) / 24)) + 6, static_cast<int>(std::lround((p.y + 20) / 24)) + 7};
  }
  static int FrameOf(const std::string& name) {
    eng::Object* o = Find(name);
    Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s ? s->FrameIndex : -1;
  }
  static int End() { return Manager() ? static_cast<int>(Manager()->GetVariable("end")) : -1; }
  int CountStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& l : mLog)
      if (l.rfind(prefix, 0) == 0) ++n;
    return n;
  }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLog;
};

// No input: a row a second from (6, 14) to (6, 4); the step after that meets the solid (6, 3) and lands.
// The sprite holds frame 0 while falling although its template animation runs (the loop stops at the
// first other frame), and shows 1 once fixed.
TEST(ZoPuzzleGameTest, UntouchedBlockFallsARowASecondAndLandsOnTheTower) {
  PuzzleGame game("block_solo0");
  std::vector<int> rows{PuzzleGame::At("block").y};
  std::vector<int> stepFrames;
  int frame = 0;
  while (PuzzleGame::FrameOf("block") == 0 && frame < 1000) {
    game.Frame();
    ++frame;
    const int y = PuzzleGame::At("block").y;
    if (y != rows.back()) {
      rows.push_back(y);
      stepFrames.push_back(frame);
    }
  }
  EXPECT_EQ(PuzzleGame::End(), 0);  // the jump is carried out at the next tick
  EXPECT_EQ(rows, (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4}));
  for (size_t i = 1; i < stepFrames.size(); ++i) EXPECT_NEAR(stepFrames[i] - stepFrames[i - 1], 60, 1) << i;
  // The landing is the eleventh fall step.
  EXPECT_NEAR(frame - stepFrames.back(), 60, 1);
  EXPECT_EQ(PuzzleGame::At("block"), (Cell{6, 4}));
  game.Frames(10);
  EXPECT_EQ(PuzzleGame::End(), 2000);
  EXPECT_EQ(PuzzleGame::FrameOf("block"), 1);
}

struct PathCase {
  const char* name;
  const char* script;
  std::vector<Press> presses;  // one a frame, then S drops until the stage jumps
  int drops;
  int end;
  Cell rest;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

class ZoPuzzleGamePaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ZoPuzzleGamePaths, EndWhereTheDesignSays) {
  const PathCase& c = GetParam();
  PuzzleGame game(c.script);
  std::vector<Press> presses = c.presses;
  for (int i = 0; i < c.drops; ++i) presses.push_back(S);
  EXPECT_EQ(game.Play(presses), c.end);
  EXPECT_EQ(PuzzleGame::At("block"), c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ZoPuzzleGamePaths,
    ::testing::Values(
        // Passing the goal (5, 7) counts before the block reaches anything.
        PathCase{"GoalBesideTheTower", "block_solo0", {A}, 3, 1000, {5, 7}},
        PathCase{"ShaftToItsBottom", "block_solo0", {D, D, D}, 15, 3000, {9, 0}},
        PathCase{"OnThePillar", "block_solo0", {A, A, A}, 3, 4000, {3, 12}},
        PathCase{"PlainLandingOnTheFloor", "block_solo0", {A, A, A, A, A, A}, 20, 2000, {0, 4}},
        // Type 1: the knob into the gap of row 1 reaches (9, 0); beside it the knob lands on row 1.
        PathCase{"KnobIntoTheGap", "block_solo1", {D, D, D}, 20, 4000, {9, 0}},
        PathCase{"KnobLeftOfTheGap", "block_solo1", {D, D}, 20, 2000, {8, 1}},
        PathCase{"KnobRightOfTheGap", "block_solo1", {D, D, D, D}, 20, 2000, {10, 1}},
        PathCase{"TypeOneGoal", "block_solo1", {A, A, A}, 20, 1000, {3, 5}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// Steps that would push a shape cell out of the grid or into a solid cell are refused: the single cell
// stops at columns 0 and 11 and at the tower's side; the bar of three keeps its knob off columns 0 and 11.
TEST(ZoPuzzleGameTest, SidewaysStepsIntoWallsAreRefused) {
  {
    PuzzleGame game("block_solo0");
    for (int i = 0; i < 8; ++i) game.Tap(D);
    EXPECT_EQ(PuzzleGame::At("block").x, 11);
    for (int i = 0; i < 14; ++i) game.Tap(A);
    EXPECT_EQ(PuzzleGame::At("block").x, 0);
  }
  {
    PuzzleGame game("block_solo1");
    for (int i = 0; i < 8; ++i) game.Tap(A);
    EXPECT_EQ(PuzzleGame::At("block").x, 1);
    for (int i = 0; i < 14; ++i) game.Tap(D);
    EXPECT_EQ(PuzzleGame::At("block").x, 10);
  }
}

TEST(ZoPuzzleGameTest, TowerSideRefusesTheStepAndTheBlockFallsOnToTheGoal) {
  PuzzleGame game("block_solo0");
  game.Tap(A);
  for (int i = 0; i < 4; ++i) game.Tap(S);  // (5, 10), beside the tower's top
  EXPECT_EQ(PuzzleGame::At("block"), (Cell{5, 10}));
  game.Tap(A);
  EXPECT_EQ(PuzzleGame::At("block"), (Cell{5, 10}));
  EXPECT_EQ(game.Play({}), 1000);
}

// A drop just before the fall step restarts the one-second wait; a paused script clock stops the count.
TEST(ZoPuzzleGameTest, DropRestartsTheWaitAndAPauseFreezesIt) {
  PuzzleGame game("block_solo0");
  auto framesToNextStep = [&game] {
    const int y = PuzzleGame::At("block").y;
    int n = 0;
    while (PuzzleGame::At("block").y == y && n < 500) {
      game.Frame();
      ++n;
    }
    return n;
  };
  framesToNextStep();  // in step with the fall timer
  game.Frames(55);
  game.Tap(S);
  EXPECT_NEAR(framesToNextStep(), 60, 1);
  game.Frames(30);
  PuzzleGame::Manager()->Pause(true);
  const Cell paused = PuzzleGame::At("block");
  game.Frames(120);
  EXPECT_EQ(PuzzleGame::At("block"), paused);
  PuzzleGame::Manager()->Pause(false);
  EXPECT_NEAR(framesToNextStep(), 30, 2);
}

// The on-screen A held down for half a second steps the block once: the press is taken when read; a
// press shorter than a frame is not lost.
TEST(ZoPuzzleGameTest, HeldButtonStepsOnce) {
  PuzzleGame game("block_solo0");
  game.Frame([] { eng::Ui::QueueNamed("A", true); });
  game.Frames(30);
  EXPECT_EQ(PuzzleGame::At("block").x, 5);
  game.Frame([] { eng::Ui::QueueNamed("A", false); });
  game.Frame([] { eng::Ui::QueueNamed("A", true); });
  game.Frame([] { eng::Ui::QueueNamed("A", false); });
  EXPECT_EQ(PuzzleGame::At("block").x, 4);
  // The A key down and up within one frame (a replay's key-down and key-up on one frame) still steps.
  game.Frame([] {
    const eng::Key a = eng::Input::KeyFromName("A");
    eng::Input::KeyDown(a);
    eng::Ui::OnKey(a, true);
    eng::Input::KeyUp(a);
    eng::Ui::OnKey(a, false);
  });
  game.Frame();
  EXPECT_EQ(PuzzleGame::At("block").x, 3);
}

struct MissingCase {
  const char* script;
  const char* line;
};

TEST(ZoPuzzleGameTest, MissingBlockIsLoggedOnceAndTheStageIdles) {
  for (const MissingCase& c : {MissingCase{"block_solo_bare", "E ZoPuzzleGame: no block sprite 'Player'"},
                               MissingCase{"block_pair_bare", "E ZoPuzzleGameFutari: no block sprite 'Player2'"}}) {
    PuzzleGame game(c.script);
    for (int i = 0; i < 5; ++i) game.Tap(S);
    game.Frames(700);
    EXPECT_EQ(game.CountStartingWith(c.line), 1) << c.script;
    EXPECT_EQ(PuzzleGame::End(), 0) << c.script;
  }
}

// Pair: player 1's block takes the shared flags first; player 2's own arrows steer theirs at any time.
class PairGame : public PuzzleGame {
 public:
  using PuzzleGame::PuzzleGame;
  ~PairGame() {
    for (const char* k : {"Left", "Right", "Down"}) eng::Input::KeyUp(eng::Input::KeyFromName(k));
  }
  // Player 2's arrow pressed and let go within this one frame.
  void Flick(const char* key) {
    Frame([key] {
      eng::Input::KeyDown(eng::Input::KeyFromName(key));
      eng::Input::KeyUp(eng::Input::KeyFromName(key));
    });
  }
};

TEST(ZoPuzzleGameFutariTest, BothGoalsJumpTo1000) {
  PairGame game("block_pair0");
  // Shared flags: player 1's block takes them until it is fixed in (5, 7) ...
  for (Press p : {A, S, S, S, S, S, S, S}) game.Tap(p);
  EXPECT_EQ(PuzzleGame::At("box1"), (Cell{5, 7}));
  EXPECT_EQ(PuzzleGame::FrameOf("box1"), 1);
  // ... then player 2's; its first step from above the grid puts it in row 14.
  for (int i = 0; i < 6; ++i) game.Tap(A);
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{3, 14}));
  EXPECT_EQ(game.Play({S, S, S}), 1000);
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{3, 11}));
}

TEST(ZoPuzzleGameFutariTest, OneLandingMakesIt2000) {
  PairGame game("block_pair0");
  for (Press p : {A, S, S, S, S, S, S, S}) game.Tap(p);  // player 1 in the goal
  EXPECT_EQ(game.Play({}), 2000);                         // player 2 falls down the shaft and lands
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{9, 0}));
}

// Player 2's own keys steer their block while player 1's still falls, and a flick shorter than a frame
// counts; from then on the shared flags are player 1's alone.
TEST(ZoPuzzleGameFutariTest, PlayerTwosArrowsSteerTheirBlockAtOnce) {
  PairGame game("block_pair0");
  game.Flick("Left");
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{8, 14}));  // the sideways step clamps it into the grid
  EXPECT_EQ(PuzzleGame::At("box1"), (Cell{6, 14}));
  for (int i = 0; i < 5; ++i) game.Flick("Left");
  game.Flick("Down");
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{3, 13}));
  for (Press p : {A, S, S, S, S, S, S, S}) game.Tap(p);
  EXPECT_EQ(PuzzleGame::At("box1"), (Cell{5, 7}));
  game.Tap(D);  // no longer player 2's
  EXPECT_EQ(PuzzleGame::At("box2").x, 3);
  game.Flick("Down");
  game.Flick("Down");
  for (int i = 0; i < 10 && PuzzleGame::End() == 0; ++i) game.Frame();
  EXPECT_EQ(PuzzleGame::End(), 1000);
}

// The second layout is not shipped: player 2's block starts inside the solid (0, 0) and its first fall
// step lands it where it stands.
TEST(ZoPuzzleGameFutariTest, SecondLayoutLandsPlayerTwoAtItsFirstStep) {
  PairGame game("block_pair1");
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{0, 0}));
  game.Frames(62);
  EXPECT_EQ(PuzzleGame::FrameOf("box2"), 1);
  EXPECT_EQ(PuzzleGame::At("box2"), (Cell{0, 0}));
  EXPECT_EQ(PuzzleGame::FrameOf("box1"), 0);
}

class ZoPuzzleGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoPuzzleGameReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoPuzzleGameReplay,
    ::testing::Values(
        // 0035: down the pit (3000); no input lands on the tower's foot (2000).
        ReplayCase{"SoloDownThePit", "0035", "ZoPuzzleGame_pit.txt", "2", "0"},
        ReplayCase{"SoloUntouched", "0035", "", "2", "0"},
        // 0205: player 2 never presses a key, the shared flags steer both boxes home (1000); untouched
        // both land (2000).
        ReplayCase{"PairOnSharedFlags", "0205", "ZoPuzzleGameFutari_shared.txt", "1", "0"},
        ReplayCase{"PairUntouched", "0205", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
