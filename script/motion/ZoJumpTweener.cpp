/*
 * Moves the object along an arc measured from the local position that Jump recorded, advanced by
 * OnFrame.
 */
#include "script/motion/ZoJumpTweener.h"

#include <algorithm>

#include "core/ZoScriptTime.h"
#include "library/Utility/Register.h"

void ZoJumpTweener::Jump() {
  if (mJumping) return;
  mJumping = true;
  mElapsedTime = 0;
  mOriginPos = Obj().LocalPosition();
}

void ZoJumpTweener::OnFrame() {
  const float dt = ZoScriptTime::DeltaTime;
  if (dt == 0 || !mJumping) return;
  mElapsedTime += dt;
  // Runs from 0 to 2 with the top at 1; the clamp makes the last step land exactly at the starting
  // height.
  const float c = std::clamp(mElapsedTime / JumpTime, 0.0f, 2.0f);
  // With JumpHeight 40, c = 0.5 gives a rise of 30.
  const float rise = (1 - (c - 1) * (c - 1)) * JumpHeight;
  Obj().SetLocalPosition(mOriginPos + eng::Vec3{JumpWidth * c / 2, rise, 0});
  if (c >= 2) mJumping = false;
}

ZO_REGISTER(ZoJumpTweener) {
  Field("JumpTime", &ZoJumpTweener::JumpTime);
  Field("JumpHeight", &ZoJumpTweener::JumpHeight);
  Field("JumpWidth", &ZoJumpTweener::JumpWidth);
  Method("Jump", &ZoJumpTweener::Jump);
}
