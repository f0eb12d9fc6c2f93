// The endless menu and endless play on the built game, with the endless script "0010" played as its success
// replay: a new best saved at the record's first extra score (shared with the extra mode's stadium wave)
// and shown until a touch, the same score again, and the pause that holds until the dialog's answer.
#include <fstream>

#include "core/ZoSaveData.h"
#include "engine/Audio.h"
#include "scenes/ZoSceneEndless.h"
#include "scenes/ZoSceneGameExtra.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

constexpr size_t RECORD_SIZE = 67;
constexpr size_t ENDLESS_BEST_OFFSET = 52;  // ExtraScores[0], int32 little-endian: the stadium wave's best too
constexpr int START_AT = 100;               // the menu has faded in
constexpr int SCRIPT_SHIFT = 165;           // script frame 0 in endless play, in game frames, less --play-script's
constexpr int NEW_BEST_SHOWN = 1250;
constexpr int TOUCH_AT = 1300;
constexpr int MENU_AGAIN = 1490;
const std::string START = "--start-scene ZoSceneEndlessMenu";

// The start button, then the stage's own success replay moved to endless play's frames.
std::string PlaySuccess() {
  std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/resources/GameScripts/replays/0010.success.txt");
  std::string out = At(START_AT, "tap Space");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t sp = line.find(' ');
    out += At(std::stoi(line.substr(0, sp)) + SCRIPT_SHIFT, line.substr(sp + 1));
  }
  return out;
}
std::string Touch() { return At(TOUCH_AT, "touch-down 427 240") + At(TOUCH_AT + 2, "touch-up 427 240"); }

using ZoSceneEndlessTest = SceneReplayTest;

TEST_F(ZoSceneEndlessTest, NewBestIsSavedAndShownUntilATouchThenTheSameScoreIsNot) {
  Result first = Run(PlaySuccess() + Touch(), MENU_AGAIN + 10, std::to_string(NEW_BEST_SHOWN) + "," +
                                                                std::to_string(MENU_AGAIN), START);
  ASSERT_EQ(first.status, 0) << first.log;
  EXPECT_EQ(CountLines(first.log, "I ScriptResult = 1"), 1) << first.log;
  EXPECT_EQ(CountLines(first.log, "I endless new record : 1"), 1) << first.log;
  EXPECT_EQ(CountLines(first.log, "I Record Data Saved."), 2) << first.log;  // the first start's and the best's
  ExpectLooksLike(NEW_BEST_SHOWN, "endless_new_record");
  ExpectLooksLike(MENU_AGAIN, "endless_menu_best");  // the menu shows the new best
  EXPECT_EQ(CountLines(first.log, "I audio play:bgm_title"), 2) << first.log;
  std::vector<uint8_t> expected(RECORD_SIZE, 0);
  expected[ENDLESS_BEST_OFFSET] = 1;
  EXPECT_EQ(Bytes(Data() / "record.save"), expected);

  // The same score again is no new best: straight back to the menu, nothing saved.
  Result second = Run(PlaySuccess(), MENU_AGAIN + 10, "", START);
  ASSERT_EQ(second.status, 0) << second.log;
  EXPECT_EQ(CountLines(second.log, "I ScriptResult = 1"), 1) << second.log;
  EXPECT_EQ(second.log.find("endless new record"), std::string::npos) << second.log;
  EXPECT_EQ(CountLines(second.log, "I Record Data Saved."), 0) << second.log;
  EXPECT_EQ(CountLines(second.log, "I audio play:bgm_title"), 2) << second.log;
  EXPECT_EQ(Bytes(Data() / "record.save"), expected);
}

TEST_F(ZoSceneEndlessTest, NewBestStaysWithoutATouch) {
  Result r = Run(PlaySuccess(), MENU_AGAIN + 10, "", START);
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I endless new record : 1"), 1) << r.log;
  EXPECT_EQ(CountLines(r.log, "I audio play:bgm_title"), 1) << r.log;  // never back on the menu
}

TEST_F(ZoSceneEndlessTest, BackKeyLeadsToTheTopMenu) {
  Result r = Run(At(START_AT, "tap Esc"), START_AT + 120, std::to_string(START_AT - 10), START);
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(START_AT - 10, "endless_menu");
  EXPECT_EQ(r.log.find("ScriptBegin"), std::string::npos) << r.log;
  EXPECT_EQ(CountLines(r.log, "I get text:合群"), 1) << r.log;  // the top menu's first entry, text 20000
}

TEST(ZoSceneEndlessBest, SharesTheStadiumWaveSlot) {
  // The record has no slot of its own for the endless best: it is the wave challenge's.
  EXPECT_EQ(&EndlessBestScore(),
            &ZoSaveData::RecordData().ExtraScores[static_cast<size_t>(ZoSceneGameExtra::StageKind::Wave)]);
  EXPECT_EQ(static_cast<int>(ZoSceneGameExtra::StageKind::Wave), 0);
}

using ZoSceneEndlessPauseTest = InProcessTest;

// The stage's looping music (0010 plays "bgm_stage_b" on track 0).
eng::AudioSource* StageMusic() {
  for (eng::AudioSource* s : eng::World::Get().FindComponents<eng::AudioSource>())
    if (s->Clip && s->Clip->name == "bgm_stage_b" && s->Loop) return s;
  return nullptr;
}

TEST_F(ZoSceneEndlessPauseTest, PauseHoldsUntilTheAnswer) {
  Boot("ZoSceneEndless", 0, {});
  ZoSceneEndless* scene = nullptr;
  ASSERT_TRUE(StepUntil([&] {
    scene = eng::World::Get().FindComponent<ZoSceneEndless>();
    ZoGameEngine* e = scene ? scene->GameEngine() : nullptr;
    return e && e->CurrentPhase() == ZoGameEngine::Phase::Main && e->CommandManager() &&
           e->CommandManager()->FramePosition() > 100;
  }));
  ZoCommandManager* manager = scene->GameEngine()->CommandManager();
  for (int round = 0; round < 2; ++round) {
    Tap("Esc");
    ASSERT_TRUE(StepUntil(DialogUp, 120)) << "round " << round;
    const int held = manager->FramePosition();
    Steps(90);
    EXPECT_EQ(manager->FramePosition(), held) << "the stage ran on under the dialog, round " << round;
    ASSERT_NE(StageMusic(), nullptr);
    EXPECT_FALSE(StageMusic()->IsPlaying()) << "round " << round;
    // No: the script goes on at once; the next Esc opens the dialog again.
    Tap("MenuD");
    Tap("MenuSpace");
    ASSERT_TRUE(StepUntil([] { return !DialogUp(); }, 200)) << "round " << round;
    Steps(10);
    EXPECT_GT(manager->FramePosition(), held) << "round " << round;
    ASSERT_NE(StageMusic(), nullptr);
    EXPECT_TRUE(StageMusic()->IsPlaying()) << "round " << round;
  }
}

}  // namespace
}  // namespace scenetest
