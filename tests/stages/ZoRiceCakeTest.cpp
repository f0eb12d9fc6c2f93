// The rice-cake pounding stages played in the game binary: every outcome of the solo, pair and mallet-man
// scripts reached by a replay.
#include "tests/stages/StageReplay.h"

namespace {

using stagetest::ReplayCase;

class ZoRiceCakeReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoRiceCakeReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const stagetest::Outcome out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoRiceCakeReplay,
    ::testing::Values(
        // Solo: on the red bubble, before it (the old man's hands), after it (the young man's mallet),
        // never, and the hidden sit-down.
        ReplayCase{"SoloOnTheBeat", "0024", "ricecake_beat.txt", "1", "0"},
        ReplayCase{"SoloEarlyHitsLeftPartner", "0024", "ricecake_early.txt", "2", "63"},
        ReplayCase{"SoloLateHitsRightPartner", "0024", "ricecake_late.txt", "2", "64"},
        ReplayCase{"SoloNeverJoins", "0024", "", "0", "0"},
        ReplayCase{"SoloSitsDownSecret", "0024", "ricecake_sit.txt", "0", "1"},
        // Pair: five strike-then-knead rounds succeed, two do not.
        ReplayCase{"PairFiveRounds", "0070", "ricecake_pair_five.txt", "1", "0"},
        ReplayCase{"PairTwoRounds", "0070", "ricecake_pair_two.txt", "2", "0"},
        ReplayCase{"PairIdle", "0070", "", "2", "0"},
        // Mallet man: five strokes succeed, two do not.
        ReplayCase{"MalletManFiveStrokes", "0076", "malletman_five.txt", "1", "0"},
        ReplayCase{"MalletManTwoStrokes", "0076", "malletman_two.txt", "2", "0"}),
    stagetest::CaseName);

}  // namespace
