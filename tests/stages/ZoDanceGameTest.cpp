// The circle-dance stages: the turning dancers driven in-process by stick sequences on small fixture
// scripts (tests/stages/fixtures/dance), and the solo stage's outcome the catalogue replays do not reach.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/SpriteTexAnim.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

constexpr int FIRST_INPUT = 10;  // game frames: after the fixture's OnEnabled
constexpr int HOLD = 4;          // frames a direction is held; then one frame released
constexpr int FRAME_LIMIT = 1000;

fs::path Fixtures() { return fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures/dance"; }

// One character per push: L, D, R, U the four directions, '/' the up-right diagonal, '.' a rest.
eng::Vec3 Stick(char c) {
  switch (c) {
    case 'L': return {-1, 0, 0};
    case 'D': return {0, -1, 0};
    case 'R': return {1, 0, 0};
    case 'U': return {0, 1, 0};
    case '/': return {0.7071f, 0.7071f, 0};
    default: return {0, 0, 0};
  }
}
const char* ArrowKey(char c) {
  switch (c) {
    case 'L': return "Left";
    case 'D': return "Down";
    case 'R': return "Right";
    case 'U': return "Up";
    default: return nullptr;
  }
}
// The push held in game frame f of a sequence, or '.'.
char PushAt(const std::string& pushes, int f) {
  const int k = f - FIRST_INPUT;
  if (k < 0 || k / (HOLD + 1) >= static_cast<int>(pushes.size()) || k % (HOLD + 1) == HOLD) return '.';
  return pushes[static_cast<size_t>(k / (HOLD + 1))];
}

bool DanceLine(const std::string& l) {
  return l == "I path1" || l == "I path2" || l == "I komanechi" || l.rfind("I clockwise:", 0) == 0 ||
         l.rfind("I counterclockwise:", 0) == 0;
}

struct DanceRun {
  std::string trace;  // the dance's log lines in order, without the level, joined by spaces
  std::string result;
  std::string secret;
  std::vector<std::string> lines;
};

// Plays `script` with player 1's pushes on the on-screen stick and player 2's on their arrow keys.
DanceRun Play(const std::string& script, const std::string& p1, const std::string& p2) {
  InProcessGame game("ZoScenePlayScript", script, {Fixtures()}, 1);
  EXPECT_TRUE(game.Ok());
  DanceRun run;
  const char* held = nullptr;
  for (int f = 0; f < FRAME_LIMIT; ++f) {
    const bool running = game.Frame([&] {
      Q_InGamebtnController::Q_Input = Stick(PushAt(p1, f));
      const char* key = ArrowKey(PushAt(p2, f));
      if (held && held != key) eng::Input::KeyUp(eng::Input::KeyFromName(held));
      if (key && key != held) eng::Input::KeyDown(eng::Input::KeyFromName(key));
      held = key;
    });
    for (const std::string& l : game.NewLogLines()) run.lines.push_back(l);
    if (!running) break;
  }
  if (held) eng::Input::KeyUp(eng::Input::KeyFromName(held));
  for (const std::string& l : run.lines)
    if (DanceLine(l)) run.trace += (run.trace.empty() ? "" : " ") + l.substr(2);
  run.result = LastValue(run.lines, "result");
  run.secret = LastValue(run.lines, "secret");
  return run;
}

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string CCW = "path1 komanechi path2 counterclockwise:";
// Eight stops on the pose facing us without ever coming back to facing 0.
const std::string EIGHT_POSES = "RD" + Times("LDRD", 3) + "LD";
const std::string SEVEN_POSES = "RD" + Times("LDRD", 3);

const char* const ANY = "*";  // a trace not compared

struct SoloCase {
  const char* name;
  std::string pushes;
  std::string trace;
  const char* result;
  const char* secret;
};
void PrintTo(const SoloCase& c, std::ostream* os) { *os << c.name; }

class ZoDanceGameSolo : public ::testing::TestWithParam<SoloCase> {};

TEST_P(ZoDanceGameSolo, PushesGiveCirclesAndOutcome) {
  const SoloCase& c = GetParam();
  const DanceRun run = Play("dance_solo", c.pushes, "");
  if (c.trace != ANY) {
    EXPECT_EQ(run.trace, c.trace);
  }
  EXPECT_EQ(run.result, c.result) << run.trace;
  EXPECT_EQ(run.secret, c.secret) << run.trace;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ZoDanceGameSolo,
    ::testing::Values(
        // Up-left-down-right three times is the dance; the mirror image three times (or more) is result 2.
        SoloCase{"ThreeCounterclockwise", Times("LDRU", 3), ANY, "1", "0"},
        SoloCase{"ThreeClockwise", Times("RDLU", 3),
                 "path2 komanechi path1 clockwise:1 path2 komanechi path1 clockwise:2 "
                 "path2 komanechi path1 clockwise:3",
                 "2", "0"},
        SoloCase{"FourClockwise", Times("RDLU", 4), ANY, "2", "0"},
        // Neither: the script's result stays as it was.
        SoloCase{"OneClockwiseAmongThreeCounterclockwise", "RDLU" + Times("LDRU", 3), ANY, "0", "0"},
        SoloCase{"TwoClockwise", Times("RDLU", 2), ANY, "0", "0"},
        SoloCase{"FourCounterclockwise", Times("LDRU", 4), ANY, "0", "0"},
        SoloCase{"NoPush", "", "", "0", "0"},
        // A push straight away from the facing turns nothing: down and up at facing 0, right at facing 2.
        SoloCase{"OppositeDirectionsTurnNothing", "DULR", "path1", "0", "0"},
        SoloCase{"DiagonalTurnsNothing", "/", "", "0", "0"},
        // Back and forth at one side records its marker once; three markers, or one, close without a circle.
        SoloCase{"BackAndForthRecordsTheMarkerOnce", "LDLDRU", "path1 komanechi komanechi path2 counterclockwise:1",
                 "0", "0"},
        SoloCase{"ThreeMarkersCountNothing", "LDRDLU" + Times("LDRU", 3),
                 "path1 komanechi path2 komanechi path1 path1 komanechi path2 counterclockwise:1 path1 komanechi "
                 "path2 counterclockwise:2 path1 komanechi path2 counterclockwise:3",
                 "1", "0"},
        SoloCase{"OneMarkerBackToZeroCountsNothing", "LU" + Times("LDRU", 3),
                 "path1 " + CCW + "1 " + CCW + "2 " + CCW + "3", "1", "0"},
        // The pose: more than seven stops on facing 4, ending on it; a closed path takes one back.
        SoloCase{"EightPosesEndingOnThePose", EIGHT_POSES, ANY, "0", "1"},
        SoloCase{"SevenPoses", SEVEN_POSES, ANY, "0", "0"},
        SoloCase{"EightPosesEndingAway", EIGHT_POSES + "R", ANY, "0", "0"},
        SoloCase{"ClosedPathTakesAPoseBack", "LDLU" + SEVEN_POSES, ANY, "0", "0"},
        SoloCase{"DanceThenPoses", Times("LDRU", 3) + EIGHT_POSES, ANY, "1", "1"}),
    [](const ::testing::TestParamInfo<SoloCase>& info) { return std::string(info.param.name); });

struct PairCase {
  const char* name;
  std::string p1;  // the on-screen stick
  std::string p2;  // player 2's arrow keys; until the first one both dancers follow the stick
  const char* result;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ZoDanceGameFutariPair : public ::testing::TestWithParam<PairCase> {};

TEST_P(ZoDanceGameFutariPair, BothMustDanceThreeCounterclockwise) {
  const PairCase& c = GetParam();
  const DanceRun run = Play("dance_pair", c.p1, c.p2);
  EXPECT_EQ(run.result, c.result) << run.trace;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ZoDanceGameFutariPair,
    ::testing::Values(PairCase{"BothOnTheirOwnKeys", Times("LDRU", 3), Times("LDRU", 3), "1"},
                      PairCase{"PlayerTwoSharesTheStick", Times("LDRU", 3), "", "1"},
                      PairCase{"PlayerTwoStandsOnTheirOwnKeys", Times("LDRU", 3), "U", "2"},
                      PairCase{"PlayerOneStandsWhilePlayerTwoDances", "", Times("LDRU", 3), "2"},
                      // One clockwise circle fails the pair, where the solo stage leaves the result alone.
                      PairCase{"PlayerTwoOneClockwise", Times("LDRU", 3), "RDLU" + Times("LDRU", 3), "2"},
                      PairCase{"PlayerTwoThreeClockwise", Times("LDRU", 3), Times("RDLU", 3), "2"}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST(ZoDanceGameFutariTest, MissingDancerLogsOnceAndThePairStaysStill) {
  const DanceRun run = Play("dance_pair_missing", Times("LDRU", 3), "");
  int errors = 0;
  for (const std::string& l : run.lines)
    if (l.rfind("E ", 0) == 0) {
      ++errors;
      EXPECT_EQ(l, "E dance: no dancer sprite 'vore2' beside 'stage'; the pair stays still");
    }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(run.trace, "");
  EXPECT_EQ(run.result, "2");
}

// The background dancer's facings as shown: frame index and whether it is mirrored, at each change.
TEST(ZoDanceHitoTest, TurnsThreeTimesThenOneStepPerLaterCall) {
  InProcessGame game("ZoScenePlayScript", "dance_hito", {Fixtures()}, 1);
  ASSERT_TRUE(game.Ok());
  std::string shown, last;
  for (int f = 0; f < FRAME_LIMIT && game.Frame([] {}); ++f) {
    eng::Object* hito = eng::World::Get().Find("hito");
    SpriteTexAnim* sprite = hito ? hito->GetComponent<SpriteTexAnim>() : nullptr;
    if (!sprite) continue;
    const std::string now = std::to_string(sprite->FrameIndex) + (hito->LocalScale().x < 0 ? "-" : "+");
    if (now != last) shown += (shown.empty() ? "" : " ") + now;
    last = now;
  }
  const std::string turn = " 1+ 2+ 3+ 4+ 3- 2- 1- 0+";
  EXPECT_EQ(shown, "0+" + turn + turn + turn + " 1+");
}

// The solo stage's third ending: neither three turns left nor three the other way leaves "result" 0.
class ZoDanceGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoDanceGameReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Stage, ZoDanceGameReplay,
                         ::testing::Values(ReplayCase{"MixedTurnsLeaveResult", "0022", "ZoDanceGame_untouched.txt",
                                                      "0", "0"},
                                           ReplayCase{"NoTurn", "0022", "", "0", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
