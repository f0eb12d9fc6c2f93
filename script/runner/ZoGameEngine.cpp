/*
 * Plays a named stage script as a chain of state routines; a start method picks the first by
 * setting mNextState. A normal run goes through begin, main and end, and mSequence holds the step
 * within a state. The begin state has ReadScript put a new manager into mCommandManager, which
 * main and end then use without a null test. The preview has a routine of its own that stays
 * current after its script has finished, and the one-frame run goes idle without the end state.
 */
#include "script/runner/ZoGameEngine.h"

#include "core/ZoSaveData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/ZoSoftKeys.h"
#include "library/Utility/Register.h"
#include "presentation/ScreenFader.h"
#include "presentation/ZoYuragiPlane.h"
#include "script/commands/ZoCommandFadeScreen.h"
#include "script/runner/PublisherInterstitial.h"
#include "script/runner/ZoSubtitleManager.h"

namespace {
constexpr const char* GAME_CAMERA = "GameCamera";
constexpr const char* TARGET_SCREEN = "TargetScreen";
constexpr float SUBTITLE_HIDE_SECONDS = 0.2f;
constexpr int PREVIEW_FADE_FRAMES = 60;
}  // namespace

ZoGameEngine* ZoGameEngine::Create() {
  auto tpl = eng::Resources::LoadTemplate(TEMPLATE_PATH);
  if (!tpl) {
    eng::Log::Error(std::string("stage runner template not found: ") + TEMPLATE_PATH);
    return nullptr;
  }
  eng::Object* obj = eng::World::Get().Instantiate(*tpl);
  if (!obj) return nullptr;
  obj->SetLayer(0);
  return obj->GetComponent<ZoGameEngine>();
}

void ZoGameEngine::OnCreate() {
  mElapsedTime = 0;
  mFrameCount = 0;
  mNextFrame = 0;
  mNextState = State();
  mMoveFrame = -1;
}

// The children are looked up by name once; a missing one leaves an empty reference, which
// SetTrimWindow passes over. Camera and screen then start switched off.
void ZoGameEngine::OnFirstUpdate() {
  eng::Object& obj = Obj();
  eng::Object* cam = obj.FindChild(GAME_CAMERA);
  eng::Object* screen = obj.FindChild(TARGET_SCREEN);
  mGameCamera = eng::Ref<eng::Camera>(cam ? cam->GetComponent<eng::Camera>() : nullptr);
  mTargetScreen = eng::Ref<eng::MeshRenderer>(screen ? screen->GetComponent<eng::MeshRenderer>() : nullptr);
  SetTrimWindow(false);
}

// Refused while a script runs; accepted once the end's wait is over, even in the frame in which the end
// state is still the current one (a scene above the runner sees it idle before the runner steps).
void ZoGameEngine::StartScript(const std::string& name) {
  // Running needs both the current and the next state set, so a second call before the first has
  // become current replaces its name.
  if (Running()) return;
  ScriptNames = {name};
  ScriptIndex = 0;
  mNextState = State(&ZoGameEngine::StateScriptBegin, this);
}

void ZoGameEngine::StartScriptAsPreview(const std::string& name) {
  PreviewMode = true;
  ScriptNames = {name};
  ScriptIndex = 0;
  mNextState = State(&ZoGameEngine::StateScriptPreview, this);
  mSequence = 0;  // a preview already running starts over from its first step
}

void ZoGameEngine::StartScriptOneFrame(const std::string& name) {
  if (Running()) return;
  ScriptNames = {name};
  ScriptIndex = 0;
  mNextState = State(&ZoGameEngine::StateScriptOneFrame, this);
}

ZoGameEngine::Phase ZoGameEngine::CurrentPhase() const {
  // State is built here from a non-const runner, so the cast is needed to make the values to
  // compare; nothing is changed through it.
  auto* self = const_cast<ZoGameEngine*>(this);
  if (mState == State(&ZoGameEngine::StateScriptBegin, self)) return Phase::Begin;
  if (mState == State(&ZoGameEngine::StateScriptMain, self)) return Phase::Main;
  if (mState == State(&ZoGameEngine::StateScriptEnd, self)) return Phase::End;
  if (mState == State(&ZoGameEngine::StateScriptPreview, self)) return Phase::Preview;
  if (mState == State(&ZoGameEngine::StateScriptOneFrame, self)) return Phase::OneFrame;
  return Phase::Idle;
}

