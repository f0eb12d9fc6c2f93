// The batting stage played through its script: where in the flight the swing falls decides the outcome.
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

class ZoBaseballGameTest : public ::testing::TestWithParam<ReplayCase> {};

// Each case runs the game binary as its own process with a fixed seed, so the swing's timing comes
// from the replay alone.
TEST_P(ZoBaseballGameTest, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  // A run that ends without its result line leaves an empty string, which fails even against "0";
  // the log then shows why.
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Hit and HomeRun both give result 1, and the secret tells them apart; NoSwing's empty replay
// leaves out --input.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoBaseballGameTest,
    ::testing::Values(ReplayCase{"EarlySwingStrike", "0009", "ZoBaseballGame_strike.txt", "0", "0"},
                      ReplayCase{"EdgeOfHittingPartFoul", "0009", "ZoBaseballGame_foul.txt", "0", "0"},
                      ReplayCase{"Hit", "0009", "ZoBaseballGame_hit.txt", "1", "0"},
                      ReplayCase{"HomeRun", "0009", "ZoBaseballGame_homerun.txt", "1", "1"},
                      ReplayCase{"LateSwing", "0009", "ZoBaseballGame_late.txt", "0", "0"},
                      ReplayCase{"NoSwing", "0009", "", "0", "0"}),
    stagetest::CaseName);
}  // namespace
