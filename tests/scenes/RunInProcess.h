// Plays the game inside the test process, frame by frame, so a test can look at the save files and the
// scene objects between any two frames (the replays of SceneReplay.h only see the end of a run).
#pragma once
#include <functional>
#include <memory>

#include "core/ZoDebugPrefs.h"
#include "core/ZoSaveData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "presentation/ScreenFader.h"
#include "scenes/ZoSceneDialog.h"
#include "tests/scenes/SceneReplay.h"

namespace scenetest {

inline std::string MainRunFixture() { return std::string(PELMORA_SOURCE_DIR) + "/tests/scenes/fixtures/mainrun"; }

class InProcessTest : public SceneReplayTest {
 protected:
  void SetUp() override {
    SceneReplayTest::SetUp();
    eng::Log::SetEcho(false);
    ZoSaveData::Instance().Initialize();
    ZoSaveData::ContextData() = {};
  }
  void TearDown() override {
    mRunner.reset();
    ZoDebugPrefs::MainStageCountCap = 100;
    eng::Log::SetEcho(true);
    SceneReplayTest::TearDown();
  }

  // Starts the game on `startScene` ("" for the title) over the resource overlays, with a stage cap (0: none)
  // and replayed input events (the replay file format).
  void Boot(const std::string& startScene, int cap, std::vector<std::string> overlays,
            const std::string& replay = "") {
    eng::Log::Clear();
    eng::Options o;
    if (!replay.empty()) {
      o.inputFile = (mDir / "in.txt").string();
      std::ofstream(o.inputFile) << replay;
    }
    o.headless = true;
    o.dataDir = Data().string();
    o.resourceDirs = std::move(overlays);
    o.startScene = startScene;
    if (cap > 0) o.game["stage-count-cap"] = std::to_string(cap);
    mRunner = std::make_unique<eng::HeadlessRunner>(o);
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(eng::World::Get().Instantiate(*boot), nullptr);
  }

  bool Step() { return mRunner->Step(); }
  int Frame() const { return static_cast<int>(mRunner->Frame()); }
  // Draws its last frame, so a screenshot may follow.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) {
      if (i == n - 1) mRunner->DrawNextFrame();
      Step();
    }
  }
  // Steps until the log holds `count` lines equal to `line`; false when `limit` frames pass first.
  bool StepUntilLine(const std::string& line, int count = 1, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (Count(line) >= count) return true;
      if (!Step()) return Count(line) >= count;
    }
    return Count(line) >= count;
  }
  bool StepUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (!Step()) return done();
    }
    return done();
  }
  static int Count(const std::string& line) {
    int n = 0;
    for (const std::string& l : eng::Log::Lines())
      if (l == line) ++n;
    return n;
  }
  // A press of an on-screen button for one frame, as a replay's "tap".
  void Tap(const std::string& name) {
    eng::Ui::QueueNamed(name, true);
    Step();
    eng::Ui::QueueNamed(name, false);
    Step();
  }
  static bool Fading() {
    ScreenFader* fader = ScreenFader::Main();
    return fader && fader->FadeRunning();
  }
  // A dialog that popped keeps its object (disabled) until its pusher destroys it.
  static bool DialogUp() {
    ZoSceneDialog* dialog = eng::World::Get().FindComponent<ZoSceneDialog>();
    return dialog && dialog->Enabled();
  }
  // Whether the on-screen direction pad is shown.
  static bool PadShown() {
    eng::Object* buttons = eng::World::Get().Find("OnScreenButtons");
    eng::Object* inGame = buttons ? buttons->FindChild("InGameButtons") : nullptr;
    eng::Object* d = inGame ? inGame->FindChild("D") : nullptr;
    return d && d->ActiveInHierarchy();
  }
  // The picture of the frame just drawn against the reference `name`; only frames asked for are drawn
  // (the last of Steps(n)).
  void ExpectScreenLooksLike(const std::string& name) {
    ASSERT_TRUE(mRunner->LastFrameDrawn()) << name << ": the last frame was not drawn; take it after Steps(n)";
    const int frame = static_cast<int>(mRunner->Frame());
    fs::create_directories(mDir / "shots");
    ASSERT_TRUE(eng::Renderer::SaveScreenshot(Shot(frame).string()));
    ExpectLooksLike(frame, name);
  }

  std::unique_ptr<eng::HeadlessRunner> mRunner;
};

}  // namespace scenetest
