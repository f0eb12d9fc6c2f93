// The stage runner over the template "GamePrefabs/ZoGameEngine": its states and log lines, the trim
// window and wobble, the soft keys and fader around a script, the interstitial count, failed reads,
// previews, and what a pause freezes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/ZoSaveData.h"
#include "core/ZoScriptTime.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoSoftKeys.h"
#include "presentation/ScreenFader.h"
#include "presentation/SpriteTexAnim.h"
#include "presentation/ZoYuragiPlane.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/PublisherInterstitial.h"
#include "script/runner/ZoGameEngine.h"

namespace {

using Phase = ZoGameEngine::Phase;

// One script tick per engine frame, so the frame numbers in these tests can be worked out from the
// scripts' counts.
constexpr float STEP = 1.0f / 60.0f;

// Builds the least a runner needs around it: a main camera carrying the screen fader, and a scene
// object with the runner below it. Scripts are started by name and come from the fixtures
// directory.
class GameEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Reset();
    std::vector<std::string> dirs{std::string(PELMORA_SOURCE_DIR) + "/tests/script/fixtures-runner"};
    for (const auto& d : eng::DefaultResourceDirs()) dirs.push_back(d);
    eng::Resources::SetSearchPaths(dirs);
    eng::Resources::Clear();
    eng::Log::Clear();
    eng::Input::Reset();
    eng::Time::Reset(STEP);
    ZoScriptTime::DeltaTime = 0;
    // Statics are not touched by the world's reset, so a press left by another test would
    // otherwise reach this one.
    Q_InGameBtn::Space_InGame = Q_InGameBtn::EscDown_InGame = false;
    ZoSaveData::PrefsData().YuragiEnabled = true;

    eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition(eng::Vec3(0, 0, -10));
    cam->AddComponent<eng::Camera>();
    mFader = cam->AddComponent<ScreenFader>();
    // A quarter of a second is 15 frames, so the fade-in is over long before "halt2" finishes in
    // frame 42. The test of a script that ends during the fade-in sets a longer one.
    mFader->DefaultFadeDuration = 0.25f;
    mFader->FadeColor = eng::Color(0, 0, 0, 1);
    mScene = eng::World::Get().CreateObject("scene");
    mEngine = NewRunner();
  }
  void TearDown() override {
    eng::World::Get().Reset();
    ZoScriptTime::DeltaTime = 0;
    // The wobble test changes this shared preference, so it is put back for whatever runs next.
    ZoSaveData::PrefsData().YuragiEnabled = true;
  }

  // Uses EXPECT and a null check because gtest's ASSERT macros return without a value and cannot
  // be used in a function that returns one.
  ZoGameEngine* NewRunner() {
    ZoGameEngine* e = ZoGameEngine::Create();
    EXPECT_NE(e, nullptr);
    if (e) e->GetObject()->SetParent(mScene, false);
    return e;
  }

  // One engine frame; the log lines written during it.
  std::vector<std::string> Frame() {
    // Remembers the log's length, so that the lines added by this frame can be cut out afterwards.
    // This holds as long as nothing clears the log during the frame.
    const size_t before = eng::Log::Lines().size();
    eng::Input::BeginFrame();
    eng::World::Get().Frame();
    eng::Time::Advance(STEP);
    ++mFrame;
    return {eng::Log::Lines().begin() + static_cast<long>(before), eng::Log::Lines().end()};
  }
  // Frames until the runner is idle again (at most `limit`); the log lines of them all.
  std::vector<std::string> RunToIdle(ZoGameEngine* e, int limit = 600) {
    std::vector<std::string> lines;
    // The runner is asked only after a frame has run: StartScript takes effect in the runner's
    // next frame, and a check before it would see an idle runner and stop at once.
    for (int i = 0; i < limit; ++i) {
      auto l = Frame();
      lines.insert(lines.end(), l.begin(), l.end());
      if (!e->Running()) break;
    }
    return lines;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Keeps the lines that begin with one of the given texts, in log order. A line that matches two
  // of them is listed twice, so the prefixes should not overlap.
  static std::vector<std::string> Only(const std::vector<std::string>& lines, const std::vector<std::string>& keep) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      for (const auto& k : keep)
        if (l.rfind(k, 0) == 0) out.push_back(l);
    return out;
  }
  eng::Camera* StageCamera() { return mEngine->GetObject()->FindChild("GameCamera")->GetComponent<eng::Camera>(); }
  eng::MeshRenderer* Screen() { return mEngine->TargetScreenTransform()->GetComponent<eng::MeshRenderer>(); }
  ZoYuragiPlane* Plane() { return mEngine->TargetScreenTransform()->GetComponent<ZoYuragiPlane>(); }

  ScreenFader* mFader = nullptr;
  eng::Object* mScene = nullptr;
  ZoGameEngine* mEngine = nullptr;
  int mFrame = 0;
};

