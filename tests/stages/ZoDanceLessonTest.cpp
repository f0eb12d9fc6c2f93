// The dance lesson in-process on fixtures (tests/stages/fixtures/GameScripts/lesson*.xml): every pose and word
// beside the stage, the lesson from script frame 10, each jump label counted in a variable. The players'
// part is timed from its first update (k = 0): left opens at k 0, right at 96, down at 192, up at 288, each
// for 48 updates.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

enum Dir { L, R, D, U };
// A frame inside each beat: left, right, down (too late to set the long part back), up.
constexpr int BEAT_K[] = {10, 106, 220, 310};

class ZoDanceLessonTest : public ::testing::Test {
 protected:
  using Input = std::function<void()>;
  // Presses by (lesson 0 or 1, k); a press of player 2 is let go in the next frame.
  struct Press {
    int player;
    Dir dir;
  };

  void TearDown() override { mGame.reset(); }

  void Play(const std::string& script) {
    mGame = std::make_unique<InProcessGame>(
        "ZoScenePlayScript", script, std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 100 && !Manager(); ++i) Frame();
    Frame();
    ASSERT_NE(Manager(), nullptr);
  }
  void Press(int lesson, int k, int player, Dir dir) { mPresses[{lesson, k}].push_back({player, dir}); }
  // Plays until the lesson has ended (or `frames` frames), pressing as scheduled; `after` runs after
  // every frame with the lesson and k of that frame (k -1 outside the players' part).
  void Run(int frames = 2000, const std::function<void(int, int)>& after = {}) {
    for (int i = 0; i < frames && Var("ended") == 0; ++i) {
      const int nextK = mK < 0 ? -1 : mK + 1;
      std::vector<eng::Key> release = mHeld;
      mHeld.clear();
      std::vector<struct Press> now;
      if (nextK >= 0) {
        auto it = mPresses.find({mLesson, nextK});
        if (it != mPresses.end()) now = it->second;
      }
      Frame([&] {
        for (eng::Key k : release) eng::Input::KeyUp(k);
        for (const struct Press& p : now) Apply(p);
      });
      const bool turn = Var("voreTurn") == 1;
      if (turn && mK < 0) mK = 0;
      else if (turn) ++mK;
      else if (mK >= 0) {
        mK = -1;
        ++mLesson;
      }
      if (after) after(mLesson, mK);
    }
  }
  void Frame(const Input& input = {}) {
    mGame->Frame([&] {
      if (input) input();
    });
    for (std::string& l : mGame->NewLogLines()) mLog.push_back(std::move(l));
  }

  static ZoCommandManager* Manager() {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  }
  static float Var(const std::string& name) { return Manager()->GetVariable(name); }
  static bool Visible(const std::string& name) {
    eng::Object* o = Manager()->Find(name);
    auto* r = o ? o->GetComponentInChildren<eng::MeshRenderer>(true) : nullptr;
    return r && r->Enabled();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : mLog) n += l == line;
    return n;
  }

 private:
  void Apply(const struct Press& p) {
    if (p.player == 1) {
      bool* flags[] = {&Q_InGamebtnController::Q_IsA, &Q_InGamebtnController::Q_IsD, &Q_InGamebtnController::Q_IsS,
                       &Q_InGamebtnController::Q_IsW};
      *flags[p.dir] = true;
      return;
    }
    const char* keys[] = {"Left", "Right", "Down", "Up"};
    const eng::Key k = eng::Input::KeyFromName(keys[p.dir]);
    eng::Input::KeyDown(k);
    mHeld.push_back(k);
  }

  std::unique_ptr<InProcessGame> mGame;
  std::vector<std::string> mLog;
  std::map<std::pair<int, int>, std::vector<struct Press>> mPresses;
  std::vector<eng::Key> mHeld;
  int mLesson = 0;
  int mK = -1;
};

// Beats hit by each player: bit 4 * lesson + move (left, right, down, up).
struct ScoreCase {
  const char* name;
  unsigned hits1;
  unsigned hits2;
  int score1;
  int score2;
  float result;
};

