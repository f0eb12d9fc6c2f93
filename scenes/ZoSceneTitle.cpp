/*
 * Plays the title script through a script engine and waits for the player, using a state manager
 * that OnFrame executes. A touch jumps the script to its ending, and the main menu opens when the
 * script stops. Esc pauses the script and hands over to StateTerminating, which either quits the
 * application or resumes StateTitle where it was paused. While waiting, StateTitle also keeps the
 * shared pad manager's record of what the first player is using.
 */
#include "scenes/ZoSceneTitle.h"

#include "core/ZoApplication.h"
#include "core/ZoAudioManager.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "scenes/ZoSceneUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr int QUIT_TEXT_ID = 22010;
constexpr int QUIT_SUBTITLE_ID = 511000;

// Physical keys that mark the first player as a keyboard player rather than a touch player.
bool PositiveKeyHeld() {
  // The names are looked up once, on the first call, and the results are kept. An entry of 0 is
  // skipped instead of being polled.
  static const eng::Key keys[] = {eng::Input::KeyFromName("Space"), eng::Input::KeyFromName("Left Ctrl"),
                                  eng::Input::KeyFromName("Left Shift"), eng::Input::KeyFromName("Z")};
  for (eng::Key k : keys)
    if (k != 0 && eng::Input::GetKey(k)) return true;
  return false;
}
}  // namespace

void ZoSceneTitle::OnFirstUpdate() {
  mGameEngine = ZoGameEngine::Create();
  mState.ChangeState(&ZoSceneTitle::StateTitle, this);
}

void ZoSceneTitle::OnFrame() { mState.Execute(); }

// Step 0 starts the script and resets the pad flags, step 1 lifts a pause, step 2 waits for input
// and step 3 waits for the ending. Lifting the pause is a step of its own so that a declined quit
// dialog can resume there without starting the script over.
int ZoSceneTitle::StateTitle() {
  ZoPadManager* pad = ZoPadManager::Instance();
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
      ZoSceneUtil::EnableSoftKeys(false);
      if (engine) engine->StartScript("s002");
      if (pad) {
        pad->StartLrAssignmentMode();
        pad->IsConnectedController2p = false;
        pad->IsController2p = false;
        pad->IsTitleScene = true;
      }
      mState.SetSequence(1);
      break;
    case 1:
      if (engine) engine->Pause(false);
      mState.SetSequence(2);
      break;
    case 2:
      if (pad && pad->GetControllerCount() > 0) pad->IsController1p = true;
      // This comes after the controller count on purpose: a held keyboard key clears the flag that
      // a connected controller has just set, so the keyboard wins in that frame. A Space press
      // with none of those keys held marks a connected controller instead.
      if (PositiveKeyHeld()) {
        if (pad) {
          pad->IsConnectedController1p = false;
          pad->IsController1p = false;
        }
      } else if (ZoSceneUtil::Take(Q_InGameBtn::Space_InGame)) {
        if (pad) pad->IsConnectedController1p = true;
      }
      // Esc is tested before the mouse button, so a click that also presses the on-screen Esc
      // opens the dialog and does not start the ending.
      if (ZoSceneUtil::Take(Q_InGameBtn::EscDown_InGame)) {
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        mState.ChangeState(&ZoSceneTitle::StateTerminating, this);
        if (engine) engine->Pause(true);
      } else if (eng::Input::GetMouseButtonDown(0)) {
        if (engine && engine->CommandManager()) engine->CommandManager()->CallFrame(TOUCH_FRAME_LABEL);
        if (pad) {
          pad->StopLrAssignmentMode();
          pad->IsTitleScene = false;
        }
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_ok");
        mState.SetSequence(3);
      }
      break;
    case 3:
      // The menu opens once the called ending has run out and the script has stopped. Without an
      // engine there is nothing to wait for and it opens on the next frame.
      if (!engine || !engine->Running()) {
        if (engine) eng::Destroy(engine->GetObject());
        if (ZoApplication* app = ZoApplication::Instance())
          if (eng::Object* banner = app->Banner.Get()) banner->SetActive(false);
        ChangeScene("ZoSceneMainMenu");
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

int ZoSceneTitle::StateTerminating() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::PushDialog(*this, QUIT_TEXT_ID, QUIT_SUBTITLE_ID, "ZoSceneTitle");
      mState.SetSequence(1);
      break;
    case 1:
      // Runs on the frame after the dialog popped (this scene is disabled while it is up).
      if (ZoSceneUtil::TakeDialogYes(*this)) {
        mState.SetSequence(2);
      } else {
        // The order matters: the change of state starts at step 0, so the step is set afterwards.
        // Step 0 would start the script again and reset the pad flags, while step 1 only lifts the
        // pause.
        mState.ChangeState(&ZoSceneTitle::StateTitle, this);
        mState.SetSequence(1);
        ZoSceneUtil::EnableSoftKeys(true);
      }
      break;
    case 2:
      ZoSceneUtil::FadeOut();
      mState.SetSequence(3);
      break;
    case 3:
      // The application quits only when the screen has faded out completely.
      if (ZoSceneUtil::FadeFinished()) {
        eng::Platform::Quit();
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

// Plays one script and moves on to StateTitle when it stops, or at once if there is no engine.
int ZoSceneTitle::StateCompanyLogo() {
  ZoGameEngine* engine = mGameEngine.Get();
  switch (mState.Sequence()) {
    case 0:
      if (engine) engine->StartScript("s001");
      mState.SetSequence(1);
      break;
    case 1:
      if (!engine || !engine->Running()) mState.ChangeState(&ZoSceneTitle::StateTitle, this);
      break;
  }
  return 0;
}

ZO_REGISTER(ZoSceneTitle) {
  Base<ZoScene>("ZoScene");
  Field("isSoftkey", &ZoSceneTitle::isSoftkey);
}
