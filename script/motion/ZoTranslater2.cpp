/*
 * Advances x at a constant velocity and derives y from x alone. OnFirstUpdate takes over StartX,
 * so the fields must be set before it runs; OnFrame then steps the throw until Finish stops it and
 * removes the component.
 */
#include "script/motion/ZoTranslater2.h"

#include "core/ZoScriptTime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace {
constexpr float HALF_GRAVITY = 300.0f;  // y = StartY + ForceY t - 300 t^2
}

void ZoTranslater2::OnFirstUpdate() { mPosX = StartX; }

void ZoTranslater2::Finish() {
  mIsPlaying = false;
  eng::Destroy(this);
}

void ZoTranslater2::UpdateGeometry(float dt) {
  mPosX += ForceX * dt;
  const float d = mPosX - StartX;
  // Time is recovered from the distance, so ForceX must not be 0. With ForceX 100, ForceY 300 and
  // d = 50, t is 0.5 and y is StartY + 150 - 75.
  const float t = d / ForceX;
  const float y = StartY + d * (ForceY / ForceX) - HALF_GRAVITY * (t * t);
  Obj().SetLocalPosition({mPosX, y, StartZ});
  // The position is already set, so the object ends at the first point below EndY, not on it.
  if (!ConditionX && y < EndY) Finish();
}

void ZoTranslater2::OnFrame() {
  if (!mIsPlaying) return;
  mDeltaTime = UseScriptTime ? ZoScriptTime::DeltaTime : eng::Time::DeltaTime();
  if (mDeltaTime == 0) return;
  // The sign of ForceX decides which side counts as past EndX.
  if (ConditionX && ((ForceX > 0 && mPosX >= EndX) || (ForceX < 0 && mPosX <= EndX))) {
    Finish();  // the step that passed EndX was shown in the previous frame
    return;
  }
  UpdateGeometry(mDeltaTime);
}

ZO_REGISTER(ZoTranslater2) {
  Field("StartX", &ZoTranslater2::StartX);
  Field("StartY", &ZoTranslater2::StartY);
  Field("StartZ", &ZoTranslater2::StartZ);
  Field("EndX", &ZoTranslater2::EndX);
  Field("EndY", &ZoTranslater2::EndY);
  Field("ForceX", &ZoTranslater2::ForceX);
  Field("ForceY", &ZoTranslater2::ForceY);
  Field("ConditionX", &ZoTranslater2::ConditionX);
  Field("UseScriptTime", &ZoTranslater2::UseScriptTime);
}
