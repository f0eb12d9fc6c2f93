#include "presentation/ZoAnimWhenMove.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void ZoAnimWhenMove::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mSprite = GetComponent<Sprite>();
  if (!mSprite) mSpriteAnimation = GetComponent<ZoSpriteAnimation>();
  if (!mSprite && !mSpriteAnimation) {
    eng::Log::Warning("Component ZoSpriteAnimation not found.");
    eng::World::Get().Destroy(this);
  }
}

void ZoAnimWhenMove::OnFrame() {
  eng::Vec3 pos = Obj().Position();
  mMovedDistance += std::clamp((pos - mOldPosition).Length(), 0.0f, IntervalDistance);
  if (mMovedDistance >= IntervalDistance) {
    if (Sprite* s = mSprite.Get()) s->FrameIndex += 1;
    else if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) a->SetFrame(a->Frame() + 1);
    mMovedDistance -= IntervalDistance;
  }
  mOldPosition = pos;
}

ZO_REGISTER(ZoAnimWhenMove) { Field("IntervalDistance", &ZoAnimWhenMove::IntervalDistance); }
