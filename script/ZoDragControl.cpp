/*
 * Steers one object from two sides each frame: a hold moves mTouchState from None through Touching
 * to Releasing and back, while the stick velocity moves the position in every state. The state
 * decides when the object's tweens are removed, which position mOrigin remembers and when the
 * object may jump back to it.
 */
#include "script/ZoDragControl.h"

#include <algorithm>

#include "core/ZoScriptTime.h"
#include "engine/Input.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/motion/ZoTweener.h"

namespace { constexpr float SMOOTHING = 0.4f; }  // share of last frame's velocity kept

void ZoDragControl::OnCreate() {
  mCamera = eng::Camera::Main();
  mTouchState = TouchState::None;
  mPadMng = ZoPadManager::Instance();
}

eng::Vec3 ZoDragControl::PointerWorld() const {
  const eng::Vec2 screen = eng::Input::MousePosition();
  eng::Camera* cam = mCamera.Get();
  eng::Vec3 w = cam ? cam->ScreenToWorld(screen) : eng::Vec3(screen.x, screen.y, 0);
  w.z = Obj().Position().z;
  return w;
}

bool ZoDragControl::Contains(eng::Vec2 screen) const {
  eng::Camera* cam = mCamera.Get();
  const eng::Vec3 w = cam ? cam->ScreenToWorld(screen) : eng::Vec3(screen.x, screen.y, 0);
  if (!ScreenRange.Contains(eng::Vec2(w.x, w.y))) return false;
  if (!OnlyGrab) return true;
  const eng::Vec3 p = Obj().Position();
  eng::Rect grab = GrabRange;
  // GrabRange is relative, so it moves with the object: {-20, -20, 40, 40} at (100, 50) covers x
  // 80 to 120 and y 30 to 70.
  grab.x += p.x;
  grab.y += p.y;
  return grab.Contains(eng::Vec2(w.x, w.y));
}

void ZoDragControl::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  eng::Object& obj = Obj();
  // Tested, never taken: other readers still see these presses.
  const bool held = Q_InGameBtn::Space_InGame || Q_InGamebtnController::Q_IsA || eng::Input::GetMouseButton(0);

  if (mTouchState == TouchState::None && held) {
    if (Contains(eng::Input::MousePosition())) {
      for (ZoTweener* t : obj.GetComponents<ZoTweener>()) eng::Destroy(t);
      mTouchState = TouchState::Touching;
      mOrigin = obj.Position();
      mOldPosition = PointerWorld();
    }
  } else if (mTouchState == TouchState::Touching && held) {
    mOldPosition = PointerWorld();
  } else if (mTouchState == TouchState::Touching && !held) {
    mFrameCount = 0;
    // A new press is not taken while Releasing; it has to wait until the state is None again.
    mTouchState = TouchState::Releasing;
  }

  const eng::Vec3 p = obj.Position();
  const auto player = Player == 1 ? ZoPadManager::Player::P1 : ZoPadManager::Player::P2;
  ZoPadManager* pad = mPadMng.Get();
  const eng::Vec3 s = pad ? pad->GetAnalogStick(player) : Q_InGamebtnController::Q_Input;
  // While the object rests untaken, the origin follows it, so a movement begun without a hold
  // leaves the origin at its starting place.
  if (lastPadFx == 0 && lastPadFy == 0 && mTouchState == TouchState::None) mOrigin = p;
  // With a steady stick of 1 and MoveScale 1 the velocity runs 1, 1.4, 1.56 and nears 1.67.
  const float vx = s.x * MoveScale + lastPadFx * SMOOTHING;
  const float vy = s.y * MoveScale + lastPadFy * SMOOTHING;
  lastPadFx = vx;
  lastPadFy = vy;
  eng::Vec3 next(p.x + vx, p.y + vy, p.z);
  // The limit applies whatever UseRange says.
  if (!(Range.width == 0 && Range.height == 0)) {
    // std::clamp needs its low bound no greater than its high one; the max keeps that true for a
    // Range of negative size.
    next.x = std::clamp(next.x, Range.XMin(), std::max(Range.XMin(), Range.XMax()));
    next.y = std::clamp(next.y, Range.YMin(), std::max(Range.YMin(), Range.YMax()));
  }
  obj.SetPosition(next);

  if (vx == 0 && vy == 0 && mTouchState == TouchState::Releasing) {
    if (Rewind) {
      // With RewindWait 1 the first still frame only counts and the second one jumps back.
      if (mFrameCount < RewindWait) {
        ++mFrameCount;
        return;
      }
      obj.SetPosition(mOrigin);
    }
    mTouchState = TouchState::None;
  }
}

ZO_REGISTER(ZoDragControl) {
  Field("Range", &ZoDragControl::Range);
  Field("GrabRange", &ZoDragControl::GrabRange);
  Field("ScreenRange", &ZoDragControl::ScreenRange);
  Field("UseRange", &ZoDragControl::UseRange);
  Field("Rewind", &ZoDragControl::Rewind);
  Field("OnlyGrab", &ZoDragControl::OnlyGrab);
  Field("RewindWait", &ZoDragControl::RewindWait);
  Field("ScaleFactor", &ZoDragControl::ScaleFactor);
  Field("Player", &ZoDragControl::Player);
  Field("UseAudioClip", &ZoDragControl::UseAudioClip);
  Field("AudioClipName", &ZoDragControl::AudioClipName);
  Field("MoveScale", &ZoDragControl::MoveScale);
}
