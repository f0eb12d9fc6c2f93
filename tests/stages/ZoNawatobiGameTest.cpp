// The solo rope stage played through its script: clears, short-hop clears and a catch.
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

class ZoNawatobiGameTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoNawatobiGameTest, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoNawatobiGameTest,
    ::testing::Values(ReplayCase{"FiveClearsEarlyHops", "0008", "ZoNawatobiGame_success.txt", "1", "0"},
                      ReplayCase{"FiveClearsShortHops", "0008", "ZoNawatobiGame_secret.txt", "1", "1"},
                      // Caught after two clears: the failure outcome 2, never the clear count 2 read as 1 or more.
                      ReplayCase{"CaughtAfterTwoClears", "0008", "ZoNawatobiGame_failure.txt", "2", "0"},
                      ReplayCase{"CaughtAtOnce", "0008", "", "2", "0"}),
    stagetest::CaseName);
}  // namespace
