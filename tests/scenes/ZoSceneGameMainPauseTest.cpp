// Pausing a stage of a run through the on-screen Esc, and the continue prompt's two ways back into a run,
// played in process on test stages (stages 2 and 3 last five seconds; stage 2 loops a sound on the music track).
#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "engine/Audio.h"
#include "presentation/ScreenFader.h"
#include "scenes/ZoSceneContinue.h"
#include "scenes/ZoSceneDaimon.h"
#include "scenes/ZoSceneDialog.h"
#include "scenes/ZoSceneMainMenu.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "script/runner/ZoSubtitleManager.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

constexpr int DIALOG_UP = 50;       // frames from the Esc press until the dialog box has slid in
constexpr int PROMPT_READY = 150;  // frames from choosing Pelmora until the continue prompt takes input

std::string PauseFixture() { return std::string(PELMORA_SOURCE_DIR) + "/tests/scenes/fixtures/pause"; }

class ZoSceneGameMainPauseTest : public InProcessTest {
 protected:
  static ZoGameEngine* Runner() { return eng::World::Get().FindComponent<ZoGameEngine>(); }
  static int ScriptFrame() {
    return Runner() && Runner()->CommandManager() ? Runner()->CommandManager()->FramePosition() : -1;
  }
  static eng::AudioSource* Music() {
    for (eng::AudioSource* s : eng::World::Get().FindComponents<eng::AudioSource>())
      if (s->Clip && s->Clip->name == "se_laser" && s->Loop) return s;
    return nullptr;
  }
  // Esc while the stage plays; returns once the dialog box is on the screen.
  ZoSceneDialog* Pause() {
    Tap("Esc");
    Steps(DIALOG_UP);
    return eng::World::Get().FindComponent<ZoSceneDialog>();
  }
  ZoSaveData::Intermit SavedIntermit() {
    ZoSaveData::Intermit out;
    std::string problem;
    EXPECT_TRUE(ZoSaveData::DecodeIntermit(Bytes(Data() / "intermit1.save"), 100, out, problem)) << problem;
    return out;
  }
  // From the title into the Pelmora entry of the main menu.
  static std::string TitleThenPelmora() { return TouchTitle() + At(MENU_READY, "tap MenuSpace"); }
  bool MainMenuIsUp() {
    ZoSceneMainMenu* menu = eng::World::Get().FindComponent<ZoSceneMainMenu>();
    return menu && menu->Enabled();
  }
};

TEST_F(ZoSceneGameMainPauseTest, NoResumesTheStageWhereItStoppedWithItsMusic) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I stageId : 2"));
  Steps(90);
  ASSERT_NE(Music(), nullptr);
  ASSERT_TRUE(Music()->IsPlaying());

  ZoSceneDialog* dialog = Pause();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Message, ZoText::GetText(22011));
  ExpectScreenLooksLike("pause_dialog");
  const int stopped = ScriptFrame();
  Steps(120);
  EXPECT_EQ(ScriptFrame(), stopped) << "the stage goes on under the dialog";
  EXPECT_FALSE(Music()->IsPlaying());

  Tap("MenuD");  // the cursor starts on Yes
  Tap("MenuSpace");
  ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneDialog>() == nullptr; }, 200));
  Steps(5);
  EXPECT_GT(ScriptFrame(), stopped);
  EXPECT_LT(ScriptFrame(), stopped + 60) << "the stage should go on, not start again";
  ASSERT_NE(Music(), nullptr);
  EXPECT_TRUE(Music()->IsPlaying());

  // The stage plays to its end and is booked as usual.
  ASSERT_TRUE(StepUntilLine("I stageId : 3", 1, 1200));
  EXPECT_EQ(SavedIntermit().StageIndex, 3);
  EXPECT_TRUE(SavedIntermit().StageResults[1]);
  EXPECT_EQ(Count("I ScriptBegin"), 4);  // the introduction and stages 1 to 3, each once
}

TEST_F(ZoSceneGameMainPauseTest, EscDuringTheCardOrTheIntroductionDoesNotPauseTheStage) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  Steps(60);
  Tap("Esc");  // the introduction plays
  ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneDaimon>() != nullptr; }, 1500));
  Steps(30);
  Tap("Esc");  // the card is up
  ASSERT_TRUE(StepUntilLine("I stageId : 1", 1, 400));
  Steps(60);
  EXPECT_EQ(eng::World::Get().FindComponent<ZoSceneDialog>(), nullptr);
  ASSERT_TRUE(StepUntilLine("I stageId : 2", 1, 600)) << "the first stage should have ended by itself";
}

TEST_F(ZoSceneGameMainPauseTest, EscDuringTheStageFadeInDoesNotPause) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I stageId : 2"));
  ASSERT_TRUE(StepUntil(Fading, 10));
  Steps(20);
  ASSERT_TRUE(Fading());
  Tap("Esc");
  ASSERT_TRUE(StepUntil([] { return !Fading(); }, 120));
  Steps(DIALOG_UP);
  EXPECT_FALSE(DialogUp()) << "Esc during the fade-in paused the stage";
  ExpectScreenLooksLike("stage_after_esc_in_fade_in");  // the stage plays on, no dialog
  EXPECT_NE(Pause(), nullptr) << "Esc after the fade-in pauses as usual";
}

