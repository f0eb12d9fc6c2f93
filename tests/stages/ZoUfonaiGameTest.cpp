// The yes/no class: the outcomes of stage 0041's replays, the answers judged per line ("result" 1, 2 or as
// the script had it, "secret" for always yes), the hidden last code point stripped in glyph text and in a
// text mesh, lines with no text, and missing objects.
#include <string>
#include <vector>

#include "presentation/GlyphUtf8.h"
#include "tests/stages/SpeechStage.h"
#include "tests/stages/StageReplay.h"

namespace {

using Language = ZoLocalization::Language;
using speechtest::Overlay;
using stagetest::ReplayCase;

class ZoUfonaiGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoUfonaiGameReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ZoUfonaiGameReplay,
                         ::testing::Values(ReplayCase{"EveryAnswerWrong", "0041", "ZoUfonaiGame_allwrong.txt", "2", "0"},
                                           ReplayCase{"NoHandAtAll", "0041", "", "2", "0"}),
                         stagetest::CaseName);

// Half a second a line, a code point a frame.
nlohmann::json Fast(int textIdBase, int textCount) {
  return {{"TextIdBase", textIdBase}, {"TextCount", textCount}, {"SpeakTimespan", 1.0},
          {"SilentTimespan", 0.1}, {"CharTimespan", 0.016}, {"CharTimespanHorizontalLanguage", 0.016}};
}

const speechtest::Texts QUESTIONS = {
    {9910, {"お昼、食べた？Y", "Had lunch?Y", "吃過午飯了嗎？Y", "吃过午饭了吗？Y", "점심 먹었어요?Y"}},
    {9911, {"月から来た？N", "From the Moon?N", "從月球來的？N", "从月球来的？N", "달에서 왔어요?N"}},
    {9912, {"ようこそ。E", "Welcome.E", "歡迎。E", "欢迎。E", "환영해요.E"}},
    {9913, {"また来る？Y", "Coming again?Y", "還會再來嗎？Y", "还会再来吗？Y", "또 올 거예요?Y"}},
};

// Sets "yeah" when each line begins ("answer is :" is logged then): answers[k] for the k-th line, none
// past the end (the class never resets it).
struct Answerer {
  std::vector<int> answers;
  size_t line = 0;
  bool operator()(int, const std::vector<std::string>& log) {
    for (const std::string& l : log)
      if (l.rfind("I answer is :", 0) == 0 && line < answers.size())
        if (ZoCommandManager* m = speechtest::Manager()) m->SetVariable("yeah", static_cast<float>(answers[line++]));
    return false;
  }
};

struct JudgeCase {
  const char* name;
  int textIdBase, textCount;
  std::vector<int> answers;
  const char* result;  // the fixture script leaves 0
  const char* secret;
};

