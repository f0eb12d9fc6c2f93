// The developer test scene on its test overlay: the script its template names plays again and again,
// "Secret!!" follows a play whose "secret" truncates to 1, and the pause dialog holds the stage and its
// music until the answer (No goes on with the same play, Yes starts the scene afresh).
#include "core/ZoAudioManager.h"
#include "scenes/ZoSceneGameTest.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

std::string GameTestFixture() { return std::string(PELMORA_SOURCE_DIR) + "/tests/scenes/fixtures/gametest"; }

class ZoSceneGameTestSceneTest : public InProcessTest {
 protected:
  static ZoSceneGameTest* Scene() {
    for (ZoSceneGameTest* s : eng::World::Get().FindComponents<ZoSceneGameTest>())
      if (!s->GetObject()->Doomed()) return s;
    return nullptr;
  }
  static ZoGameEngine* Runner() {
    ZoSceneGameTest* s = Scene();
    return s ? s->GameEngine() : nullptr;
  }
  static int ScriptFrame() {
    ZoGameEngine* r = Runner();
    ZoCommandManager* m = r ? r->CommandManager() : nullptr;
    return m ? m->FramePosition() : -1;
  }
  static bool MusicPlaying() {
    ZoAudioManager* audio = ZoAudioManager::Instance();
    ZoAudioElement* track = audio ? audio->AudioElement(0) : nullptr;
    eng::AudioSource* source = track ? track->AudioSource() : nullptr;
    return source && source->IsPlaying();
  }
  // Boots the scene and waits until its stage has played `frames` script frames after the fade-in.
  void BootIntoStage(int frames) {
    Boot("ZoSceneGameTest", 0, {GameTestFixture()});
    ASSERT_TRUE(StepUntilLine("I ScriptBegin", 1, 300));
    ASSERT_TRUE(StepUntil([] { return !Fading(); }, 200));
    ASSERT_TRUE(StepUntil([frames] { return ScriptFrame() >= frames; }, 300));
  }
};

TEST_F(ZoSceneGameTestSceneTest, TheTemplatesScriptLoopsAndAddsUpItsResults) {
  Boot("ZoSceneGameTest", 0, {GameTestFixture()});
  // Each play: a fade-in, 180 frames, the runner's fade-out and wait, then the scene's 30 frames.
  ASSERT_TRUE(StepUntilLine("I ScriptBegin", 3, 1500));
  EXPECT_EQ(Count("I ScriptResult = 1"), 2);
  EXPECT_EQ(Count("I Secret!!"), 2);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_EQ(Scene()->Score(), 2);
  for (const std::string& line : eng::Log::Lines()) EXPECT_NE(line[0], 'E') << line;
}

TEST_F(ZoSceneGameTestSceneTest, SecretIsLoggedWhenItTruncatesToOne) {
  const struct {
    const char* value;
    bool logged;
  } cases[] = {{"1.5", true}, {"1", true}, {"1.99", true}, {"2", false}, {"0.9", false}, {"-1", false}};
  for (const auto& c : cases) {
    mRunner.reset();
    const std::string script = std::string("<zoscript notrim=\"true\">\n  <frame count=\"0\"/>\n") +
                               "  <var name=\"secret\" value=\"" + c.value + "\"/>\n  <frame count=\"10\"/>\n"
                               "  <halt/>\n</zoscript>\n";
    WriteBytes(mDir / "overlay/GameScripts/gametest_loop.xml", {script.begin(), script.end()});
    Boot("ZoSceneGameTest", 0, {(mDir / "overlay").string(), GameTestFixture()});
    ASSERT_TRUE(StepUntilLine("I ScriptBegin", 2, 600)) << c.value;
    EXPECT_EQ(Count("I Secret!!"), c.logged ? 1 : 0) << "secret " << c.value;
  }
}

TEST_F(ZoSceneGameTestSceneTest, PauseHoldsTheStageAndItsMusicUntilNoResumesTheSamePlay) {
  BootIntoStage(40);
  ASSERT_TRUE(MusicPlaying());
  Tap("Esc");
  ASSERT_TRUE(StepUntil(DialogUp, 10));
  const int pausedAt = ScriptFrame();
  Steps(90);
  EXPECT_EQ(ScriptFrame(), pausedAt) << "the stage ran on under the dialog";
  EXPECT_FALSE(MusicPlaying()) << "the music keeps to the stage's pause";
  ExpectScreenLooksLike("game_test_pause_dialog");

  Tap("MenuD");  // the cursor starts on Yes
  Tap("MenuSpace");
  ASSERT_TRUE(StepUntil([] { return !DialogUp(); }, 120));
  Steps(10);
  EXPECT_GT(ScriptFrame(), pausedAt);
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(Count("I ScriptBegin"), 1) << "No restarted the script";
  ASSERT_TRUE(StepUntilLine("I ScriptResult = 1", 1, 400));
}

TEST_F(ZoSceneGameTestSceneTest, YesStartsTheSceneAfresh) {
  BootIntoStage(40);
  ZoSceneGameTest* first = Scene();
  Tap("Esc");
  ASSERT_TRUE(StepUntil(DialogUp, 10));
  const int pausedAt = ScriptFrame();
  Tap("MenuSpace");  // Yes
  ASSERT_TRUE(StepUntil([first] { return Scene() != nullptr && Scene() != first; }, 200));
  EXPECT_EQ(Count("I ScriptResult = 1"), 0) << "the paused play was left unfinished";
  ASSERT_TRUE(StepUntilLine("I ScriptBegin", 2, 300));
  EXPECT_EQ(Scene()->Score(), 0);
  EXPECT_LT(ScriptFrame(), pausedAt);
}

TEST_F(ZoSceneGameTestSceneTest, ReleaseTemplateNamesNoScript) {
  Boot("ZoSceneGameTest", 0, {});
  Steps(60);
  EXPECT_EQ(Count("W ZoSceneGameTest: the template names no script (StageName)"), 1);
  EXPECT_EQ(Count("I ScriptBegin"), 0);
}

class ZoSceneGameTestReplayTest : public SceneReplayTest {};

// The built game started on the test scene over its test overlay: Esc pauses the first play for two seconds,
// No goes on; the plays loop with "Secret!!" after each.
TEST_F(ZoSceneGameTestReplayTest, LoopsAndPausesOnItsOverlay) {
  const std::string replay = At(150, "tap Esc") + At(270, "tap MenuD") + At(280, "tap MenuSpace");
  Result r = Run(replay, 1300, "", "--start-scene ZoSceneGameTest --resources " + GameTestFixture());
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_GE(CountLines(r.log, "I ScriptBegin"), 3) << r.log;
  EXPECT_EQ(CountLines(r.log, "I Secret!!"), CountLines(r.log, "I ScriptResult = 1")) << r.log;
  EXPECT_GE(CountLines(r.log, "I Secret!!"), 2) << r.log;
  EXPECT_EQ(r.log.find("\nE "), std::string::npos) << r.log;
}

}  // namespace
}  // namespace scenetest
