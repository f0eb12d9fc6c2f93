/*
 * Shows the best endless score with a start button and opens the scene that was chosen. StateEnter
 * builds the screen with the input off and waits a moment, StateMain polls the back key and the
 * button, and StateLeave fades out and changes the scene by mResult. The number and its unit are
 * drawn by the helpers shared with the endless play scene.
 */
#include "scenes/ZoSceneEndlessMenu.h"

#include "core/ZoAudioManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/ZoButton.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteNumber.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoSceneEndless.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr float ENTER_WAIT = 0.3f;  // seconds
constexpr int TITLE_TEXT_ID = 20120;
constexpr int START_TEXT_ID = 20121;

void PlaySound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

void ZoSceneEndlessMenu::OnFirstUpdate() { mNextState = State(&ZoSceneEndlessMenu::StateEnter, this); }

void ZoSceneEndlessMenu::OnRemove() {
  // Covers a removal that does not pass through the end of StateLeave. After a normal leave the
  // handle is already empty, so the screen is not destroyed twice.
  if (eng::Object* o = mScreenObject.Get()) eng::Destroy(o);
}

void ZoSceneEndlessMenu::StateEnter() {
  switch (mSequence) {
    case 0: {
      // The screen gets no parent, so this scene must destroy it itself, in StateLeave or
      // OnRemove.
      eng::Object* screen = ScreenPrefab ? eng::World::Get().Instantiate(*ScreenPrefab) : nullptr;
      if (!screen) eng::Log::Error("ZoSceneEndlessMenu: no menu screen template");
      mScreenObject = screen ? screen->Handle() : eng::ObjectHandle();
      eng::Object* start = screen ? screen->FindPath("btnStart") : nullptr;
      mButtonStart = eng::Ref<ZoButton>(start ? start->GetComponent<ZoButton>() : nullptr);
      if (start) ZoUtil::SetLocalizeHorizontalText(start, "label", ZoText::GetTextOfHorizontalLabel(START_TEXT_ID));
      if (screen) ZoUtil::SetLocalizeHorizontalText(screen, "title", ZoText::GetTextOfHorizontalLabel(TITLE_TEXT_ID));
      // The number has to be found first, because PlaceEndlessUnit below measures from it.
      mScoreNumber = eng::Ref<ZoSpriteNumber>(ShowEndlessScore(screen, EndlessBestScore()));
      // The button stays off until StateMain, so the game cannot be started during ENTER_WAIT.
      if (ZoButton* b = mButtonStart.Get()) b->SetEnabled(false);
      PlaceEndlessUnit(screen, mScoreNumber.Get());
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_title", true);
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::Return, ZoSoftKeys::Label::None);
      ZoSceneUtil::FadeIn();
      BeginWait(ENTER_WAIT);
      mSequence = 1;
      break;
    }
    case 1:
      if (!Waiting()) mNextState = State(&ZoSceneEndlessMenu::StateMain, this);
      break;
  }
}

void ZoSceneEndlessMenu::StateMain() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::EnableSoftKeys(true);
      if (ZoButton* b = mButtonStart.Get()) {
        b->SetEnabled(true);
        // Clears an earlier selection, which step 1 would otherwise read as a press.
        b->SetSelected(false);
      }
      mSequence = 1;
      break;
    case 1: {
      ZoButton* start = mButtonStart.Get();
      // The back key is tested first, so it wins when both are pressed in the same frame. With
      // neither, the break below skips the sound and the state stays in this step.
      if (ZoSceneUtil::SoftKeyLeftSelected()) {
        ZoSceneUtil::ResetSoftKeys();
        ZoSceneUtil::EnableSoftKeys(false);
        mResult = Result::Return;
      } else if (start && start->Selected()) {
        mResult = Result::BeginGame;
      } else {
        break;
      }
      PlaySound("se_ok");
      mNextState = State(&ZoSceneEndlessMenu::StateLeave, this);
      break;
    }
  }
}

void ZoSceneEndlessMenu::StateLeave() {
  switch (mSequence) {
    case 0:
      // The Return branch has already switched the soft keys off; this covers the start button's
      // path, which has not.
      ZoSceneUtil::EnableSoftKeys(false);
      if (ZoButton* b = mButtonStart.Get()) b->SetEnabled(false);
      ZoSceneUtil::FadeOut();
      mSequence = 1;
      break;
    case 1:
      if (!ZoSceneUtil::FadeFinished()) break;
      if (eng::Object* o = mScreenObject.Get()) eng::Destroy(o);
      mScreenObject = {};
      mNextState = State();
      {
        // Any result other than BeginGame leads to the top menu.
        const char* next = mResult == Result::BeginGame ? "ZoSceneEndless" : "ZoSceneTopMenu";
        if (!ChangeScene(next)) eng::Log::Error(std::string("ZoSceneEndlessMenu: cannot open scene '") + next + "'");
      }
      break;
  }
}

ZO_REGISTER(ZoSceneEndlessMenu) {
  Base<ZoScene>("ZoScene");
  Field("ScreenPrefab", &ZoSceneEndlessMenu::ScreenPrefab);
}
