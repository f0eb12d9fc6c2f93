// The older bit-flag button: state is two bits (held down, selected), shown by a sprite animation, with
// one-frame event bits that the owner polls. Every ZoButton is pressed by the on-screen Space button:
// a press takes the flag, so the down bit lasts one frame.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "input/ZoPadManager.h"

class ZoButtonGroup;
class ZoSpriteAnimation;

class ZoButton : public eng::Component {
 public:
  enum class State : int {
    ButtonUp = 0,
    ButtonDown = 1,
    ButtonSelectedUp = 2,
    ButtonSelectedDown = 3,
    ButtonDownFlag = 1,
    ButtonSelectedFlag = 2,
  };
  enum class EventType : int { None = 0, ButtonUp = 1, ButtonDown = 2, ButtonNotSelected = 4, ButtonSelected = 8 };

  int AnimIndexUp = 0;
  int AnimIndexDown = 0;
  int AnimIndexSelectedUp = 0;
  int AnimIndexSelectedDown = 0;
  bool Toggle = false;     // a press flips the selected bit
  bool SoftTouch = false;  // written by the group, never read
  int Index = 0;
  eng::Rect HitRect{0, 0, 0, 0};  // size of a rectangle centred on the button (x, y: offset of the centre)
  eng::ObjectHandle SpriteObject;  // the object with the sprite animation; empty: this object

  void OnCreate() override;
  void OnFirstUpdate() override;
  void OnFrame() override;
  // A disabled button raises nothing, so no stale event bits are left for the owner to poll.
  void OnDeactivate() override { mEventFlag = 0; }

  int EventFlag() const { return mEventFlag; }
  // True when any of the given event bits was raised this frame.
  bool GetEventFlag(EventType bits) const { return GetEventFlag(static_cast<int>(bits)); }
  bool GetEventFlag(int bits) const { return (mEventFlag & bits) != 0; }
  State CurrentState() const { return static_cast<State>(mState); }

  bool Selected() const { return (mState & SELECTED) != 0; }
  // Sets or clears the selected bit and shows it at once; the events follow in the next frame hook.
  void SetSelected(bool selected);
  // With the down bit: a press as in the frame hook; otherwise the down bit is cleared.
  void ChangeButtonState(State state);
  // State and previous state both become `state`; no event.
  void ForceButtonState(State state);
  bool HitTest(eng::Vec3 worldPoint) const;

  // Enables or disables the ZoButton of `obj`, or with `children` every ZoButton in it and below it.
  static void EnableButton(eng::Object* obj, bool enable, bool children);
  // The ZoButton components of this object's direct children, in child order.
  std::vector<ZoButton*> GetButtonsInChildren() const;
  ZoPadManager::PadButton ButtonAssign() const { return mTargetButton; }
  void SetButtonAssign(ZoPadManager::PadButton b) { mTargetButton = b; }

  static constexpr int DOWN = 1;
  static constexpr int SELECTED = 2;

 protected:
  // The button's own frame step (groups run it for themselves, then their own work).
  void ButtonFrame();
  void ButtonStart();

 private:
  void Press();
  void ShowState();

  int mState = 0;
  int mOldState = 0;
  int mEventFlag = 0;
  eng::Ref<ZoSpriteAnimation> mSprite;
  eng::Ref<ZoButtonGroup> mGroup;
  eng::Ref<ZoPadManager> mPadManager;
  ZoPadManager::PadButton mTargetButton = ZoPadManager::PadButton::ANY_BUTTON;
};