class ZoDanceLessonScores : public ZoDanceLessonTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ZoDanceLessonScores, BothNeedFiveOfEight) {
  const ScoreCase& c = GetParam();
  Play("lesson");
  for (int b = 0; b < 8; ++b) {
    if (c.hits1 >> b & 1) Press(b / 4, BEAT_K[b % 4], 1, static_cast<Dir>(b % 4));
    if (c.hits2 >> b & 1) Press(b / 4, BEAT_K[b % 4] + 3, 2, static_cast<Dir>(b % 4));
  }
  Run();
  EXPECT_EQ(Var("ended"), 1);
  EXPECT_EQ(Var("result"), c.result);
  for (auto [player, score] : {std::pair{1, c.score1}, std::pair{2, c.score2}}) {
    const std::string prefix = "I lesson: player " + std::to_string(player) + " hits, ";
    EXPECT_EQ(Count(prefix + std::to_string(score) + " in all"), score > 0 ? 1 : 0) << player;
    EXPECT_EQ(Count(prefix + std::to_string(score + 1) + " in all"), 0) << player;
  }
  EXPECT_EQ(Var("lessons"), 1);
  EXPECT_EQ(Var("coachCues"), 2);
  EXPECT_EQ(Var("beatCues"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Lesson, ZoDanceLessonScores,
    ::testing::Values(ScoreCase{"EveryBeat", 0xff, 0xff, 8, 8, 1}, ScoreCase{"FiveEach", 0x1f, 0xf8, 5, 5, 1},
                      ScoreCase{"PlayerTwoFour", 0xff, 0x0f, 8, 4, 2},
                      ScoreCase{"PlayerTwoNever", 0xff, 0x00, 8, 0, 2},
                      ScoreCase{"PlayerOneFour", 0xf0, 0xff, 4, 8, 2}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(ZoDanceLessonTest, ASecondPressInTheSameBeatDoesNotScoreAgain) {
  Play("lesson");
  Press(0, 10, 1, L);
  Press(0, 20, 1, L);
  Press(0, 10, 2, L);
  Press(0, 30, 2, L);
  Run();
  EXPECT_EQ(Count("I lesson: player 1 hits, 1 in all"), 1);
  EXPECT_EQ(Count("I lesson: player 1 hits, 2 in all"), 0);
  EXPECT_EQ(Count("I lesson: player 2 hits, 2 in all"), 0);
}

TEST_F(ZoDanceLessonTest, WrongOrLateMovesDoNotScore) {
  Play("lesson");
  Press(0, 10, 1, R);   // right in the left beat
  Press(0, 60, 2, L);   // left after its beat closed
  Press(0, 100, 2, L);  // left in the right beat
  Run();
  EXPECT_EQ(Var("result"), 2);
  EXPECT_EQ(Count("I lesson: player 1 hits, 1 in all"), 0);
  EXPECT_EQ(Count("I lesson: player 2 hits, 1 in all"), 0);
}

// The move's pose shows in its own frame (the flags behind it do not bring the rest pose back), and the
// rest pose in the next frame without a flag.
TEST_F(ZoDanceLessonTest, AMoveShowsItsPoseInItsFrame) {
  Play("lesson");
  Press(0, 10, 1, R);
  Press(0, 10, 2, D);
  std::map<std::string, bool> seen;
  Run(2000, [&](int lesson, int k) {
    if (lesson != 0) return;
    if (k == 10) {
      seen["right"] = Visible("vore_right");
      seen["rest"] = Visible("vore");
      seen["down2"] = Visible("vore2_down");
      seen["rest2"] = Visible("vore2");
    }
    if (k == 11) {
      seen["rightAfter"] = Visible("vore_right");
      seen["restAfter"] = Visible("vore");
    }
  });
  EXPECT_TRUE(seen["right"]);
  EXPECT_FALSE(seen["rest"]);
  EXPECT_TRUE(seen["down2"]);
  EXPECT_FALSE(seen["rest2"]);
  EXPECT_FALSE(seen["rightAfter"]);
  EXPECT_TRUE(seen["restAfter"]);
}

// A flag set during the coach's part is not read there; it is taken in the players' first frames.
TEST_F(ZoDanceLessonTest, MovesWaitForThePlayersTurn) {
  Play("lesson");
  bool posedInCoachPart = false;
  for (int i = 0; i < 100; ++i) Frame();
  Frame([] { Q_InGamebtnController::Q_IsA = true; });
  Run(2000, [&](int lesson, int k) {
    if (lesson == 0 && k < 0 && Visible("vore_left")) posedInCoachPart = true;
  });
  EXPECT_FALSE(posedInCoachPart);
  EXPECT_EQ(Count("I lesson: player 1 hits, 1 in all"), 1);
}

// A down pose early in the long part sets it back: the up beat opens 10 updates later.
struct RestartCase {
  const char* name;
  bool downEarly;
  int upK;
  int score;
};

class ZoDanceLessonRestart : public ZoDanceLessonTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(ZoDanceLessonRestart, DownEarlyDelaysTheRest) {
  const RestartCase& c = GetParam();
  Play("lesson");
  if (c.downEarly) Press(0, 202, 1, D);
  Press(0, c.upK, 1, U);
  Run();
  EXPECT_EQ(Count("I lesson: player 1 hits, " + std::to_string(c.score) + " in all"), 1);
  EXPECT_EQ(Count("I lesson: player 1 hits, " + std::to_string(c.score + 1) + " in all"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LongPart, ZoDanceLessonRestart,
    ::testing::Values(RestartCase{"UpOnTime", false, 290, 1}, RestartCase{"UpTooSoonAfterAnEarlyDown", true, 290, 1},
                      RestartCase{"UpInTheDelayedBeat", true, 345, 2}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

// A condition asks for frame 5700 (priority 1) on every frame: the lesson's cues (priority 3) still land,
// and the end (priority 99) comes after the condition is gone, so the script stays on 5800.
TEST_F(ZoDanceLessonTest, CuesOutrankTheScriptAndTheEndRemovesItsConditions) {
  Play("lesson_late");
  Run();
  EXPECT_EQ(Var("late"), 1);
  EXPECT_EQ(Var("lessons"), 1);
  EXPECT_EQ(Var("coachCues"), 2);
  EXPECT_EQ(Var("beatCues"), 4);
  Manager()->SetVariable("late", 0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Var("late"), 0);
  EXPECT_EQ(Manager()->FramePosition() / 100, 58);
  EXPECT_TRUE(eng::World::Get().FindWithTag(ZoCommandManager::CONDITION_TAG).empty());
}

TEST_F(ZoDanceLessonTest, MissingPosesAreLoggedOnceAndSkipped) {
  Play("lesson_nocoach");
  Press(0, 10, 2, L);
  Press(0, 106, 2, R);
  Run();
  EXPECT_EQ(Var("ended"), 1);
  EXPECT_EQ(Count("E lesson: no sibling 'coach_up' beside 'lesson'; it is skipped"), 1);
  EXPECT_EQ(Count("E lesson: no sibling 'vore2_left' beside 'lesson'; it is skipped"), 1);
  EXPECT_EQ(Count("I lesson: player 2 hits, 2 in all"), 1);
}

}  // namespace
}  // namespace stagetest

namespace stagetest {
namespace {

// The dance-lesson stage (0209) beyond its catalogue replays.
class ZoDanceLessonReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoDanceLessonReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoDanceLessonReplay,
    ::testing::Values(ReplayCase{"FiveBeatsEachIsEnough", "0209", "ZoDanceLesson_fiveeach.txt", "1", "0"},
                      ReplayCase{"OnlyCrouchAndJump", "0209", "ZoDanceLesson_onlyjumps.txt", "2", "0"},
                      ReplayCase{"NobodyMoves", "0209", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
