// The lint stage (0030): the raised-hand ending through its replay, and in-process the rules of the push
// (only within reach and towards the lint), the goal judged every update and winning over a raised hand in
// the same update, the stage idle until OnEnabled, and a missing sibling.
#include <cmath>

#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoItokuzuGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoItokuzuGameReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, ZoItokuzuGameReplay,
    // The hand goes up clear of the lint: the boss takes it for volunteering (frame 4000).
    ::testing::Values(ReplayCase{"RaisedHand", "0030", "ZoItokuzuGame_raise.txt", "2", "0"}), CaseName);

const eng::Vec3 UP{0, 1, 0};
const eng::Vec3 LEFT{-1, 0, 0};
const eng::Vec3 RIGHT{1, 0, 0};
const eng::Vec3 DOWN{0, -1, 0};
const eng::Vec3 NONE{0, 0, 0};

// OnEnabled comes at script frame 60; by game frame 70 the hand is free.
constexpr int AFTER_ENABLE = 70;

class LintGame {
 public:
  explicit LintGame(const std::string& script = "0030", const std::vector<fs::path>& overlays = {})
      : mGame("ZoScenePlayScript", script, overlays, 1) {
    EXPECT_TRUE(mGame.Ok());
  }
  // One frame with the stick at `stick`; `before` runs in the frame's input step, before the stage updates.
  void Frame(eng::Vec3 stick, const std::function<void()>& before = nullptr) {
    mGame.Frame([&] {
      Q_InGamebtnController::Q_Input = stick;
      if (before) before();
    });
    const std::vector<std::string> lines = mGame.NewLogLines();
    mLines.insert(mLines.end(), lines.begin(), lines.end());
  }
  void Hold(eng::Vec3 stick, int n) {
    for (int i = 0; i < n; ++i) Frame(stick);
  }
  static eng::Object* Get(const char* name) { return eng::World::Get().Find(name); }
  static eng::Vec3 Pos(const char* name) {
    eng::Object* o = Get(name);
    return o ? o->LocalPosition() : eng::Vec3{1e9f, 1e9f, 0};
  }
  static void Place(const char* name, float x, float y) {
    if (eng::Object* o = Get(name)) o->SetLocalPosition({x, y, o->LocalPosition().z});
  }
  std::string Result() {
    for (int i = 0; i < 2000 && LastValue(mLines, "result").empty(); ++i) Frame(NONE);
    return LastValue(mLines, "result") + "/" + LastValue(mLines, "secret");
  }
  const std::vector<std::string>& Lines() const { return mLines; }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLines;
};

TEST(ZoItokuzuGameTest, TheStageIsIdleUntilOnEnabled) {
  LintGame game;
  game.Hold(NONE, 5);
  const eng::Vec3 hand = LintGame::Pos("handR");
  game.Hold(UP, 50);  // script frames about 3 to 53
  EXPECT_EQ(LintGame::Pos("handR"), hand);
  game.Hold(NONE, AFTER_ENABLE - 55);
  // The first push starts the drag; each later update moves the hand by 2.
  game.Hold(RIGHT, 6);
  EXPECT_EQ(LintGame::Pos("handR"), (eng::Vec3{hand.x + 10, hand.y, hand.z}));
}

struct PushCase {
  const char* name;
  float dx, dy;  // the lint relative to the hand
  eng::Vec3 stick;
  bool moves;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class ZoItokuzuGamePush : public ::testing::TestWithParam<PushCase> {};

// Far from the keyboard, the bin and the raised line: only the push rule decides.
TEST_P(ZoItokuzuGamePush, CarriesTheLintOnlyWithinReachAndTowardsIt) {
  const PushCase& c = GetParam();
  LintGame game;
  game.Hold(NONE, AFTER_ENABLE);
  game.Hold(RIGHT, 1);  // starts the drag
  constexpr float HX = -60, HY = -200;
  game.Frame(c.stick, [&] {
    LintGame::Place("handR", HX, HY);
    LintGame::Place("itokuzu", HX + c.dx, HY + c.dy);
  });
  const eng::Vec3 lint = LintGame::Pos("itokuzu");
  const eng::Vec3 expected = c.moves ? eng::Vec3{HX + c.dx + 2 * c.stick.x, HY + c.dy + 2 * c.stick.y, 0}
                                     : eng::Vec3{HX + c.dx, HY + c.dy, 0};
  EXPECT_EQ(lint.x, expected.x);
  EXPECT_EQ(lint.y, expected.y);
  EXPECT_EQ(LintGame::Pos("handR").x, HX + 2 * c.stick.x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoItokuzuGamePush,
    ::testing::Values(PushCase{"AheadWithinReach", 0, 75, UP, true},
                      // The distance is measured after the hand's step: 101 before it is 99 after.
                      PushCase{"JustWithinReachAfterTheStep", 0, 101, UP, true},
                      PushCase{"OutOfReach", 0, 103, UP, false},
                      PushCase{"Sideways", 0, 75, LEFT, false},
                      PushCase{"Away", 0, 75, DOWN, false},
                      PushCase{"DiagonalAheadWithinReach", 60, 60, RIGHT, true},
                      PushCase{"DiagonalAheadOutOfReach", 80, 80, RIGHT, false}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST(ZoItokuzuGameTest, WithTheStickReleasedTheLintStaysAndTheGoalIsStillJudged) {
  LintGame game;
  game.Hold(NONE, AFTER_ENABLE);
  game.Hold(LEFT, 5);  // in the drag, away from the lint's side
  const eng::Vec3 lint = LintGame::Pos("itokuzu");
  game.Hold(NONE, 20);
  EXPECT_EQ(LintGame::Pos("itokuzu"), lint);
  // Put into the keyboard's goal area from outside, with the stick released: the stage ends as a success.
  game.Frame(NONE, [] { LintGame::Place("itokuzu", -20, -10); });
  EXPECT_EQ(game.Result(), "1/0");
}

TEST(ZoItokuzuGameTest, TheGoalWinsOverAHandRaisedInTheSameUpdate) {
  struct Case {
    bool lintInGoal;
    const char* result;
  };
  for (const Case c : {Case{true, "1/0"}, Case{false, "2/0"}}) {
    SCOPED_TRACE(c.lintInGoal ? "lint in the goal" : "lint outside");
    LintGame game;
    game.Hold(NONE, AFTER_ENABLE);
    game.Hold(LEFT, 1);
    // The hand crosses y 120 in this update; the lint lies in the goal (or on the desk) at the same time.
    game.Frame(UP, [&] {
      LintGame::Place("handR", -150, 119);
      LintGame::Place("itokuzu", c.lintInGoal ? -20.0f : -150.0f, c.lintInGoal ? -10.0f : -200.0f);
    });
    EXPECT_EQ(game.Result(), c.result);
  }
}

TEST(ZoItokuzuGameTest, AMissingSiblingIsLoggedOnceAndTheStageIdles) {
  const fs::path fixtures = fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures";
  LintGame game("itokuzu_nohand", {fixtures});
  game.Hold(NONE, 30);
  game.Hold(UP, 100);
  int errors = 0;
  for (const std::string& l : game.Lines())
    if (l.rfind("E ", 0) == 0) {
      ++errors;
      EXPECT_EQ(l, "E itokuzu: no handL beside 'stage'; the stage stays idle");
    }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(LintGame::Pos("handR"), (eng::Vec3{60, -170, 15}));
  EXPECT_EQ(game.Result(), "2/0");
}

}  // namespace
}  // namespace stagetest