// The mask 1 << 8 has only bit 8 set, so the stage camera draws layer 8 and nothing else, while
// the runner itself is on layer 0. Camera and target screen must share one texture, or the screen
// would not show what the camera draws. After a frame with no script, both are switched off.
TEST_F(GameEngineTest, TemplateHoldsTheStageCameraDrawingLayer8IntoTheTargetScreen) {
  ASSERT_NE(mEngine, nullptr);
  EXPECT_EQ(mEngine->GetObject()->Layer(), 0);
  eng::Camera* cam = StageCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->CullingMask, 1u << 8);
  EXPECT_EQ(cam->OrthographicSize, 240);
  ASSERT_NE(cam->TargetTexture, nullptr);
  EXPECT_EQ(cam->TargetTexture->width, 720);
  EXPECT_EQ(cam->TargetTexture->height, 720);
  EXPECT_EQ(Screen()->MainTexture, cam->TargetTexture);
  Frame();
  EXPECT_FALSE(cam->Enabled());
  EXPECT_FALSE(Screen()->Enabled());
}

// Follows one run of "halt2" frame by frame and notes when each thing first happens; the order and
// the distances are checked after the loop.
TEST_F(GameEngineTest, StatesAndLogLinesOfOneScript) {
  mEngine->StartScript("halt2");
  EXPECT_FALSE(mEngine->Running());  // not before the runner's next frame

  std::vector<std::string> lines;
  std::vector<std::pair<Phase, int>> phases;  // each new (phase, frame)
  int fadeInOver = -1, finished = -1, fadeOutBegun = -1, endLogged = -1;
  eng::Object* thing = nullptr;
  for (int f = 0; f < 600; ++f) {
    auto l = Frame();
    lines.insert(lines.end(), l.begin(), l.end());
    if (std::find(l.begin(), l.end(), "I ScriptEnd") != l.end()) endLogged = f;
    const Phase p = mEngine->CurrentPhase();
    // Adds an entry only when the phase differs from the last one, so four entries mean four
    // phases, each entered once.
    if (phases.empty() || phases.back().first != p) phases.push_back({p, f});
    ZoCommandManager* m = mEngine->CommandManager();
    // Looked up while the script runs, to show that the object did exist. Once the run has ended
    // the pointer is only compared with null, as the object is gone by then.
    if (!thing && m) thing = m->Find("thing");
    if (p == Phase::Main) {
      EXPECT_TRUE(StageCamera()->Enabled());
      EXPECT_TRUE(Screen()->Enabled());
      EXPECT_TRUE(mEngine->Running());
      // The first main frame is left out; from then on, a fader at rest means that the fade-in is
      // over.
      if (fadeInOver < 0 && f > 1 && !mFader->FadeRunning()) fadeInOver = f;
      if (finished < 0 && m->IsFinished()) finished = f;
      // The fader counts as fading out only once the script has finished; before that, a running
      // fade is the fade-in.
      if (finished >= 0 && fadeOutBegun < 0 && mFader->FadeRunning()) fadeOutBegun = f;
    }
    if (p == Phase::Idle) break;
  }
  ASSERT_EQ(phases.size(), 4u);
  EXPECT_EQ(phases[0], std::make_pair(Phase::Begin, 0));
  EXPECT_EQ(phases[1], std::make_pair(Phase::Main, 1));
  EXPECT_EQ(phases[2].first, Phase::End);
  EXPECT_EQ(phases[3].first, Phase::Idle);
  // The script's first tick runs in the main state's second frame (frame 2); its frame 40 halts and,
  // with no command left, finishes in that same tick (frame 42). The fade-out starts at once.
  EXPECT_EQ(finished, 42);
  EXPECT_EQ(fadeOutBegun, finished);
  EXPECT_LT(fadeInOver, finished);
  // The end state logs in its first frame, counts 30 frames, and the runner is idle in the next.
  EXPECT_EQ(endLogged, phases[2].second);
  EXPECT_EQ(phases[3].second - phases[2].second, 32);
  EXPECT_FALSE(mEngine->Running());

  // With "E " among the prefixes, the comparison also proves that no error was logged.
  EXPECT_EQ(Only(lines, {"I Script", "E "}),
            (std::vector<std::string>{"I ScriptBegin", "I ScriptEnd", "I ScriptResult = 2"}));
  EXPECT_EQ(mEngine->Result(), 2);  // still readable once idle
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(mEngine->CommandManager()->Find("thing"), nullptr);
  EXPECT_TRUE(eng::World::Get().FindWithTag("ZoObject").empty());
  EXPECT_TRUE(eng::World::Get().FindWithTag("ZoCondition").empty());
  EXPECT_FALSE(StageCamera()->Enabled());
  EXPECT_FALSE(Screen()->Enabled());
}

