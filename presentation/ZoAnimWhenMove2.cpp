/*
 * Chooses the figure's animation from the sign of the horizontal movement and steps its frames by
 * the distance travelled in any direction.
 */
#include "presentation/ZoAnimWhenMove2.h"

#include <algorithm>

#include "library/Utility/Register.h"

void ZoAnimWhenMove2::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mFigure.Bind(*this);
}

void ZoAnimWhenMove2::OnFrame() {
  // The old position is not refreshed here, so the first frame after switching on again measures
  // the whole displacement since, capped at one interval.
  if (!EnableUpdate) return;
  eng::Vec3 pos = Obj().Position();
  mMovedDistance += std::clamp((pos - mOldPosition).Length(), 0.0f, IntervalDistance);
  // With x unchanged the last index stays, so purely vertical movement keeps the facing.
  if (pos.x > mOldPosition.x) SetAnimationIndex(AnimationIndexWhenMovedRight);
  else if (pos.x < mOldPosition.x) SetAnimationIndex(AnimationIndexWhenMovedLeft);
  if (mMovedDistance >= IntervalDistance) {
    mFigure.NextFrame();
    mMovedDistance -= IntervalDistance;
  }
  mOldPosition = pos;
}

ZO_REGISTER(ZoAnimWhenMove2) {
  Field("IntervalDistance", &ZoAnimWhenMove2::IntervalDistance);
  Field("AnimationIndexWhenMovedLeft", &ZoAnimWhenMove2::AnimationIndexWhenMovedLeft);
  Field("AnimationIndexWhenMovedRight", &ZoAnimWhenMove2::AnimationIndexWhenMovedRight);
  Field("EnableUpdate", &ZoAnimWhenMove2::EnableUpdate);
}