class UfonaiJudging : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(UfonaiJudging, AnswersGiveResultAndSecret) {
  const JudgeCase& c = GetParam();
  Overlay overlay("ZoUfonaiGame", Fast(c.textIdBase, c.textCount), QUESTIONS);
  const auto run = speechtest::Play("fx_ufonai", overlay, Language::Chinese_Simplified, Answerer{c.answers});
  EXPECT_EQ(run.result, c.result);
  EXPECT_EQ(run.secret, c.secret);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UfonaiJudging,
    ::testing::Values(JudgeCase{"AllRight", 9910, 4, {1, 0, 0, 1}, "1", "0"},
                      JudgeCase{"AllWrong", 9910, 4, {0, 1, 1, 0}, "2", "0"},
                      JudgeCase{"MixedLeavesTheScriptsResult", 9910, 4, {1, 1, 0, 0}, "0", "0"},
                      // Always yes: wrong about the Moon, so the result is the script's.
                      JudgeCase{"AlwaysYes", 9910, 4, {1, 1, 1, 1}, "0", "1"},
                      // Said once, kept: the class does not reset "yeah" between lines.
                      JudgeCase{"YeahKeptAcrossLines", 9910, 2, {1}, "0", "1"},
                      // A yes on a line that asks nothing is not counted.
                      JudgeCase{"NoQuestionNotJudged", 9912, 2, {1, 1}, "1", "1"},
                      JudgeCase{"OnlyNoQuestionsSetsBoth", 9912, 1, {0}, "1", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TrimCase {
  const char* name;
  Language language;
  std::string line;     // the text of the line in that language
  std::string shown;    // what the box shows once it is typed
  std::string letter;   // the stripped last code point
};

class UfonaiTrimming : public ::testing::TestWithParam<TrimCase> {};

TEST_P(UfonaiTrimming, LastCodePointIsTheHiddenAnswer) {
  const TrimCase& c = GetParam();
  const std::string& l = c.line;
  Overlay overlay("ZoUfonaiGame", Fast(9920, 1), {{9920, {l, l, l, l, l}}});
  std::string longest;
  const auto run = speechtest::Play("fx_ufonai", overlay, c.language, [&](int, const std::vector<std::string>&) {
    std::string now = speechtest::Shown();
    for (size_t at; (at = now.find(" \n")) != std::string::npos;) now.erase(at + 1, 1);  // the fill's row breaks
    if (now.size() > longest.size()) longest = now;
    return false;
  });
  EXPECT_EQ(longest, c.shown);
  EXPECT_TRUE(run.Logged("I answer is :" + c.letter));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UfonaiTrimming,
    ::testing::Values(TrimCase{"GlyphTextLetter", Language::Chinese_Simplified, "有人从月球来吗？N", "有人从月球来吗？", "N"},
                      TrimCase{"GlyphTextMultibyteLast", Language::Chinese_Simplified, "没有答案字母。", "没有答案字母", "。"},
                      TrimCase{"TextMeshLetter", Language::English, "Anyone from the Moon — or from the café next door?N",
                               "Anyone from the Moon — or from the café next door?", "N"},
                      TrimCase{"TextMeshMultibyteLast", Language::English, "No letter at the end… ✓",
                               "No letter at the end… ", "✓"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EmptyCase {
  const char* name;
  std::array<std::string, 5> text;
};

class UfonaiNoText : public ::testing::TestWithParam<EmptyCase> {};

// A line with no text has no last letter: it asks nothing, with a warning, and the next line still plays.
TEST_P(UfonaiNoText, AsksNothingWithAWarning) {
  speechtest::Texts texts = QUESTIONS;
  texts[9912] = GetParam().text;
  Overlay overlay("ZoUfonaiGame", Fast(9912, 2), texts);
  const auto run = speechtest::Play("fx_ufonai", overlay, Language::Chinese_Simplified, Answerer{{1, 0}});
  EXPECT_EQ(run.Count("W ufonai: no text 9912; the line asks nothing"), 1);
  EXPECT_EQ(run.Count("I answer is :E"), 1);
  EXPECT_TRUE(run.Logged("I ufonai: 1 questions, score -1, 0 yes"));
  EXPECT_EQ(run.result, "2");
}

INSTANTIATE_TEST_SUITE_P(Texts, UfonaiNoText,
                         ::testing::Values(EmptyCase{"Missing", speechtest::REMOVED}, EmptyCase{"Empty", {"", "", "", "", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoUfonaiGame, MissingObjectsAreLoggedOnceAndTheQuestionsStillEnd) {
  Overlay overlay("ZoUfonaiGame", Fast(9910, 2), QUESTIONS);
  const auto run = speechtest::Play("fx_ufonai_bare", overlay, Language::English,
                                    [](int, const std::vector<std::string>&) { return false; });
  EXPECT_EQ(run.Count("E ufonai: no text 'speaker'"), 1);
  EXPECT_EQ(run.Count("E ufonai: no text 'message'"), 1);
  EXPECT_EQ(run.Count("E ufonai: no sprite 'rect'"), 1);
  EXPECT_TRUE(run.Logged("I ufonai: 2 questions, score 0, 0 yes"));
}

}  // namespace