TEST_F(GameEngineTest, SoftKeysAreOnBetweenTheFades) {
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/ZoSoftKeys");
  ASSERT_NE(tpl, nullptr);
  eng::World::Get().Instantiate(*tpl);
  ZoSoftKeys* keys = ZoSoftKeys::Instance();
  ASSERT_NE(keys, nullptr);
  mEngine->StartScript("halt2");
  std::vector<int> changes;  // frames at which the bar's enabled state changed
  bool last = keys->GuiEnabled;
  // Running() is still false before the first frame, so frame 0 has to be let through explicitly.
  for (int f = 0; f < 300 && (f == 0 || mEngine->Running()); ++f) {
    Frame();
    // Only changes are recorded. Exactly two of them mean that the bar came on once and went off
    // once, without flickering.
    if (keys->GuiEnabled != last) {
      changes.push_back(f);
      last = keys->GuiEnabled;
    }
    // On exactly while the fade-in is over and the script runs.
    if (keys->GuiEnabled) {
      EXPECT_FALSE(mFader->FadeRunning()) << f;
      EXPECT_FALSE(mEngine->CommandManager()->IsFinished()) << f;
    }
  }
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], 42);  // off in the frame the script finished
}

TEST_F(GameEngineTest, AScriptThatEndsDuringTheFadeInNeverGetsTheSoftKeys) {
  auto tpl = eng::Resources::LoadTemplate("GamePrefabs/ZoSoftKeys");
  eng::World::Get().Instantiate(*tpl);
  ZoSoftKeys* keys = ZoSoftKeys::Instance();
  // One second is 60 frames, so the fade-in is still under way when "quick" finishes in frame 2.
  mFader->DefaultFadeDuration = 1;
  mEngine->StartScript("quick");
  bool everOn = false;
  // Taken from the manager being finished, not from the fader itself.
  int fadeOutFrame = -1;
  for (int f = 0; f < 300; ++f) {
    Frame();
    everOn = everOn || keys->GuiEnabled;
    // The fade-out replaced the fade-in: the screen is covering again.
    if (fadeOutFrame < 0 && mEngine->CommandManager() && mEngine->CommandManager()->IsFinished()) fadeOutFrame = f;
    if (!mEngine->Running()) break;
  }
  EXPECT_FALSE(everOn);
  EXPECT_EQ(fadeOutFrame, 2);  // tick 0 halts and runs out of commands (frame 2)
  EXPECT_EQ(mEngine->Result(), 1);
}

