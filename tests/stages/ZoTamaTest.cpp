// The strawberry door played through its script: sets of A-then-D taps while W holds the door open.
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

// Each case plays one script with one recorded input and compares the outcome's result and secret
// as strings; the whole log is printed on a mismatch.
class ZoTamaTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTamaTest, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, ZoTamaTest,
    ::testing::Values(ReplayCase{"ThreeSets", "0031", "ZoTama_three_sets.txt", "1", "0"},
                      ReplayCase{"RepeatedPressesTwoSets", "0031", "ZoTama_repeats.txt", "2", "0"},
                      ReplayCase{"RepeatedPressesThreeSets", "0031", "ZoTama_repeats_more.txt", "1", "0"},
                      ReplayCase{"TapsWhileOpeningNotTaken", "0031", "ZoTama_early.txt", "2", "0"},
                      ReplayCase{"HeldThroughOpeningIsTaken", "0031", "ZoTama_held_through_opening.txt", "1", "0"},
                      ReplayCase{"HeldWhileClosedOnlyBumps", "0031", "ZoTama_closed_bumps.txt", "2", "0"},
                      ReplayCase{"ReleaseMidOpeningThenReopen", "0031", "ZoTama_reopen.txt", "1", "0"},
                      ReplayCase{"DesktopKeys", "0031", "ZoTama_keys.txt", "1", "0"},
                      ReplayCase{"NoInput", "0031", "", "2", "0"}),
    stagetest::CaseName);

// The door shut, a held button bumps in every update (the audio layer caps the knock's voices).
TEST(ZoTamaVoices, AHeldButtonKnocksInEveryUpdate) {
  const auto out = stagetest::PlayScript("0031", "ZoTama_closed_bumps.txt");
  size_t knocks = 0;
  // Searching again from one past the last match's start counts each occurrence once, and npos
  // ends the loop.
  for (size_t at = out.log.find("audio play one shot:cue_knock"); at != std::string::npos;
       at = out.log.find("audio play one shot:cue_knock", at + 1))
    ++knocks;
  // A knock only on the moment of pressing would stay far below this bound, so it tells a
  // per-update bump from a per-press one.
  EXPECT_GT(knocks, 250u);  // the rule is kept: one bump in each update of the hold
}

TEST(ZoTamaSiblings, MissingSiblingsAreNamedOnceAndTheClassIdles) {
  stagetest::InProcessGame game("ZoScenePlayScript", "tama_alone", {std::filesystem::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
  ASSERT_TRUE(game.Ok());
  // Both buttons are down on even frames and up on odd ones, giving 60 presses in 120 frames, so
  // an error logged per press or per update would show up repeatedly.
  for (int i = 0; i < 120; ++i)
    game.Frame([i] { Q_InGamebtnController::Q_IsW = Q_InGamebtnController::Q_IsA = i % 2 == 0; });
  // The flags are static and outlive this game, so they are cleared for later tests in the same
  // process.
  Q_InGamebtnController::Q_IsW = Q_InGamebtnController::Q_IsA = false;
  int errors = 0;
  for (const std::string& l : game.NewLogLines())
    if (l.rfind("E ", 0) == 0) {
      // The text check rejects any other error line, and the count after the loop rejects both a
      // repeat and a log with no error.
      ++errors;
      EXPECT_EQ(l, "E tama: 'game' has no sibling oh, ah, vore1, vore1left, vore1right, ichigo, ichigo2");
    }
  EXPECT_EQ(errors, 1);
}

}  // namespace
