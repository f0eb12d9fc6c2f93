/*
 * Decides how two players will control the game and then opens the next scene. The states in
 * mState handle fades and the back key, while two coroutines wait for the players' input; both
 * sides communicate through mSceneResult. A coroutine that gets its answer changes the state
 * itself, except after Return, when StateMain has already started the leave. The pairing outcome
 * is kept in flags of ZoPadManager, which outlast the state that set them.
 */
#include "scenes/ZoScenePairMenu.h"

#include "core/ZoAudioManager.h"
#include "core/ZoText.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "library/Utility/Routine.h"
#include "presentation/ZoBlink2.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneGameMain.h"
#include "scenes/ZoSceneUtil.h"

using Quarvo::Utility::Routine;

namespace {
constexpr int GUIDE_TEXT_ID = 20090;
constexpr int GUIDE_TEXT_ID_CONTROLLER = 20091;
constexpr float GUIDE_BLINK_SHOW = 1.0f;  // seconds
constexpr float MUSIC_FADE = 2.0f;        // seconds

void SetActive(const eng::ObjectHandle& h, bool active) {
  if (eng::Object* o = h.Get()) o->SetActive(active);
}
}  // namespace

bool ZoScenePairMenu::SpaceReleased() {
  // The key is looked up once, on the first call, and kept for later frames.
  static const eng::Key space = eng::Input::KeyFromName("Space");
  return eng::Input::GetKeyUp(space);
}

void ZoScenePairMenu::OnFirstUpdate() {
  ZoPadManager* pad = ZoPadManager::Instance();
  // The guide text depends on the first player's controller; without a pad manager the keyboard
  // text is used.
  const int textId = pad && pad->IsConnectedController1p ? GUIDE_TEXT_ID_CONTROLLER : GUIDE_TEXT_ID;
  ZoUtil::SetLocalizeHorizontalText(GetObject(), "navi/label", ZoText::GetTextOfHorizontalLabel(textId));
  // Runs after the text is set, so the blink is added to the renderers the label has by then.
  if (eng::Object* label = GetObject()->FindPath("navi/label"))
    for (eng::MeshRenderer* r : label->GetComponentsInChildren<eng::MeshRenderer>(true))
      r->GetObject()->AddComponent<ZoBlink2>()->ShowTime = GUIDE_BLINK_SHOW;
  SetActive(mKeyboardImage, false);
  mState.ChangeState(&ZoScenePairMenu::StateEnter, this);
}

void ZoScenePairMenu::OnFrame() { mState.Execute(); }

int ZoScenePairMenu::StateEnter() {
  // StepEnter is called each frame and returns true once the enter steps are complete.
  if (ZoSceneUtil::StepEnter(mState, ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None))
    mState.ChangeState(&ZoScenePairMenu::StateMain, this);
  return 0;
}

// Step 0 starts the pairing routine once; step 1 then watches the back key while the routine runs
// beside it.
int ZoScenePairMenu::StateMain() {
  switch (mState.Sequence()) {
    case 0: {
      ZoSceneUtil::EnableSoftKeys(true);
      // The pairing routine: controller pairing is a stub, so a Space release or the back key ends it.
      Routine::Start(*this, [](ZoScenePairMenu* self) -> Routine {
        co_await Routine::Seconds(1.0f);
        ZoPadManager* pad = ZoPadManager::Instance();
        if (pad) pad->ShowControllerSupport();
        co_await Routine::NextFrame();
        // The instance is fetched again after each wait, because a pointer held across frames
        // could have become stale.
        pad = ZoPadManager::Instance();
        if (pad) pad->IsPairMenuScene = true;
        for (;;) {
          pad = ZoPadManager::Instance();
          if (pad && pad->IsController1p && pad->IsController2p) break;
          // A release in the frame of the back key changes nothing: the scene is on its way out.
          if (SpaceReleased() && self->mSceneResult != Result::Return) {
            // Records keyboard sharing: the split goes on, and the second player's controller
            // flags go off so that no half-finished pairing remains.
            if (pad) {
              pad->IsKeyboardSplit = true;
              pad->IsConnectedController2p = false;
              pad->IsController2p = false;
              pad->IsPairMenuScene = false;
            }
            self->mSceneResult = Result::InputKeyboard;
            break;
          }
          if (pad && pad->IsPairing(ZoPadManager::Player::P2)) {
            pad->IsController2p = true;
            // A pairing counts only while on-screen Space is not set. If it is set, both flags are
            // taken back and the loop tries again on the next frame.
            if (!Q_InGameBtn::Space_InGame) {
              pad->IsConnectedController2p = true;
              pad->IsPairMenuScene = false;
              break;
            }
            pad->IsConnectedController2p = false;
            pad->IsController2p = false;
          }
          // Set by step 1 of StateMain, which has already switched to StateLeave; the routine only
          // has to end.
          if (self->mSceneResult == Result::Return) {
            if (pad) pad->IsPairMenuScene = false;
            break;
          }
          co_await Routine::NextFrame();
        }
        // Keyboard sharing shows the layout picture first, while a controller pairing goes
        // straight to the game. After Return nothing is changed, since another ChangeState would
        // interfere with the leave in progress.
        if (self->mSceneResult == Result::InputKeyboard) {
          self->mState.ChangeState(&ZoScenePairMenu::StateKeyboard, self);
        } else if (self->mSceneResult != Result::Return) {
          self->mSceneResult = Result::InputOK;
          self->mState.ChangeState(&ZoScenePairMenu::StateLeave, self);
        }
      }(this));
      mState.SetSequence(1);
      break;
    }
    case 1:
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        mSceneResult = Result::Return;
        mState.ChangeState(&ZoScenePairMenu::StateLeave, this);
      }
      break;
  }
  return 0;
}