// "quick" ends with result 1 and "halt2" with 2, so the result tells which script ran last. The
// request made during the end wait must leave neither a ScriptBegin line nor a 2, and it is not
// kept for later either: "halt2" only runs once it is asked for again.
TEST_F(GameEngineTest, StartScriptIsRefusedWhileRunningAndDuringTheEndWait) {
  mEngine->StartScript("quick");
  for (int f = 0; f < 300 && mEngine->CurrentPhase() != Phase::End; ++f) Frame();
  ASSERT_EQ(mEngine->CurrentPhase(), Phase::End);
  Frame();
  mEngine->StartScript("halt2");
  auto lines = RunToIdle(mEngine);
  EXPECT_EQ(Count(lines, "I ScriptBegin"), 0);
  EXPECT_EQ(mEngine->Result(), 1);
  // Idle again: accepted.
  mEngine->StartScript("halt2");
  lines = RunToIdle(mEngine);
  EXPECT_EQ(Count(lines, "I ScriptBegin"), 1);
  EXPECT_EQ(mEngine->Result(), 2);
}

// A scene runs before its runner in every frame: it sees the runner idle while the end state is still the
// runner's current routine, and its next start must not be lost.
class RestartingScene : public eng::Component {
 public:
  eng::Ref<ZoGameEngine> Engine;
  int Starts = 0;
  // Running() is also false between a request and the frame that takes it up. Without this flag
  // the scene would take that gap for the end of a run and ask again too early.
  bool SeenRunning = false;
  void OnFrame() override {
    ZoGameEngine* e = Engine.Get();
    if (e->Running()) SeenRunning = true;
    if (SeenRunning && !e->Running() && Starts < 2) {
      e->StartScript("quick");
      ++Starts;
      // Cleared so that the next request waits until the new run has been seen to start and stop.
      SeenRunning = false;
    }
  }
};

TEST_F(GameEngineTest, AStartRequestedAsSoonAsTheRunnerIsIdleIsTaken) {
  auto* scene = mScene->AddComponent<RestartingScene>();
  scene->Engine = mEngine;
  mEngine->StartScript("quick");
  std::vector<std::string> lines;
  // A fixed number of frames, because RunToIdle would stop at the first short idle moment between
  // two runs.
  for (int f = 0; f < 400; ++f) {
    auto l = Frame();
    lines.insert(lines.end(), l.begin(), l.end());
  }
  // The scene asks twice and the test itself once, which makes the three runs counted below.
  EXPECT_EQ(scene->Starts, 2);
  EXPECT_EQ(Count(lines, "I ScriptBegin"), 3);
  EXPECT_EQ(Count(lines, "I ScriptResult = 1"), 3);
}

TEST_F(GameEngineTest, EveryFifthStartOnOneRunnerShowsTheInterstitial) {
  // The log puts the level letter in front of the text, so "I " has to be added for an exact
  // match.
  const std::string ad = std::string("I ") + PublisherInterstitial::SHOW_LINE;
  std::vector<int> adAtStart;
  for (int start = 1; start <= 10; ++start) {
    mEngine->StartScript("quick");
    auto lines = RunToIdle(mEngine);
    ASSERT_EQ(Count(lines, "I ScriptBegin"), 1) << start;
    if (Count(lines, ad) == 1) adAtStart.push_back(start);
  }
  EXPECT_EQ(adAtStart, (std::vector<int>{5, 10}));
  // A new runner (a new scene) counts from zero; a failed read does not count as a start.
  ZoGameEngine* second = NewRunner();
  for (int start = 1; start <= 4; ++start) {
    second->StartScript("quick");
    EXPECT_EQ(Count(RunToIdle(second), ad), 0);
  }
  // Four good starts precede this failed one. If it counted as the fifth, the next start would be
  // the sixth and show nothing.
  second->StartScript("missing");
  EXPECT_EQ(Count(RunToIdle(second), ad), 0);
  second->StartScript("quick");
  EXPECT_EQ(Count(RunToIdle(second), ad), 1);
}

