/*
 * Follows mouse button 0 from press to release and keeps the start, latest and delta points in
 * world space. Update sets trigger bits on the frames where a drag starts or ends. The hit area is
 * tested at the press alone, so a drag may leave it.
 */
#include "input/ZoInputDrag.h"

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Time.h"

eng::Vec3 ZoInputDrag::PointerWorld() {
  const eng::Vec2 screen = eng::Input::MousePosition();
  eng::Camera* cam = eng::Camera::Main();
  // Without a main camera the screen coordinates are used unconverted.
  eng::Vec3 w = cam ? cam->ScreenToWorld(screen) : eng::Vec3{screen.x, screen.y, 0};
  w.z = 0;
  return w;
}

bool ZoInputDrag::HitTest(eng::Vec3 pos) const {
  if (mHitRect.width == 0 || mHitRect.height == 0) return true;
  eng::Rect r = mHitRect;
  if (eng::Object* owner = mOwner.Get()) {
    const eng::Vec3 p = owner->Position();
    const eng::Vec3 s = owner->LossyScale();
    r = eng::Rect(r.x + p.x, r.y + p.y, r.width * s.x, r.height * s.y);
  }
  return r.Contains({pos.x, pos.y});
}

void ZoInputDrag::Update() {
  if (!mEnabled) return;
  mTrigger = None;
  if (mState == State::TouchUp) {
    if (!eng::Input::GetMouseButtonDown(0)) return;
    const eng::Vec3 p = PointerWorld();
    if (!HitTest(p)) return;
    mStartPos = mEndPos = p;
    mState = State::TouchDown;
    mTrigger = TouchDown;
    const float now = eng::Time::TimeSinceStart();
    // A double tap uses up the stored time, so taps at 1.0, 1.2 and 1.3 s give a double on the
    // second and a new single on the third.
    if (mSingleClickTime != 0 && now - mSingleClickTime < mDoubleClickTimeSpan) {
      mSingleClickTime = 0;
      mTrigger |= DoubleTouchDown;
    } else {
      mSingleClickTime = now;
    }
    return;
  }
  if (eng::Input::GetMouseButton(0)) {
    const eng::Vec3 p = PointerWorld();
    // Needs the previous frame's mEndPos, so it must come before that is overwritten.
    mDeltaPos = p - mEndPos;
    mDragPos = p - mStartPos;
    mEndPos = p;
  } else {
    mState = State::TouchUp;
    mTrigger = TouchUp;
    mDeltaPos = {};
  }
}
