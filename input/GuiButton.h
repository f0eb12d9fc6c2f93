// A Gui button driven by a small state machine. A state requested through ChangeState (the next-state
// field) takes effect on the button's next frame, when its events fire. In pad-cursor terms Down means
// the cursor is on the button and Selected that it was confirmed.
#pragma once
#include "engine/Math.h"
#include "input/GuiComponent.h"
#include "input/GuiEvent.h"
#include "input/GuiUserData.h"

class Sprite;

class GuiButton : public GuiComponent {
 public:
  enum class ButtonState { None = 0, Up = 1, Down = 2, Selected = 3, Disabled = 4 };
  enum class ButtonType { Push = 0, Touch = 1, Pad = 2 };

  GuiEvent<GuiButton*> StateChanged;
  GuiEvent<GuiButton*> ButtonSelected;
  GuiEvent<GuiButton*> UserDataChanged;

  bool Selected = false;  // kept for the data layout; never read
  ButtonState State = ButtonState::Up;
  ButtonType Type = ButtonType::Push;
  eng::Rect HitRect{0, 0, 0, 0};  // relative to the button's world position
  eng::Ref<GuiComponent> ParentHitObject;
  int ButtonIndex = 0;

  void OnCreate() override;
  void OnFirstUpdate() override;
  void OnFrame() override;

  bool HitTest(eng::Vec3 worldPoint) const override;
  virtual void UpdateInput();
  virtual void Refresh() {}
  virtual void OnStateChanged();
  virtual void OnButtonSelected();
  virtual void OnUserDataChanged();

  // Requests a state for the button's next frame.
  void ChangeState(ButtonState next) { mNextState = next; }
  ButtonState NextState() const { return mNextState; }
  bool StateChangedThisFrame() const { return mStateChanged; }

  const GuiUserDataPtr& UserData() const { return mUserData; }
  // Stores a different object and calls OnUserDataChanged; the same object again does nothing.
  void SetUserData(GuiUserDataPtr data);

 protected:
  Sprite* SelfSprite() const;

 private:
  GuiUserDataPtr mUserData;
  bool mStateChanged = false;
  bool mSelectChanged = false;
  eng::Ref<Sprite> mSelfSprite;
  ButtonState mNextState = ButtonState::None;
};
