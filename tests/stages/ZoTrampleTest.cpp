// The falling figure steered in-process on a fixture: "faller" from (10, 100), sinking one unit a second,
// player 1 on the on-screen pad, player 2 on the arrow keys.
#include "script/motion/ZoTranslater.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoTrampleTest : public PairStageFixture {
 protected:
  void Start() {
    Play("trample");
    Frames(5);
  }
  // x steps of the figure over `n` frames.
  std::vector<float> Steps(int n) {
    std::vector<float> dx;
    float x = X("faller");
    for (int i = 0; i < n; ++i) {
      Frame();
      dx.push_back(X("faller") - x);
      x = X("faller");
    }
    return dx;
  }
};

TEST_F(ZoTrampleTest, PushingAgainstEachOtherTakesTurnsPlayerTwoFirst) {
  Start();
  HoldP1(1);
  HoldP2(-1);
  const std::vector<float> dx = Steps(68);
  // 0.266 s of player 2 (16 updates), one update still, 0.266 s of player 1, one still...
  std::vector<float> want;
  for (float who : {-1.0f, 1.0f, -1.0f, 1.0f}) {
    want.insert(want.end(), 16, who);
    want.push_back(0);
  }
  EXPECT_EQ(dx, want);
}

struct PushCase {
  const char* name;
  float p1, p2;
  float step;  // per update
};

class ZoTramplePush : public ZoTrampleTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ZoTramplePush, PushesAddUp) {
  const PushCase& c = GetParam();
  Start();
  HoldP1(c.p1);
  HoldP2(c.p2);
  Frame();  // the key press lands
  EXPECT_EQ(Steps(10), std::vector<float>(10, c.step));
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, ZoTramplePush,
    ::testing::Values(PushCase{"BothRight", 1, 1, 2}, PushCase{"BothLeft", -1, -1, -2},
                      PushCase{"OnlyPlayerTwo", 0, -1, -1},
                      // Until player 2 presses a key of theirs, they read the shared pad too.
                      PushCase{"PlayerOneOnTheSharedPad", 1, 0, 2}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(ZoTrampleTest, StaysBetweenItsEnds) {
  Start();
  HoldP1(1);
  HoldP2(1);
  Frames(40);
  EXPECT_EQ(X("faller"), 60);
  HoldP1(-1);
  HoldP2(-1);
  Frames(60);
  EXPECT_EQ(X("faller"), -40);
}

struct LandCase {
  const char* name;
  float x, y;
  const char* onMan;  // the two log lines, "" when it did not land
  const char* onVore;
};

class ZoTrampleLand : public ZoTrampleTest, public ::testing::WithParamInterface<LandCase> {};

TEST_P(ZoTrampleLand, LandingOnSomeoneStopsTheFallAndFails) {
  const LandCase& c = GetParam();
  Start();
  Find("faller")->SetLocalPosition({c.x, c.y, 10});
  Frames(3);
  const bool landed = *c.onMan != 0;
  EXPECT_EQ(Var("result"), landed ? 2 : 0);
  EXPECT_EQ(Var("landed"), landed ? 1 : 0);  // the fixture's frame 500
  EXPECT_EQ(Find("faller")->GetComponent<ZoTranslater>() == nullptr, landed);
  if (landed) {
    const std::vector<std::string> want{std::string("I ") + c.onMan, std::string("I ") + c.onVore};
    EXPECT_NE(std::search(Log().begin(), Log().end(), want.begin(), want.end()), Log().end());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ZoTrampleLand,
    ::testing::Values(LandCase{"LeftEndOverTheMan", -40, 0, "true", "false"},
                      LandCase{"EdgeOfTheMan", 9, 0, "true", "false"}, LandCase{"GapLeft", 10, 0, "", ""},
                      LandCase{"GapRight", 15, 0, "", ""}, LandCase{"EdgeOfVore", 16, 0, "false", "true"},
                      LandCase{"RightEndOverVore", 60, 0, "false", "true"},
                      LandCase{"TopEdge", 30, 5, "false", "true"}, LandCase{"BottomEdge", -20, -30, "true", "false"},
                      LandCase{"Above", 30, 6, "", ""}, LandCase{"Below", -20, -31, "", ""}),
    [](const ::testing::TestParamInfo<LandCase>& info) { return std::string(info.param.name); });

struct ResultCase {
  const char* name;
  const char* text;
  float result;  // "result" was 7 before
  int errors;
};

class ZoTrampleResult : public ZoTrampleTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ZoTrampleResult, SetResultTakesADecimalInteger) {
  const ResultCase& c = GetParam();
  Start();
  Manager()->SetVariable("result", 7);
  Find("faller")->SendMessage("SetResult", c.text);
  Frame();
  EXPECT_EQ(Var("result"), c.result);
  EXPECT_EQ(CountStartingWith("E trample: SetResult needs a decimal integer"), c.errors);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ZoTrampleResult,
    ::testing::Values(ResultCase{"One", "1", 1, 0}, ResultCase{"Negative", "-3", -3, 0},
                      ResultCase{"Word", "abc", 7, 1}, ResultCase{"Fraction", "1.5", 7, 1},
                      ResultCase{"Empty", "", 7, 1}, ResultCase{"TrailingLetter", "2x", 7, 1},
                      ResultCase{"TooLarge", "99999999999", 7, 1}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// The diving stage (0204) beyond its catalogue replays. Pushing against each other through the fall moves
// him 16 units a turn, more than the gap: one of the heads is hit.
class ZoTrampleReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTrampleReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTrampleReplay,
    ::testing::Values(
        ReplayCase{"OnVore", "0204", "ZoTrample_onvore.txt", "2", "0"},
        ReplayCase{"PlayerTwoAloneOnTheArrows", "0204", "ZoTrample_player2.txt", "1", "0"},
        ReplayCase{"PushingAgainstEachOtherSweepsOverAHead", "0204", "ZoTrample_against.txt", "2", "0"},
        ReplayCase{"NoInputOnTheMan", "0204", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
