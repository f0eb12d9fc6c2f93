/*
 * Runs one button's state machine each frame: pointer input or ChangeState leaves a requested
 * state, and OnFrame turns it into State and raises the events. UpdateInput runs before the
 * request is taken, so for Touch and Push buttons the pointer can replace a state that code asked
 * for.
 */
#include "input/GuiButton.h"

#include "engine/Input.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"

void GuiButton::OnCreate() {
  mSelfSprite = eng::Ref<Sprite>(GetComponent<Sprite>());
  // Replaces the Push default from the header, so a pointer-driven button must set its Type after
  // this has run.
  Type = ButtonType::Pad;
}

void GuiButton::OnFirstUpdate() { Refresh(); }

Sprite* GuiButton::SelfSprite() const { return mSelfSprite.Get(); }

void GuiButton::OnFrame() {
  // While disabled, a pending request is kept and takes effect once the button is enabled again.
  if (!GuiEnabled) return;
  mStateChanged = false;
  UpdateInput();
  if (mNextState == ButtonState::None) return;
  State = mNextState;
  // Cleared before the events, so a state requested by a handler survives until the next frame.
  mNextState = ButtonState::None;
  mStateChanged = true;
  OnStateChanged();
  if (State == ButtonState::Selected) OnButtonSelected();
}

bool GuiButton::HitTest(eng::Vec3 worldPoint) const {
  if (const GuiComponent* parent = ParentHitObject.Get(); parent && !parent->HitTest(worldPoint)) return false;
  return RectHit(HitRect, Obj(), worldPoint);
}

// Pointer handling for Touch and Push buttons; Pad buttons change only when code asks.
void GuiButton::UpdateInput() {
  if (Type == ButtonType::Pad || State == ButtonState::Disabled) return;
  const bool held = eng::Input::GetMouseButton(0);
  const bool inside = HitTest(PointerWorld());
  if (Type == ButtonType::Touch) {
    if ((State == ButtonState::Up || State == ButtonState::Selected) && held && inside)
      mNextState = ButtonState::Down;
    else if (State == ButtonState::Down && (!held || !inside))
      mNextState = ButtonState::Selected;
  } else {
    // Push needs the press to begin inside, whereas Touch also accepts a held pointer sliding in.
    if (State == ButtonState::Up && eng::Input::GetMouseButtonDown(0) && inside)
      mNextState = ButtonState::Down;
    else if (State == ButtonState::Down && !held)
      mNextState = ButtonState::Selected;
    else if (State == ButtonState::Down && !inside)
      mNextState = ButtonState::Up;
  }
}

void GuiButton::OnStateChanged() {
  Refresh();
  StateChanged.Raise(this);
}

void GuiButton::OnButtonSelected() { ButtonSelected.Raise(this); }

void GuiButton::OnUserDataChanged() { UserDataChanged.Raise(this); }

void GuiButton::SetUserData(GuiUserDataPtr data) {
  if (data == mUserData) return;
  mUserData = std::move(data);
  OnUserDataChanged();
}

ZO_REGISTER(GuiButton) {
  Base<GuiComponent>("GuiComponent");
  Field("State", &GuiButton::State);
  Field("HitRect", &GuiButton::HitRect);
  Field("ParentHitObject", &GuiButton::ParentHitObject);
  Field("ButtonIndex", &GuiButton::ButtonIndex);
}