// Running "halt2" first leaves a result of 2 on the runner, so the 0 expected after each failed
// read shows that the old result was dropped. Both failures log one error and then end as usual,
// but with no ScriptBegin line.
TEST_F(GameEngineTest, AFailedReadEndsAtOnceWithNoResult) {
  mEngine->StartScript("halt2");
  RunToIdle(mEngine);
  ASSERT_EQ(mEngine->Result(), 2);

  struct Failed {
    const char* name;
    const char* error;
  };
  for (const Failed& c : {Failed{"missing", "E script file not found."}, Failed{"broken", "E script: "}}) {
    SCOPED_TRACE(c.name);
    mEngine->StartScript(c.name);
    auto lines = RunToIdle(mEngine);
    auto errors = Only(lines, {"E "});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    EXPECT_EQ(Only(lines, {"I Script"}), (std::vector<std::string>{"I ScriptEnd", "I ScriptResult = 0"}));
    EXPECT_EQ(mEngine->Result(), 0);
    EXPECT_FALSE(mEngine->Running());
    ASSERT_NE(mEngine->CommandManager(), nullptr);
    // A manager still exists after the failure, so callers can go on asking for it, but it holds
    // no commands.
    EXPECT_TRUE(mEngine->CommandManager()->CommandList().empty());  // nothing of the half-read script
  }
}

// Unlike the test above, no script has run on this runner before, so there is no earlier manager
// or result to fall back on.
TEST_F(GameEngineTest, AFailedFirstReadDoesNotRepeatEveryFrame) {
  mEngine->StartScript("missing");
  auto lines = RunToIdle(mEngine);
  EXPECT_EQ(Count(lines, "E script file not found."), 1);
  EXPECT_FALSE(mEngine->Running());
  EXPECT_EQ(mEngine->Result(), 0);
}

// The wobble needs the preference, a script that does not turn it off, and the trim window. Each
// of the last three rows takes away one of these, and only "quick" also leaves camera and screen
// off.
TEST_F(GameEngineTest, WobblesOnlyWhenPreferenceAndScriptAllowIt) {
  struct Case {
    const char* script;
    bool preference;
    bool trim;
    bool wobble;
  };
  for (const Case& c : {Case{"halt2", true, true, true}, Case{"halt2", false, true, false},
                        Case{"nowobble", true, true, false}, Case{"quick", true, false, false}}) {
    SCOPED_TRACE(std::string(c.script) + (c.preference ? " pref on" : " pref off"));
    ZoSaveData::PrefsData().YuragiEnabled = c.preference;
    mEngine->StartScript(c.script);
    // The first frame is the begin state and the second the main state, where camera, screen and
    // wobble have been set.
    Frame();
    Frame();
    EXPECT_EQ(mEngine->CurrentPhase(), Phase::Main);
    EXPECT_EQ(Plane()->YuragiEnabled(), c.wobble);
    EXPECT_EQ(StageCamera()->Enabled(), c.trim);
    EXPECT_EQ(Screen()->Enabled(), c.trim);
    // Runs the script out, since a start requested while the runner is busy would be refused and
    // the next row would test the wrong script.
    RunToIdle(mEngine);
  }
}

