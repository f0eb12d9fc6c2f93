// Tracks one pointer drag in world points for its owner (a stage object or a scene): press, hold and
// release, with a double tap when two presses come less than 0.3 s apart. The owner calls Update once in
// each of its frames and then reads the properties.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class ZoInputDrag {
 public:
  enum class State { None = 0, TouchUp = 1, TouchDown = 2 };
  // Bits of one frame.
  enum Trigger : int { None = 0, TouchUp = 1, TouchDown = 2, DoubleTouchDown = 4 };

  void Update();
  // A zero-size rect hits everywhere; with an owner the rect is moved by its world x, y and scaled by its scale.
  bool HitTest(eng::Vec3 pos) const;

  bool Enabled() const { return mEnabled; }
  void SetEnabled(bool e) { mEnabled = e; }
  eng::Rect HitRect() const { return mHitRect; }
  void SetHitRect(eng::Rect r) { mHitRect = r; }
  eng::Vec3 DeltaPosition() const { return mDeltaPos; }
  eng::Vec3 DragPosition() const { return mDragPos; }
  State InputState() const { return mState; }
  int InputTrigger() const { return mTrigger; }
  eng::Vec3 StartPosition() const { return mStartPos; }
  eng::Vec3 EndPosition() const { return mEndPos; }
  eng::Object* Owner() const { return mOwner.Get(); }
  void SetOwner(eng::Object* o) { mOwner = eng::ObjectHandle(o); }

  // The pointer (touch 0 or the mouse) in world points of the main camera.
  static eng::Vec3 PointerWorld();

 private:
  bool mEnabled = true;
  eng::Rect mHitRect{-240, -240, 480, 480};
  State mState = State::TouchUp;
  int mTrigger = None;
  eng::Vec3 mStartPos, mEndPos, mDeltaPos, mDragPos;
  eng::ObjectHandle mOwner;
  float mSingleClickTime = 0;  // game seconds of the last single tap; 0: none
  float mDoubleClickTimeSpan = 0.3f;
};
