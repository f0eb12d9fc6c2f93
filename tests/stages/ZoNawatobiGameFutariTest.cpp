// The pair rope ("pr01"), played in-process: both players jump on the on-screen Space, player 2 also on
// Right Ctrl. The players hop at a chosen point of every downswing, timed from the "se_pitching" that
// ends each upswing.
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

constexpr int HALF_TURN = 54;  // frames: the template's 0.9 s

struct HopCase {
  const char* name;
  int offset;     // frames into each downswing
  bool space;     // the shared on-screen Space: both players
  bool p2Key;     // player 2's own key
  const char* result;
  const char* secret;
};

void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

class ZoNawatobiGameFutariTest : public ::testing::TestWithParam<HopCase> {};

TEST_P(ZoNawatobiGameFutariTest, HopsGiveOutcome) {
  const HopCase& c = GetParam();
  int downswing = -1000;
  auto [result, secret] = PlayPairScript(
      "pr01", "Right Ctrl", [&](int f, const WaveWatcher&, const std::vector<std::string>& lines) {
        for (const std::string& l : lines)
          if (l == "I audio play one shot:se_pitching") downswing = f;
        const bool hop = f + 1 == downswing + c.offset;
        Presses p;
        p.space = c.space && hop;
        p.p2Key = c.p2Key && hop;
        return p;
      });
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(secret, c.secret);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoNawatobiGameFutariTest,
    ::testing::Values(
        // Half-way down (t = 0.5): short hops only, the secret clear.
        HopCase{"BothHopHalfWay", HALF_TURN / 2, true, false, "1", "1"},
        // t = 0.7: still in the air at the bottom, but late: a plain clear.
        HopCase{"BothHopLate", HALF_TURN * 7 / 10, true, false, "1", "0"},
        // Player 2 on their own key as well: the same hops.
        HopCase{"PlayerTwoOnOwnKey", HALF_TURN / 2, true, true, "1", "1"},
        // Only player 2 hops; player 1 stands and is caught: the stage fails for the pair.
        HopCase{"OnlyPlayerTwoHops", HALF_TURN / 2, false, true, "2", "0"},
        HopCase{"NobodyHops", HALF_TURN / 2, false, false, "2", "0"}),
    [](const ::testing::TestParamInfo<HopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stagetest
