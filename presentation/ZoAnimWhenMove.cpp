/*
 * Adds up the distance the object moves and steps the bound figure one frame when a full interval
 * has been gathered.
 */
#include "presentation/ZoAnimWhenMove.h"

#include <algorithm>

#include "library/Utility/Register.h"

void ZoAnimWhenMove::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mFigure.Bind(*this);
}

void ZoAnimWhenMove::OnFrame() {
  eng::Vec3 pos = Obj().Position();
  // The cap at one interval keeps the remainder below one: 10 carried plus a jump of 500 counts as
  // 26, steps once and leaves 10.
  mMovedDistance += std::clamp((pos - mOldPosition).Length(), 0.0f, IntervalDistance);
  if (mMovedDistance >= IntervalDistance) {
    mFigure.NextFrame();
    mMovedDistance -= IntervalDistance;
  }
  mOldPosition = pos;
}

ZO_REGISTER(ZoAnimWhenMove) { Field("IntervalDistance", &ZoAnimWhenMove::IntervalDistance); }
