// The roll call in-process on a fixture whose pictures, names and call box are small sprites; the players'
// hooks are called as the script's conditions would, at moments found by watching the names.
#include <map>

#include "core/ZoAudioManager.h"
#include "tests/stages/PairKeysStage.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

// A moment of the roll: the first frame of a phase, plus frames.
enum class Phase { During6, Open7, Closed7, Open10, Closed10 };
struct Answer {
  Phase phase;
  int offset;
  int player;
};
struct AnswerCase {
  const char* name;
  std::vector<Answer> answers;
  float result;
};

class ZoAnimalClassTest : public PairKeysStage {
 protected:
  // Plays the whole roll, calling the hooks at their moments, then OnFinish; returns "result".
  float Roll(const std::vector<Answer>& answers) {
    std::map<Phase, int> start;
    auto mark = [&](Phase p, bool now, int frame) {
      if (now && !start.count(p)) start[p] = frame;
    };
    for (int f = 0; f < 2400; ++f) {
      Frame();
      mark(Phase::During6, Shown("callname6"), f);
      mark(Phase::Open7, Shown("callname7"), f);
      mark(Phase::Closed7, start.count(Phase::Open7) && !Find("callname7"), f);
      mark(Phase::Open10, Shown("callname10"), f);
      mark(Phase::Closed10, start.count(Phase::Open10) && !Find("callname10"), f);
      for (const Answer& a : answers)
        if (start.count(a.phase) && start[a.phase] + a.offset == f)
          Call("roll", a.player == 1 ? "VoreResponse" : "Vore2Response");
    }
    EXPECT_EQ(start.size(), 5u);
    Call("roll", "OnFinish");
    return Var("result");
  }
};

class ZoAnimalClassAnswers : public ZoAnimalClassTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ZoAnimalClassAnswers, ResultOfTheRoll) {
  Play("roll", "callname1");
  EXPECT_EQ(Roll(GetParam().answers), GetParam().result);
}

// A window lasts from the player's name appearing to the end of its answer time, 150 frames.
INSTANTIATE_TEST_SUITE_P(
    Roll, ZoAnimalClassAnswers,
    ::testing::Values(
        AnswerCase{"BothInTurn", {{Phase::Open7, 0, 1}, {Phase::Open10, 0, 2}}, 1},
        AnswerCase{"BothOnTheLastFrameOfTheirWindows", {{Phase::Open7, 149, 1}, {Phase::Open10, 149, 2}}, 1},
        AnswerCase{"TwiceInTurnStillSucceeds", {{Phase::Open7, 0, 1}, {Phase::Open7, 60, 1}, {Phase::Open10, 5, 2}}, 1},
        AnswerCase{"Player1EarlyThenInTurn", {{Phase::During6, 30, 1}, {Phase::Open7, 10, 1}, {Phase::Open10, 0, 2}}, 2},
        AnswerCase{"Player1JustAfterTheirName", {{Phase::Closed7, 0, 1}, {Phase::Open10, 0, 2}}, 2},
        AnswerCase{"Player2OnPlayer1sName", {{Phase::Open7, 0, 1}, {Phase::Open7, 5, 2}, {Phase::Open10, 0, 2}}, 2},
        AnswerCase{"Player2InTurnThenAfter", {{Phase::Open7, 0, 1}, {Phase::Open10, 0, 2}, {Phase::Closed10, 20, 2}}, 2},
        AnswerCase{"OnlyPlayer1", {{Phase::Open7, 0, 1}}, 2},
        AnswerCase{"NobodyAnswers", {}, 2}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// One name at a time with the call box; each pupil answers in its turn, its answer cleared before the next
// name; the elephant is never called; the answer channel is stopped at each new name.
TEST_F(ZoAnimalClassTest, NamesComeOneByOneAndEachPupilAnswersInTurn) {
  Play("roll", "callname1");
  const std::vector<std::string> names = {"callname1", "callname2", "callname3", "callname4", "callname5",
                                          "callname6", "callname7", "callname8", "callname9", "callname10"};
  std::map<std::string, int> firstShown;
  bool koalaAnswered = false;
  int hi1Turns = 0;
  bool hi1Was = false;
  for (int f = 0; f < 2400; ++f) {
    Frame();
    int up = 0;
    for (const std::string& n : names) {
      if (!Shown(n)) continue;
      ++up;
      firstShown.emplace(n, f);
    }
    ASSERT_LE(up, 1) << f;
    EXPECT_EQ(Shown("callframe"), up == 1) << f;
    if (Shown("koala3")) {
      koalaAnswered = true;
      EXPECT_TRUE(Shown("koala4"));
      EXPECT_FALSE(Shown("koala2"));
      EXPECT_TRUE(Shown("callname2")) << "the koala answers its own name";
    }
    if (Shown("hi1") && !hi1Was) ++hi1Turns;
    hi1Was = Shown("hi1");
    EXPECT_FALSE(Shown("elephant3") || Shown("elephant4")) << f;
    if (firstShown.count("callname3") && firstShown["callname3"] == f) {
      const ZoAudioElement* channel = ZoAudioManager::Instance()->AudioElement(0);
      EXPECT_EQ(channel->PlayingAudio().value_or("none"), "") << "stopped at the next name";
    }
  }
  ASSERT_EQ(firstShown.size(), names.size());
  for (size_t i = 1; i < names.size(); ++i)
    EXPECT_EQ(firstShown[names[i]] - firstShown[names[i - 1]], 201) << names[i];  // 3.33 s a name
  EXPECT_TRUE(koalaAnswered);
  EXPECT_EQ(Find("koala3"), nullptr);
  EXPECT_EQ(Find("koala4"), nullptr);
  EXPECT_TRUE(Shown("koala1") && Shown("koala2"));
  EXPECT_EQ(hi1Turns, 2);  // names 1 and 8
  EXPECT_TRUE(Find("elephant3") && Find("elephant4"));
}

// Missing pictures, a missing name and a missing call box: each named once, the roll goes on around them.
TEST_F(ZoAnimalClassTest, MissingSiblingsAreNamedOnceAndSkipped) {
  Play("roll_gaps", "callname1");
  EXPECT_EQ(Roll({{Phase::Open7, 0, 1}, {Phase::Open10, 0, 2}}), 1);
  for (const char* n : {"koala3", "callname3", "hi2", "callframe"})
    EXPECT_EQ(CountStartingWith(std::string("E roll call: no sibling '") + n + "'"), 1) << n;
}

// The classroom stage (0210) beyond its catalogue replays.
class ZoAnimalClassReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoAnimalClassReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoAnimalClassReplay,
    ::testing::Values(ReplayCase{"Player1EarlyThenInTurn", "0210", "ZoAnimalClass_early.txt", "2", "0"},
                      ReplayCase{"Player2AgainAfterTheirName", "0210", "ZoAnimalClass_again.txt", "2", "0"},
                      ReplayCase{"OnlyPlayer2Answers", "0210", "ZoAnimalClass_player2_only.txt", "2", "0"},
                      ReplayCase{"NobodyAnswers", "0210", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
