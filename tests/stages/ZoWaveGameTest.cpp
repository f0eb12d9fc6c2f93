// The solo stadium wave played through its script: catching, missing and showing off.
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

class ZoWaveGameTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoWaveGameTest, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoWaveGameTest,
    ::testing::Values(ReplayCase{"ThreeWavesCaught", "0006", "ZoWaveGame_success.txt", "1", "0"},
                      ReplayCase{"NoInput", "0006", "", "0", "0"},
                      // Two early raises: the penalties make every later wave count as missed.
                      ReplayCase{"PenaltiesLoseEveryWave", "0006", "ZoWaveGame_failure.txt", "0", "0"},
                      // Five raises at the ends of the row set the secret although the stage fails.
                      ReplayCase{"ShowOffAtTheEnds", "0006", "ZoWaveGame_secret.txt", "0", "1"}),
    stagetest::CaseName);
}  // namespace
