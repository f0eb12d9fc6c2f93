#include "script/motion/ZoTranslater.h"

#include "core/ZoScriptTime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

// The growing velocity grows once per step whatever the step's length, so it depends on the frame rate.
void ZoTranslater::UpdateGeometry() {
  eng::Vec3 v{DeltaX, DeltaY, DeltaZ};
  if (!UniVelocity) {
    StartX += DeltaX;
    StartY += DeltaY;
    StartZ += DeltaZ;
    v = {StartX, StartY, StartZ};
  }
  // Along the object's own axes: its world rotation turns the direction, its scale does not stretch it.
  eng::Object& o = Obj();
  const eng::Vec3 dir = eng::Mat4::TRS({}, o.Euler(), {1, 1, 1}).MultiplyVector(v * mDeltaTime);
  o.SetPosition(o.Position() + dir);
}

void ZoTranslater::OnFirstUpdate() {
  mDeltaTime = 0;
  UpdateGeometry();
}

void ZoTranslater::OnFrame() {
  if (!mIsPlaying) return;
  mDeltaTime = UseScriptTime ? ZoScriptTime::DeltaTime : eng::Time::DeltaTime();
  if (mDeltaTime == 0) return;
  if (mElapsedTime >= Duration) {
    mIsPlaying = false;
    if (AutoDestroy) eng::Destroy(this);
  }
  UpdateGeometry();
  mElapsedTime += mDeltaTime;
}

ZO_REGISTER(ZoTranslater) {
  Field("Duration", &ZoTranslater::Duration);
  Field("AutoDestroy", &ZoTranslater::AutoDestroy);
  Field("IgnoreZ", &ZoTranslater::IgnoreZ);
  Field("UniVelocity", &ZoTranslater::UniVelocity);
  Field("UseScriptTime", &ZoTranslater::UseScriptTime);
  Field("StartX", &ZoTranslater::StartX);
  Field("StartY", &ZoTranslater::StartY);
  Field("StartZ", &ZoTranslater::StartZ);
  Field("DeltaX", &ZoTranslater::DeltaX);
  Field("DeltaY", &ZoTranslater::DeltaY);
  Field("DeltaZ", &ZoTranslater::DeltaZ);
}
