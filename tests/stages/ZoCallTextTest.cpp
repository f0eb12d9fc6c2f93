// Call and response: the call text object's answers and score driven through its hooks, and the stage 0042
// played with replays for the scores the catalogue replays do not reach.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/stages/StageObjects.h"
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::StageObjects;

struct CallCase {
  const char* name;
  std::vector<int> yeah;        // "yeah" before each judge of lines 1101 (E), 1102 (N), 1103 (Y)
  std::vector<float> score;     // "score" after each judge
  float yeahCount;              // after the third judge
};

class ZoCallTextScore : public ::testing::TestWithParam<CallCase> {};

// The statement comes first, so the first judge has no question yet: the score is 0, never a NaN.
TEST_P(ZoCallTextScore, RatioOfRightAnswers) {
  const CallCase& c = GetParam();
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  const char* shown[] = {"那我们来唱下一首。", "已经累了吗？", "还能再嗨一点吗？"};
  const char* letters[] = {"I answer is :E", "I answer is :N", "I answer is :Y"};
  for (size_t i = 0; i < 3; ++i) {
    StageObjects::Call("call", "OnUpdateText");
    EXPECT_EQ(StageObjects::Shown("call"), shown[i]) << "the answer letter is not shown";
    EXPECT_EQ(StageObjects::Logged(letters[i]), 1);
    StageObjects::SetVar("yeah", static_cast<float>(c.yeah[i]));
    StageObjects::Call("call", "OnJudgeAndNext");
    const float score = StageObjects::Var("score");
    EXPECT_FALSE(std::isnan(score));
    EXPECT_FLOAT_EQ(score, c.score[i]) << "after line " << i;
    EXPECT_EQ(StageObjects::Var("yeah"), 0) << "the answer is taken back after each judge";
  }
  EXPECT_EQ(StageObjects::Var("yeahCount"), c.yeahCount);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ZoCallTextScore,
    ::testing::Values(
        CallCase{"RightAnswers", {1, 0, 1}, {0, 1, 1}, 2},       // a yes on the statement is counted, not judged
        CallCase{"SilentThroughout", {0, 0, 0}, {0, 1, 0}, 0},   // the no is right, the yes question missed
        CallCase{"YesToEverything", {1, 1, 1}, {0, -1, 0}, 3},
        CallCase{"AllWrong", {0, 1, 0}, {0, -1, -1}, 1},
        CallCase{"IntegerPartCounts", {0, 0, 1}, {0, 1, 1}, 1}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST(ZoCallText, AYeahOfOnePointSevenIsAYes) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  StageObjects::Call("call", "OnUpdateText");
  StageObjects::Call("call", "OnJudgeAndNext");
  StageObjects::Call("call", "OnUpdateText");
  StageObjects::SetVar("yeah", 1.7f);
  StageObjects::Call("call", "OnJudgeAndNext");
  EXPECT_FLOAT_EQ(StageObjects::Var("score"), -1);  // a yes to the no question
  EXPECT_EQ(StageObjects::Var("yeahCount"), 1);
}

// More lines per group than the range holds: no whole group, so the group is 0 and the first line the
// range's lower bound.
TEST(ZoCallText, EmptyGroupRangeStartsAtTheLowerBound) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  StageObjects::Call("callEmptyRange", "OnUpdateText");
  EXPECT_EQ(StageObjects::Shown("callEmptyRange"), "想回家了吗？");
}

// The group comes from the engine's seeded generator: the same seed, the same group; other seeds, others.
TEST(ZoCallText, GroupFollowsTheSeed) {
  auto firstLine = [](uint64_t seed) {
    StageObjects stage("calls", "calls", seed);
    EXPECT_TRUE(stage.Ok());
    StageObjects::Call("callStage", "OnUpdateText");
    return StageObjects::Shown("callStage");
  };
  std::set<std::string> groups;
  for (uint64_t seed = 1; seed <= 6; ++seed) groups.insert(firstLine(seed));
  EXPECT_GT(groups.size(), 1u);
  EXPECT_EQ(firstLine(3), firstLine(3));
}

// A missing text or label is logged once; the hooks go on without them.
TEST(ZoCallText, MissingTextOrLabelIsLoggedOnce) {
  StageObjects stage("calls", "calls");
  ASSERT_TRUE(stage.Ok());
  for (int i = 0; i < 3; ++i) {
    StageObjects::Call("callNoText", "OnUpdateText");
    StageObjects::Call("callNoText", "OnJudgeAndNext");
    StageObjects::Call("callNoSprite", "OnUpdateText");
    StageObjects::Call("callNoSprite", "OnJudgeAndNext");
  }
  EXPECT_EQ(StageObjects::Logged("E ZoCallText: no text 9990 on 'callNoText'"), 1);
  EXPECT_EQ(StageObjects::Logged("E ZoCallText: no RandomTextSprite on 'callNoSprite'"), 1);
  EXPECT_EQ(StageObjects::Shown("callNoText"), "");
}

class ZoCallTextReplay : public ::testing::TestWithParam<stagetest::ReplayCase> {};

TEST_P(ZoCallTextReplay, Outcome) {
  const stagetest::ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoCallTextReplay,
    ::testing::Values(
        // Score 0: silent at the question that wants yes; score -1: a yes only where a no was wanted.
        stagetest::ReplayCase{"SilentMissesTheYes", "0042", "", "2", "0"},
        stagetest::ReplayCase{"EveryAnswerWrong", "0042", "ZoCallText_all_wrong.txt", "2", "0"},
        // Right answers but a yes too many at the singer's bow is the secret, never at a line.
        stagetest::ReplayCase{"HeadShakesOnly", "0042", "ZoCallText_shakes_only.txt", "2", "0"}),
    stagetest::CaseName);

}  // namespace
