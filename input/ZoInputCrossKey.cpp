/*
 * Turns pointer movement into single-frame direction pulses. Update waits for a held pointer
 * inside the hit rect, then measures from mStartPos until the pointer is released.
 */
#include "input/ZoInputCrossKey.h"

#include "engine/Input.h"
#include "input/ZoInputDrag.h"

void ZoInputCrossKey::Clear() {
  mState = State::TouchUp;
  mStartPos = mEndPos = {};
  mDirSlide = None;
}

bool ZoInputCrossKey::HitTest(eng::Vec3 pos) const {
  if (mHitRect.width == 0 || mHitRect.height == 0) return true;
  return mHitRect.Contains({pos.x, pos.y});
}

void ZoInputCrossKey::Update() {
  if (!mEnabled) return;
  mDirSlide = None;
  // Tests for held, not for the moment of pressing, so a pointer pressed outside the rect starts
  // its swipe on entering it.
  const bool held = eng::Input::GetMouseButton(0);
  if (mState == State::TouchUp) {
    if (!held) return;
    const eng::Vec3 p = ZoInputDrag::PointerWorld();
    if (!HitTest(p)) return;
    mStartPos = mEndPos = p;
    mState = State::TouchDown;
    return;
  }
  if (!held) {
    mState = State::TouchUp;
    return;
  }
  mEndPos = ZoInputDrag::PointerWorld();
  const eng::Vec3 d = mEndPos - mStartPos;
  // Vertical wins over horizontal: with threshold 5, a move of (9, 6) gives Up, or Right if Up is
  // masked out.
  if ((mDirMask & Up) && d.y >= mThreshold) mDirSlide = Up;
  else if ((mDirMask & Down) && d.y <= -mThreshold) mDirSlide = Down;
  else if ((mDirMask & Left) && d.x <= -mThreshold) mDirSlide = Left;
  else if ((mDirMask & Right) && d.x >= mThreshold) mDirSlide = Right;
  // Restarting here lets one long drag give several pulses.
  if (mDirSlide != None) mStartPos = mEndPos;
}