TEST_F(ZoSceneGameMainPauseTest, YesKeepsTheStagePausedAndTheSubtitleHiddenWhileTheRunLeaves) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I stageId : 2"));
  // The subtitle overlay is only on in a horizontal language.
  struct KeepLanguage {
    ZoLocalization::Language kept = ZoLocalization::language;
    ~KeepLanguage() { ZoLocalization::language = kept; }
  } keep;
  ZoLocalization::language = ZoLocalization::Language::English;
  ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance();
  ASSERT_NE(subtitles, nullptr);
  subtitles->Init();
  Steps(90);
  ASSERT_TRUE(PadShown());
  ASSERT_NE(Pause(), nullptr);
  const int stopped = ScriptFrame();
  Tap("MenuSpace");  // Yes
  ASSERT_TRUE(StepUntil([] { return !DialogUp(); }, 200));
  Steps(1);  // the run reads the answer (and the frame is drawn)
  EXPECT_EQ(subtitles->CanvasAlpha(), 0.0f) << "the pause subtitle came back after Yes";
  ExpectScreenLooksLike("pause_yes_no_subtitle");
  Steps(30);
  ASSERT_TRUE(Fading());
  EXPECT_FALSE(PadShown()) << "the direction pad came back while the run leaves";
  ExpectScreenLooksLike("pause_yes_fade_out");  // half faded: the bar where it stopped, the menu buttons
  int frames = 0;
  while (!MainMenuIsUp() && frames++ < 300) {
    EXPECT_EQ(ScriptFrame(), stopped) << "the stage plays under the fade-out";
    EXPECT_EQ(subtitles->CanvasAlpha(), 0.0f);
    if (::testing::Test::HasFailure()) break;
    Step();
  }
  EXPECT_TRUE(MainMenuIsUp());
}

TEST_F(ZoSceneGameMainPauseTest, YesQuitsToTheMenuAndContinueResumesAtTheSavedPosition) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I stageId : 3", 1, 2500));
  Steps(90);  // past the stage's fade-in
  const std::vector<uint8_t> afterStage2 = Bytes(Data() / "intermit1.save");
  ASSERT_NE(Pause(), nullptr);
  Tap("MenuSpace");  // Yes
  ASSERT_TRUE(StepUntil([] { return !DialogUp(); }, 200));
  Step();
  EXPECT_TRUE(Music() == nullptr || !Music()->IsPlaying()) << "the stage's music stops when the run is quit";
  ASSERT_TRUE(StepUntil([&] { return MainMenuIsUp(); }, 300));
  Steps(120);
  EXPECT_TRUE(Music() == nullptr || !Music()->IsPlaying()) << "the stage's music came back in the menu";
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), afterStage2) << "quitting must keep the last completed stage";
  EXPECT_EQ(SavedIntermit().StageIndex, 3);
  mRunner.reset();

  // The next start offers to continue; Continue (the first entry) plays on from stage 3 without the
  // introduction, and the run ends judged on the saved and the new outcomes.
  Boot("", 5, {PauseFixture(), MainRunFixture()}, TitleThenPelmora());
  Steps(MENU_READY + PROMPT_READY);
  ZoSceneContinue* prompt = eng::World::Get().FindComponent<ZoSceneContinue>();
  ASSERT_NE(prompt, nullptr);
  ExpectScreenLooksLike("continue_prompt");
  Tap("MenuSpace");
  ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneDaimon>() != nullptr; }, 300));
  EXPECT_EQ(eng::World::Get().FindComponent<ZoSceneDaimon>()->Number, 3);
  ASSERT_TRUE(StepUntilLine("I stageId : 3", 1, 600));
  EXPECT_EQ(Count("I stageId : 1") + Count("I stageId : 2"), 0);
  EXPECT_EQ(Count("I ScriptBegin"), 2) << "the title's script, then the stage: no introduction";

  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_graph", 1, 3000));
  ZoSaveData::Intermit judged;
  for (int i : {0, 1, 2, 3}) judged.StageResults[static_cast<size_t>(i)] = true;  // stage 5 fails
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), ZoSaveData::EncodeIntermit(judged));
  ZoSaveData::Record record;
  std::string problem;
  ASSERT_TRUE(ZoSaveData::DecodeRecord(Bytes(Data() / "record.save"), record, problem)) << problem;
  EXPECT_EQ(record.GameClearCount[0], 1);
}

TEST_F(ZoSceneGameMainPauseTest, NewGameStartsAfreshAndTheOldFileStaysUntilTheFirstStageIsSaved) {
  ZoSaveData::Intermit old;
  old.StageIndex = 4;
  old.StageResults[1] = old.StageResults[2] = old.StageResults[10] = true;
  const std::vector<uint8_t> oldBytes = ZoSaveData::EncodeIntermit(old);
  WriteBytes(Data() / "intermit1.save", oldBytes);

  // D moves the cursor from Continue to New Game.
  const int choose = MENU_READY + PROMPT_READY;
  Boot("", 5, {MainRunFixture()}, TitleThenPelmora() + At(choose, "tap MenuD") + At(choose + 10, "tap MenuSpace"));
  ASSERT_TRUE(StepUntilLine("I stageId : 1", 1, choose + 1200));
  EXPECT_EQ(Count("I ScriptBegin"), 3) << "the title's script, the introduction and the stage";
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), oldBytes);

  ASSERT_TRUE(StepUntilLine("I stageId : 2", 1, 1000));
  ZoSaveData::Intermit fresh;
  fresh.StageIndex = 2;
  fresh.StageResults[0] = true;  // stage 1 succeeds; the old run's outcomes are gone
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), ZoSaveData::EncodeIntermit(fresh));
}

}  // namespace
}  // namespace scenetest
