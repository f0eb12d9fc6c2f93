/*
 * Compares each frame's x with the last one and sets the local x scale to match, leaving it alone
 * when x is unchanged.
 */
#include "presentation/ZoAnimWhenMove3.h"

#include "library/Utility/Register.h"

void ZoAnimWhenMove3::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mFigure.Bind(*this, true);
}

void ZoAnimWhenMove3::OnFrame() {
  eng::Vec3 pos = Obj().Position();
  Sprite* s = mFigure.GetSprite();
  if (s && s->AnimationIndex != 0) {
    // Scale -1 is for moving right, so the unmirrored picture is the one for moving left.
    if (pos.x > mOldPosition.x) Obj().SetLocalScale(eng::Vec3(-1, 1, 1));
    else if (pos.x < mOldPosition.x) Obj().SetLocalScale(eng::Vec3(1, 1, 1));
  }
  // Refreshed on animation 0 as well, so movement made during it does not turn the figure later.
  mOldPosition = pos;
}

ZO_REGISTER(ZoAnimWhenMove3) { Field("IntervalDistance", &ZoAnimWhenMove3::IntervalDistance); }
