// Condition `beginIf target="swipe"`: a flick of the first touch, in frame time (it also fires while the
// script is paused). A release within 0.5 s of the touch, beyond 14 screen units on an axis that the
// touch did not leave by more than 70 units on the other, is a swipe on that axis; it fires when
// Direction points the same way. Vertical and horizontal can both fire on one release.
#pragma once
#include "engine/Math.h"
#include "script/triggers/ZoTrigger.h"

class ZoTriggerSwipe : public ZoTrigger {
 public:
  enum class SwipeDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Count = 5 };

  eng::Vec3 Direction;
  eng::Rect Range;         // world units; where the touch must begin
  float IntervalTime = 0;  // not used

  SwipeDirection LastSwipe() const { return mLastSwipe; }

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  float mMaxSwipeDist = 70;   // screen units
  float mMinSwipeDist = 14;   // screen units
  float mValidSwipeTime = 0.5f;  // seconds
  float mStartTime = 0;
  eng::Vec2 mStartPos;
  bool mCouldBeHSwipe = false;
  bool mCouldBeVSwipe = false;
  bool mIsContains = false;
  SwipeDirection mLastSwipe = SwipeDirection::None;
  float mLastSwipeTime = 0;
};