// Three things run on the engine's frame time and must go on during a pause: the sprite, the
// screen fader and the wobble. The box's tween and the frame counter follow the script clock and
// must stop.
TEST_F(GameEngineTest, PauseFreezesTheScriptClockButNotSpritesFaderOrWobble) {
  // A quad sprite animating on the frame time.
  eng::Object* quad = eng::World::Get().CreateObject("quad", mScene);
  auto* anim = quad->AddComponent<SpriteTexAnim>();
  const uint32_t px[4] = {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
  anim->Textures = {eng::Texture::FromPixels(2, 2, px, "quad")};
  anim->Frames.resize(4);
  anim->Animations = {SpriteTexAnim::AnimInfo{0, 3, 0.05f, SpriteTexAnim::AnimLoop::Loop}};
  anim->UpdateAll();

  mEngine->StartScript("pause");
  // Long enough for the script to have made the box and put a tweener on it, so that there is
  // movement to freeze.
  for (int f = 0; f < 20; ++f) Frame();
  ZoCommandManager* m = mEngine->CommandManager();
  eng::Object* box = m->Find("box");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetComponent<ZoTweener>(), nullptr);

  mEngine->Pause(true);
  mFader->FadeOut(1);
  // One frame lets the pause and the new fade take hold before the values are noted for
  // comparison.
  Frame();
  const eng::Vec3 boxAt = box->LocalPosition();
  const int counter = m->FramePosition();
  const eng::Color faderAt = mFader->GetColor();
  // Plain auto makes a copy of the vertices. A reference would follow the mesh and compare it with
  // itself.
  const auto plane = Plane()->Mesh()->vertices;
  std::vector<int> frames;
  for (int f = 0; f < 30; ++f) {
    Frame();
    frames.push_back(anim->FrameIndex);
  }
  EXPECT_EQ(ZoScriptTime::DeltaTime, 0);
  EXPECT_EQ(box->LocalPosition(), boxAt);
  EXPECT_EQ(m->FramePosition(), counter);
  EXPECT_GT(mFader->GetColor().a, faderAt.a);
  EXPECT_NE(Plane()->Mesh()->vertices, plane);
  // A set drops repeated values, so more than one entry means that the sprite changed its picture
  // during the pause.
  EXPECT_GT(std::set<int>(frames.begin(), frames.end()).size(), 1u);
  EXPECT_EQ(mEngine->CurrentPhase(), Phase::Main);  // the runner still steps

  mEngine->Pause(false);
  Frame();
  EXPECT_NE(box->LocalPosition(), boxAt);
  // Exactly one more: the 31 paused frames are not made up for afterwards.
  EXPECT_EQ(m->FramePosition(), counter + 1);
}

// A finished preview stays on show and the runner keeps reporting that it runs. An ordinary start
// is refused in that state, but another preview replaces the first, with a new manager and new
// objects.
TEST_F(GameEngineTest, ASecondPreviewClearsTheFirstAndReadsAgain) {
  mEngine->StartScriptAsPreview("preview");
  for (int f = 0; f < 20; ++f) Frame();
  EXPECT_TRUE(mEngine->Running());
  ZoCommandManager* first = mEngine->CommandManager();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->PreviewMode());
  EXPECT_TRUE(first->IsFinished());
  eng::Object* shown = first->Find("shown");
  ASSERT_NE(shown, nullptr);
  // A handle can be asked later whether its object still exists; the plain pointer could not be
  // used once the object is destroyed.
  eng::ObjectHandle firstShown = shown->Handle();
  EXPECT_NE(first->Find("_fader"), nullptr);  // the preview's own fade-in

  mEngine->StartScript("quick");  // refused: the preview stays current
  auto lines = Frame();
  EXPECT_EQ(mEngine->CommandManager(), first);

  mEngine->StartScriptAsPreview("preview");
  // Drops the lines from the refused start, so that the counts below cover the second preview
  // alone.
  lines.clear();
  for (int f = 0; f < 20; ++f) {
    auto l = Frame();
    lines.insert(lines.end(), l.begin(), l.end());
  }
  EXPECT_EQ(Count(lines, "I ScriptBegin"), 1);
  EXPECT_EQ(Count(lines, std::string("I ") + PublisherInterstitial::SHOW_LINE), 0);
  // The handle tests false once its object has been destroyed, so the first preview's object is
  // really gone and not just hidden.
  EXPECT_FALSE(firstShown);
  EXPECT_NE(mEngine->CommandManager(), first);
  EXPECT_NE(mEngine->CommandManager()->Find("shown"), nullptr);
  EXPECT_TRUE(mEngine->Running());
}

// No script has been started here, so the log line has to appear even on an idle runner.
TEST_F(GameEngineTest, MoveFrameOnlyLogs) {
  mEngine->MoveFrame(12);
  EXPECT_TRUE(eng::Log::Contains("I MoveFrame = 12"));
}

}  // namespace