eng::Object* ZoGameEngine::TargetScreenTransform() const { return Obj().FindChild(TARGET_SCREEN); }

void ZoGameEngine::MoveFrame(int frame) {
  eng::Log::Info("MoveFrame = " + std::to_string(frame));
  mMoveFrame = frame;
}

std::shared_ptr<eng::Template> ZoGameEngine::FindPrefab(const std::string& name) const {
  return eng::Resources::LoadTemplate(std::string(ResourcePath) + name);
}

// Replaces the manager on failure too, so the callers can go on with mCommandManager without a
// null test. The root object is set here, before any Prepare or Update.
bool ZoGameEngine::ReadScript() {
  const std::string name =
      ScriptIndex >= 0 && ScriptIndex < static_cast<int>(ScriptNames.size()) ? ScriptNames[ScriptIndex] : "";
  // The reader wrote the error line itself ("script file not found." or the parse error with its place).
  const bool ok = mScriptReader.ReadFromResName(SCRIPT_PATH + name);
  mCommandManager = ok ? mScriptReader.CommandManager() : std::make_shared<ZoCommandManager>();
  mCommandManager->SetRootObject(GetObject());
  return ok;
}

void ZoGameEngine::SetTrimWindow(bool on) {
  if (eng::Camera* cam = mGameCamera.Get()) cam->SetEnabled(on);
  if (eng::MeshRenderer* screen = mTargetScreen.Get()) screen->SetEnabled(on);
}

// Asks the current script's manager, so it has to run after ReadScript. It also writes false,
// which ends a wobble left on by the script before.
void ZoGameEngine::ApplyYuragi() {
  eng::Object* screen = TargetScreenTransform();
  ZoYuragiPlane* plane = screen ? screen->GetComponent<ZoYuragiPlane>() : nullptr;
  if (!plane) return;
  const bool allowed = mCommandManager && mCommandManager->UseYuragi();
  plane->SetYuragiEnabled(ZoSaveData::PrefsData().YuragiEnabled && allowed);
}

void ZoGameEngine::EnableSoftKeys(bool enable) {
  if (ZoSoftKeys* keys = ZoSoftKeys::Instance()) keys->EnableSoftKeys(enable);
}

void ZoGameEngine::HideSubtitles() {
  // The true asks for an immediate hide, so the duration has no effect here.
  if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance()) subtitles->Hide(true, SUBTITLE_HIDE_SECONDS);
}

// One frame: a clean memory state, the read, "ScriptBegin", the advertisement count. A failed read is no
// start: it ends at once through the end state with the defined result 0.
void ZoGameEngine::StateScriptBegin() {
  eng::Resources::UnloadUnused();
  if (!ReadScript()) {
    mNextState = State(&ZoGameEngine::StateScriptEnd, this);
    return;
  }
  mNextState = State(&ZoGameEngine::StateScriptMain, this);
  eng::Log::Info("ScriptBegin");
  // Counts successful reads, loop passes included: from 0, the fifth one shows the advertisement
  // and the count restarts at 0.
  if (++Q_Num >= INTERSTITIAL_EVERY) {
    Q_Num = 0;
    PublisherInterstitial::Show();
  }
}

void ZoGameEngine::StateScriptMain() {
  ScreenFader* fader = ScreenFader::Main();
  // Without a fader nothing counts as fading, so the run does not wait in the fade steps.
  const auto fading = [fader] { return fader && fader->FadeRunning(); };
  switch (mSequence) {
    case 0:
      if (mCommandManager->UseTrimWindow()) SetTrimWindow(true);
      ApplyYuragi();
      mCommandManager->Prepare();
      if (fader) fader->FadeIn();
      mSequence = 1;
      break;
    case 1:
      mCommandManager->Update();
      if (fading()) {
        // A script that ends during the fade-in never gets the soft keys.
        if (mCommandManager->IsFinished()) {
          EnableSoftKeys(false);
          if (fader) fader->FadeOut();
          mSequence = 3;
        }
        break;
      }
      // Reached once the fade-in is over, even if the script finished in this very tick; step 2
      // then notices the end and takes the keys away again.
      EnableSoftKeys(true);
      mSequence = 2;
      break;
    case 2:
      mCommandManager->Update();
      if (mCommandManager->IsFinished()) {
        EnableSoftKeys(false);
        if (fader) fader->FadeOut();
        mSequence = 3;
      }
      break;
    case 3:
      // The manager is no longer ticked while the screen fades out; the script's objects are
      // cleared only afterwards, by the end state.
      if (!fading()) mNextState = State(&ZoGameEngine::StateScriptEnd, this);
      break;
  }
}

