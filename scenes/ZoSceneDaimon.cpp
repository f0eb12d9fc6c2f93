/*
 * Shows a number card through three states, each a small sequence counted by mSequence: enter
 * builds the card and fades in, main waits for the button or the time limit, leave fades out,
 * destroys the card and pops the scene. The button stays disabled until the main state, so the
 * card stands for at least ENTER_SECONDS.
 */
#include "scenes/ZoSceneDaimon.h"

#include "engine/World.h"
#include "input/ZoButton.h"
#include "input/ZoSoftKeys.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteNumber.h"
#include "scenes/ZoSceneUtil.h"

namespace {
constexpr float ENTER_SECONDS = 0.3f;  // the card cannot be skipped before this
constexpr float SHOW_SECONDS = 2.0f;
}  // namespace

void ZoSceneDaimon::OnFirstUpdate() { mNextState = State(&ZoSceneDaimon::StateEnter, this); }

void ZoSceneDaimon::StateEnter() {
  switch (mSequence) {
    case 0: {
      // Without a template the handles stay empty and each use below is skipped; the states still
      // run on their timers, so the scene pops itself all the same.
      eng::Object* screen = ScreenPrehab ? eng::World::Get().Instantiate(*ScreenPrehab, GetObject()) : nullptr;
      mScreenObject = eng::ObjectHandle(screen);
      if (screen) {
        eng::Object* number = screen->FindChild("number");
        eng::Object* button = screen->FindChild("button");
        mNumber = number ? number->GetComponent<ZoSpriteNumber>() : nullptr;
        mButton = button ? button->GetComponent<ZoButton>() : nullptr;
      }
      if (ZoButton* b = mButton.Get()) b->SetEnabled(false);
      if (ZoSpriteNumber* n = mNumber.Get()) {
        // Setting Number alone does not redraw the digits; UpdateNumber() has to follow.
        n->Number = Number;
        n->UpdateNumber();
      }
      ZoSceneUtil::SetSoftKeys(ZoSoftKeys::Label::None, ZoSoftKeys::Label::None);
      ZoSceneUtil::FadeIn();
      BeginWait(ENTER_SECONDS);
      ++mSequence;
      break;
    }
    case 1:
      if (!Waiting()) mNextState = State(&ZoSceneDaimon::StateMain, this);
      break;
  }
}

void ZoSceneDaimon::StateMain() {
  switch (mSequence) {
    case 0:
      if (ZoButton* b = mButton.Get()) b->SetEnabled(true);
      // This wait starts after the entry wait, so an untouched card stands for about 0.3 + 2.0 =
      // 2.3 s before it fades out.
      BeginWait(SHOW_SECONDS);
      ++mSequence;
      break;
    case 1: {
      ZoButton* b = mButton.Get();
      const bool pressed = b && b->GetEventFlag(ZoButton::EventType::ButtonDown);
      if (pressed || !Waiting()) mNextState = State(&ZoSceneDaimon::StateLeave, this);
      break;
    }
  }
}

void ZoSceneDaimon::StateLeave() {
  switch (mSequence) {
    case 0:
      ZoSceneUtil::FadeOut();
      ++mSequence;
      break;
    case 1:
      if (ZoSceneUtil::FadeFinished()) {
        // The card goes only once the fade has ended, so it does not vanish in view. The empty
        // state then leaves no further step to run.
        if (eng::Object* screen = mScreenObject.Get()) eng::Destroy(screen);
        PopScene(true);
        mNextState = State();
      }
      break;
  }
}

ZO_REGISTER(ZoSceneDaimon) {
  Base<ZoScene>("ZoScene");
  Field("ScreenPrehab", &ZoSceneDaimon::ScreenPrehab);
  Field("Number", &ZoSceneDaimon::Number);
}
