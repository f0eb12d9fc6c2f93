/*
 * Moves a cursor by the analog stick and lets successive Space presses switch between ButtonDown
 * and ButtonUp. Update handles the press first, at the cursor's position before this frame's
 * movement, then moves the cursor. Clearing the shared flag keeps other readers, such as ZoButton,
 * from seeing the same press.
 */
#include "input/ZoInputPad.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"

ZoInputPad::ZoInputPad() : mPadManager(ZoPadManager::Instance()) {}

bool ZoInputPad::HitTest(eng::Vec3 pos) {
  if (mHitAreaList.empty()) {
    mHitRect = eng::Rect(0, 0, 0, 0);
    return true;
  }
  eng::Object* owner = mOwner.Get();
  for (const eng::Rect& area : mHitAreaList) {
    eng::Rect r = area;
    if (owner) {
      const eng::Vec3 p = owner->Position();
      const eng::Vec3 s = owner->LossyScale();
      r = eng::Rect(r.x + p.x, r.y + p.y, r.width * s.x, r.height * s.y);
    }
    if (r.Contains({pos.x, pos.y})) {
      // Keeps the area as it was added, without the owner's position and scale; a miss empties
      // mHitRect instead.
      mHitRect = area;
      return true;
    }
  }
  mHitRect.reset();
  return false;
}

void ZoInputPad::Update() {
  if (!mEnabled) return;
  eng::Object* cursor = mCursor.Get();
  if (!cursor) return;  // required
  mTrigger = None;
  eng::Vec3 p = cursor->Position();
  p.z = 0;
  if (mState == State::ButtonUp && Q_InGameBtn::Space_InGame) {
    Q_InGameBtn::Space_InGame = false;
    // Set even when the cursor misses all areas, so the press after a miss is still spent on the
    // release.
    mState = State::ButtonDown;
    if (HitTest(p)) {
      mTrigger = Click;
      if (!isClicked) mStartPos = p;
      else mEndPos = p;
      isClicked = !isClicked;
    }
    const float now = eng::Time::TimeSinceStart();
    // Releases do not reach this timing, so a double click is a first and third press within 0.3
    // s: presses at 1.0, 1.1 and 1.2 s qualify. Misses count too, so DoubleClick can come without
    // Click.
    if (mSingleClickTime == 0) {
      mSingleClickTime = now;
    } else if (now - mSingleClickTime < mDoubleClickTimeSpan) {
      mSingleClickTime = 0;
      mTrigger |= DoubleClick;
    } else {
      mSingleClickTime = now;
    }
  } else if (mState == State::ButtonDown && Q_InGameBtn::Space_InGame) {
    Q_InGameBtn::Space_InGame = false;
    eng::Log::Info("ButtonUP!!");
    mState = State::ButtonUp;
    mTrigger = None;
  }
  mLastPos = p;
  // Falls back to the current instance when none could be stored in the constructor.
  ZoPadManager* pad = mPadManager ? mPadManager.Get() : ZoPadManager::Instance();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : eng::Vec3{};
  eng::Vec3 next = p + stick * mMoveScale;
  // A range of 0 x 0 lifts the limit.
  if (mMoveRange.width != 0 || mMoveRange.height != 0) {
    next.x = std::clamp(next.x, mMoveRange.XMin(), mMoveRange.XMax());
    next.y = std::clamp(next.y, mMoveRange.YMin(), mMoveRange.YMax());
  }
  next.z = 0;
  cursor->SetPosition(next);
  // Taken after clamping, so it is the distance really moved: at x 428 with a step of 5 and a
  // limit of 430, it is 2.
  mDeltaPos = next - mLastPos;
}