void ZoGameEngine::StateScriptEnd() {
  switch (mSequence) {
    case 0:
      // After a failed read this works on the empty manager, whose result is logged as 0.
      mCommandManager->DestroyAllZoObjects();
      HideSubtitles();
      SetTrimWindow(false);
      mFrameCount = 0;
      eng::Log::Info("ScriptEnd");
      eng::Log::Info("ScriptResult = " + std::to_string(Result()));
      mSequence = 1;
      break;
    case 1:
      // Thirty calls count from 0 up to 30; the call after them picks the next state.
      if (mFrameCount != END_WAIT_FRAMES) {
        ++mFrameCount;
        break;
      }
      if (Looping && !ScriptNames.empty()) {
        // With three names index 2 wraps to 0; a single name repeats itself.
        ScriptIndex = (ScriptIndex + 1) % static_cast<int>(ScriptNames.size());
        mNextState = State(&ZoGameEngine::StateScriptBegin, this);
      } else {
        // The empty state means idle. The manager is kept, so Result still answers for the
        // finished script.
        mNextState = State();
      }
      break;
  }
}

void ZoGameEngine::StateScriptPreview() {
  switch (mSequence) {
    case 0:
      eng::Resources::UnloadUnused();
      eng::Log::Info("ScriptBegin");
      mSequence = 1;
      break;
    case 1:
      // Has to come before ReadScript, which replaces the manager through which the old objects
      // are cleared. Before the first script there is no manager yet.
      if (mCommandManager) mCommandManager->DestroyAllZoObjects();
      HideSubtitles();
      mSequence = 2;
      break;
    case 2: {
      // A failed read shows nothing and waits, like a finished preview.
      if (!ReadScript()) {
        mSequence = 4;
        break;
      }
      mCommandManager->SetPreviewMode(true);
      if (mCommandManager->UseTrimWindow()) SetTrimWindow(true);
      ApplyYuragi();
      if (eng::Object* screen = TargetScreenTransform())
        if (auto* plane = screen->GetComponent<ZoYuragiPlane>()) plane->SetupPreview();
      mCommandManager->Prepare();
      // The fade-in is handed to the manager as a script command; 60 frames are one second at
      // FramePerSec.
      ZoCommandFadeScreen fade;
      fade.Kind = ZoCommandFadeScreen::FadeKind::FadeIn;
      fade.Duration = PREVIEW_FADE_FRAMES;
      fade.Execute(*mCommandManager);
      mSequence = 3;
      break;
    }
    case 3:
      mCommandManager->Update();
      if (mCommandManager->IsFinished()) mSequence = 4;
      break;
    // mNextState is left set, so Running stays true and StartScript is refused.
    case 4:
      break;  // stays current: the preview's objects stay until the next preview
  }
}

// Goes straight back to idle without the end state, so it neither clears the objects nor logs the
// ScriptEnd and ScriptResult lines. A failed read ticks nothing.
void ZoGameEngine::StateScriptOneFrame() {
  if (ReadScript()) {
    mCommandManager->Prepare();
    mCommandManager->Update();
  }
  mNextState = State();
}

ZO_REGISTER(ZoGameEngine) {
  Base<ZoScene>("ZoScene");
  Field("Q_Num", &ZoGameEngine::Q_Num);
  Field("ScriptNames", &ZoGameEngine::ScriptNames);
  Field("ScriptIndex", &ZoGameEngine::ScriptIndex);
  Field("Looping", &ZoGameEngine::Looping);
  Field("EndlessMode", &ZoGameEngine::EndlessMode);
  Field("PreviewMode", &ZoGameEngine::PreviewMode);
  Field("EngineRoot", &ZoGameEngine::EngineRoot);
  Field("GameMode", &ZoGameEngine::GameMode);
}
