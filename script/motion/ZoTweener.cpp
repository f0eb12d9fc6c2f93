/*
 * Turns elapsed time into a rate from 0 to 1 and writes the channels chosen by UseFlag to the
 * component's object. StartTween and the first update capture the start values and apply the
 * geometry; after that OnFrame draws at the current time and then advances it. A tween without
 * Loop ends once the elapsed time reaches Duration, enables its Successor and can destroy itself.
 */
#include "script/motion/ZoTweener.h"

#include <cmath>

#include "core/ZoScriptTime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

// The capture applies the elapsed time held before the call; fromTime is first drawn by the next
// OnFrame. A negative fromTime works as a delay, because GetTweenRate reads it as 0.
void ZoTweener::StartTween(float fromTime) {
  CaptureAndApply();
  mIsPlaying = true;
  mElapsedTime = fromTime;
}

// Without UseStart the next capture overwrites start with the object's own position.
void ZoTweener::TweenPosition(eng::Vec3 start, eng::Vec3 end) {
  StartPosition = start;
  EndPosition = end;
  UseFlag |= UsePosition;
}

void ZoTweener::TweenColor(eng::Color start, eng::Color end) {
  StartColor = start;
  EndColor = end;
  UseFlag |= UseColor;
}

float ZoTweener::GetTweenRate() const {
  float a = mElapsedTime < 0 ? 0.0f : mElapsedTime;
  if (LoopProp & Loop) a = std::fmod(a, Duration);
  float x = a;
  // With Duration 2, the times 0.5 and 1.5 both give x 1, so the rate peaks at half time. Past the
  // end without Loop x is negative and clamps to 0, back at the start.
  if (LoopProp & Mirror) x = a > Duration / 2 ? 2 * (Duration - a) : 2 * a;
  float p = Duration == 0 ? 1.0f : eng::Clamp01(x / Duration);
  // ScaleFactor 0.25 at p 0.5 gives (1 - 0.5) / 0.75, about 0.67. A factor of 1 would divide by
  // zero and takes the linear path.
  if (ScaleFactor < 1) return (1 - std::pow(ScaleFactor, p)) / (1 - ScaleFactor);
  return p;
}

namespace {
// The end value itself at the end: a + (b - a) * 1 can miss b by a rounding step.
template <class T>
T Between(T a, T b, float r) {
  return r >= 1 ? b : T::LerpUnclamped(a, b, r);
}
}  // namespace

void ZoTweener::UpdateGeometry(float rate) {
  eng::Object& o = Obj();
  const float r = eng::Clamp01(rate);
  if (UseFlag & UsePosition) {
    eng::Vec3 v = Between(StartPosition, EndPosition, r);
    if (IgnoreZ) v.z = o.LocalPosition().z;
    o.SetLocalPosition(v);
  }
  if (UseFlag & UseScale) o.SetLocalScale(Between(StartScale, EndScale, r));
  if (UseFlag & UseRotation) o.SetLocalEuler(Between(StartRotation, EndRotation, r));
  if (UseFlag & UseColor) SpriteUtil::SetVerticesColor(&o, Between(StartColor, EndColor, r));
  // Has to follow the position and scale channels, whose fresh values it divides: z 2 halves the
  // scale and the distance to VPoint.
  if (UseFlag & UsePers) {
    // Acts on the values of this moment: without the position and scale channels it compounds per frame.
    const float z = StartPersZ + (EndPersZ - StartPersZ) * r;
    eng::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({VPoint.x + (p.x - VPoint.x) / z, VPoint.y + (p.y - VPoint.y) / z, p.z});
    eng::Vec3 s = o.LocalScale();
    o.SetLocalScale({s.x / z, s.y / z, s.z});
  }
}

void ZoTweener::CaptureAndApply() {
  if (!(UseFlag & UseStart)) {
    eng::Object& o = Obj();
    StartPosition = o.LocalPosition();
    StartScale = o.LocalScale();
    StartRotation = o.LocalEuler();
    StartColor = SpriteUtil::GetVerticesColor(&o);
  }
  UpdateGeometry(GetTweenRate());
}

void ZoTweener::OnFirstUpdate() { CaptureAndApply(); }

void ZoTweener::OnFrame() {
  if (!mIsPlaying) return;
  const float dt = UseScriptTime ? ZoScriptTime::DeltaTime : eng::Time::DeltaTime();
  if (dt == 0) return;
  if (!(LoopProp & Loop) && mElapsedTime >= Duration) {
    mIsPlaying = false;
    if (ZoTweener* next = Successor.Get()) next->SetEnabled(true);
    if (AutoDestroy) eng::Destroy(this);
  }
  // Also runs in the ending frame, which is what reaches the end: with Duration 1 and dt 0.5 the
  // frames draw times 0, 0.5 and 1.
  UpdateGeometry(GetTweenRate());
  mElapsedTime += dt;
}

ZO_REGISTER(ZoTweener) {
  Field("Duration", &ZoTweener::Duration);
  Field("LoopProp", &ZoTweener::LoopProp);
  Field("AutoDestroy", &ZoTweener::AutoDestroy);
  Field("IgnoreZ", &ZoTweener::IgnoreZ);
  Field("ScaleFactor", &ZoTweener::ScaleFactor);
  Field("UseScriptTime", &ZoTweener::UseScriptTime);
  Field("UseFlag", &ZoTweener::UseFlag);
  Field("StartPosition", &ZoTweener::StartPosition);
  Field("EndPosition", &ZoTweener::EndPosition);
  Field("StartScale", &ZoTweener::StartScale);
  Field("EndScale", &ZoTweener::EndScale);
  Field("StartRotation", &ZoTweener::StartRotation);
  Field("EndRotation", &ZoTweener::EndRotation);
  Field("StartColor", &ZoTweener::StartColor);
  Field("EndColor", &ZoTweener::EndColor);
  Field("VPoint", &ZoTweener::VPoint);
  Field("StartPersZ", &ZoTweener::StartPersZ);
  Field("EndPersZ", &ZoTweener::EndPersZ);
  Field("Successor", &ZoTweener::Successor);
}
