/*
 * Follows touch 0 through its phases and judges the gesture only at its end. Began stores the
 * start point, the start time and whether the touch lies in Range; Moved strikes out axes; Ended
 * compares the whole displacement with these stored values and calls OnTrigger.
 */
#include "script/triggers/ZoTriggerSwipe.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"

void ZoTriggerSwipe::OnFirstUpdate() { Range = AdjustRange(Range); }

void ZoTriggerSwipe::OnFrame() {
  if (eng::Time::DeltaTime() == 0 || eng::Input::TouchCount() == 0) return;
  const eng::Touch& touch = eng::Input::GetTouch(0);
  const float now = eng::Time::TimeSinceStart();
  switch (touch.phase) {
    case eng::TouchPhase::Began: {
      mLastSwipe = SwipeDirection::None;
      mCouldBeHSwipe = mCouldBeVSwipe = true;
      mStartPos = touch.position;
      mStartTime = now;
      // A Range of zero width and height sets no limit, so the touch may then begin anywhere.
      const bool empty = Range.width == 0 && Range.height == 0;
      eng::Camera* cam = eng::Camera::Main();
      const eng::Vec3 w = cam ? cam->ScreenToWorld(touch.position) : eng::Vec3(touch.position.x, touch.position.y, 0);
      mIsContains = empty || Range.Contains(eng::Vec2(w.x, w.y));
      break;
    }
    case eng::TouchPhase::Moved:
      // The flags are only ever cleared here, so drift is not forgiven: a finger that goes 80
      // units sideways and comes back can no longer make a vertical swipe.
      if (std::fabs(touch.position.x - mStartPos.x) > mMaxSwipeDist) mCouldBeVSwipe = false;
      if (std::fabs(touch.position.y - mStartPos.y) > mMaxSwipeDist) mCouldBeHSwipe = false;
      break;
    case eng::TouchPhase::Ended: {
      if (!mIsContains) break;
      const float elapsed = now - mStartTime;
      const float dx = touch.position.x - mStartPos.x;
      const float dy = touch.position.y - mStartPos.y;
      if (mCouldBeVSwipe && elapsed < mValidSwipeTime && std::fabs(dy) > mMinSwipeDist) {
        mLastSwipe = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
        mLastSwipeTime = now;
        if ((dy > 0 && Direction.y > 0) || (dy < 0 && Direction.y < 0)) {
          Matched = true;
          OnTrigger();
        }
      }
      // Tested after the vertical axis, so on a diagonal flick of dx 20, dy 40 mLastSwipe ends as
      // Right, not Up.
      if (mCouldBeHSwipe && elapsed < mValidSwipeTime && std::fabs(dx) > mMinSwipeDist) {
        mLastSwipe = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
        mLastSwipeTime = now;
        if ((dx > 0 && Direction.x > 0) || (dx < 0 && Direction.x < 0)) {
          Matched = true;
          OnTrigger();
        }
      }
      mIsContains = false;
      break;
    }
    case eng::TouchPhase::Stationary:
    case eng::TouchPhase::Canceled:
      break;
  }
}

ZO_REGISTER(ZoTriggerSwipe) {
  Base<ZoTrigger>("ZoTrigger");
  Field("Direction", &ZoTriggerSwipe::Direction);
  Field("Range", &ZoTriggerSwipe::Range);
  Field("IntervalTime", &ZoTriggerSwipe::IntervalTime);
}
