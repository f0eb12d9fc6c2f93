// Extra play on the built game, entered from the extra menu: a new best stored at its offset in
// "record.save", an equal score that is not one, and the rope stage's endless levels.
#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

constexpr size_t ROPE_BEST_OFFSET = 56;  // ExtraScores[1]: int32, little-endian
constexpr size_t RECORD_SIZE = 67;

// The extra menu has faded in at MENU_IN: A shows the rope stage's preview and best, Space on the shown
// entry starts it. Space then held from JUMP_FROM: the jumps keep clearing the rope.
constexpr int MENU_IN = 120;
constexpr int JUMP_FROM = 300;

std::string StartRope() { return At(MENU_IN, "tap MenuA") + At(MENU_IN + 10, "tap MenuSpace"); }

int32_t ReadInt32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

using ZoSceneGameExtraTest = SceneReplayTest;

TEST_F(ZoSceneGameExtraTest, NewBestIsStoredAtItsOffsetAndTheSameScoreAgainIsNot) {
  const std::string options = "--seed 1 --start-scene ZoSceneExtraMenu";
  const std::string replay = StartRope() + At(JUMP_FROM, "press Space") + At(1500, "release Space");
  Result first = Run(replay, 2600, "2450", options);
  ASSERT_EQ(first.status, 0) << first.log;
  // Two previews (wave on entering, then rope), then the play itself, in endless mode.
  EXPECT_EQ(CountLines(first.log, "I ScriptBegin"), 3) << first.log;
  EXPECT_NE(first.log.find("I nawa time : "), std::string::npos) << first.log;
  const size_t end = first.log.find("I ScriptResult = ");
  ASSERT_NE(end, std::string::npos) << first.log;
  const int score = std::stoi(first.log.substr(end + 17));
  ASSERT_GT(score, 0) << first.log;
  EXPECT_EQ(CountLines(first.log, "I new record! : " + std::to_string(score)), 1) << first.log;
  EXPECT_EQ(CountLines(first.log, "I Record Data Saved."), 2) << first.log;  // the first start's and the best's
  EXPECT_NE(first.log.find("I get text:刷新纪录！"), std::string::npos) << first.log;  // text 20056
  ExpectLooksLike(2450, "extra_new_record");  // the message in red, the score with its unit beside it
  std::vector<uint8_t> record = Bytes(Data() / "record.save");
  ASSERT_EQ(record.size(), RECORD_SIZE);
  EXPECT_EQ(ReadInt32(record, 52), 0);
  EXPECT_EQ(ReadInt32(record, ROPE_BEST_OFFSET), score);
  EXPECT_EQ(ReadInt32(record, 60), 0);

  // The same play again: equal to the best, so nothing is saved and the card says "well played".
  Result second = Run(replay, 2600, "", options);
  ASSERT_EQ(second.status, 0) << second.log;
  EXPECT_EQ(CountLines(second.log, "I ScriptResult = " + std::to_string(score)), 1) << second.log;
  EXPECT_EQ(second.log.find("I new record!"), std::string::npos) << second.log;
  EXPECT_EQ(CountLines(second.log, "I Record Data Saved."), 0) << second.log;
  EXPECT_NE(second.log.find("I get text:挑战结束！"), std::string::npos) << second.log;  // text 20055
  EXPECT_EQ(Bytes(Data() / "record.save"), record);
}

TEST_F(ZoSceneGameExtraTest, QuitFromThePauseDialogStoresNoScore) {
  const std::string replay =
      StartRope() + At(JUMP_FROM, "press Space") + At(900, "tap Esc") + At(960, "tap MenuSpace");
  Result r = Run(replay, 1300, "975", "--seed 1 --start-scene ZoSceneExtraMenu");
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I dialog"), 1) << r.log;
  // Leaving after Yes: the rope stands still under the fade-out, and the menu buttons stay, not the pad.
  ExpectLooksLike(975, "extra_pause_yes_fade_out");
  EXPECT_EQ(r.log.find("I new record!"), std::string::npos) << r.log;
  EXPECT_EQ(CountLines(r.log, "I Record Data Saved."), 1) << r.log;  // only the first start's
  // Back on the extra menu: its title again, and a fresh preview of the first entry.
  EXPECT_EQ(CountLines(r.log, "I get text:挑战模式"), 2) << r.log;
}

TEST_F(ZoSceneGameExtraTest, RopeReachesEveryEndlessLevel) {
  // Held Space clears every turn; the tempo levels of design parameters 1100 + 10 x level follow the score.
  const std::string replay = StartRope() + At(JUMP_FROM, "press Space");
  Result r = Run(replay, 8600, "", "--seed 1 --start-scene ZoSceneExtraMenu");
  ASSERT_EQ(r.status, 0) << r.log;
  for (int level = 0; level < 6; ++level)
    EXPECT_EQ(CountLines(r.log, "I update stage : " + std::to_string(level)), 1) << "level " << level;
  EXPECT_EQ(CountLines(r.log, "I update stage : 6"), 0);
}

}  // namespace
}  // namespace scenetest