// Fades out, swaps the guide for the keyboard picture, fades in and waits for Space. The back key
// is not polled in this state, so Space is the way on.
int ZoScenePairMenu::StateKeyboard() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      mState.SetSequence(1);
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) {
        // The swap happens while the screen is faded out, so the player does not see it.
        SetActive(mNavi, false);
        SetActive(mKeyboardImage, true);
        ZoSceneUtil::FadeIn();
        mState.SetSequence(2);
      }
      break;
    case 2:
      if (ZoSceneUtil::FadeFinished()) {
        // The keyboard routine: the next Space (on-screen or physical) goes on.
        Routine::Start(*this, [](ZoScenePairMenu* self) -> Routine {
          // This first wait lets SetSequence(3) below run before the routine can switch the state;
          // in the other order it would alter the sequence of StateLeave.
          co_await Routine::NextFrame();
          while (!Q_InGameBtn::Space_InGame && !SpaceReleased()) co_await Routine::NextFrame();
          self->mSceneResult = Result::InputOK;
          self->mState.ChangeState(&ZoScenePairMenu::StateLeave, self);
        }(this));
        // No case handles 3, so the state idles until the routine moves on, and the routine is not
        // started twice.
        mState.SetSequence(3);
      }
      break;
  }
  return 0;
}

int ZoScenePairMenu::StateLeave() {
  switch (mState.Sequence()) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(false);
      ZoSceneUtil::FadeOut();
      // The music fades only on the way into the game; going back to the main menu leaves it
      // playing.
      if (mSceneResult == Result::InputOK)
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(MUSIC_FADE);
      mState.SetSequence(1);
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      SetActive(mNavi, true);
      SetActive(mKeyboardImage, false);
      // Cleared before the scene change, so a failed change is logged once instead of on every
      // frame.
      mState.ChangeState(nullptr);
      if (mSceneResult == Result::InputOK) {
        // The cast gives null both for a scene that did not open and for one of another type;
        // either case is logged.
        if (auto* next = dynamic_cast<ZoSceneGameMain*>(ChangeScene("ZoSceneGameMain")))
          next->SetRun(ZoConst::GameMode::PelmoraPair);
        else
          eng::Log::Error("ZoScenePairMenu: cannot open scene 'ZoSceneGameMain'");
      } else if (!ChangeScene("ZoSceneMainMenu")) {
        eng::Log::Error("ZoScenePairMenu: cannot open scene 'ZoSceneMainMenu'");
      }
      break;
  }
  return 0;
}

ZO_REGISTER(ZoScenePairMenu) {
  Base<ZoScene>("ZoScene");
  Field("mNavi", &ZoScenePairMenu::mNavi);
  Field("mKeyboardImage", &ZoScenePairMenu::mKeyboardImage);
  // The main menu sets this field by its registered name, so renaming it here would break that
  // link.
  Field("GameMode", &ZoScenePairMenu::GameMode);
}
