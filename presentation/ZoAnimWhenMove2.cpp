#include "presentation/ZoAnimWhenMove2.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void ZoAnimWhenMove2::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mSprite = GetComponent<Sprite>();
  if (!mSprite) mSpriteAnimation = GetComponent<ZoSpriteAnimation>();
  if (!mSprite && !mSpriteAnimation) {
    eng::Log::Warning("Component ZoSpriteAnimation not found.");
    eng::World::Get().Destroy(this);
  }
}

int ZoAnimWhenMove2::AnimationIndex() const {
  if (Sprite* s = mSprite.Get()) return s->AnimationIndex;
  if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) return a->AnimationIndex;
  return 0;
}

void ZoAnimWhenMove2::SetAnimationIndex(int index) {
  if (Sprite* s = mSprite.Get()) s->AnimationIndex = index;
  else if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) a->AnimationIndex = index;
}

void ZoAnimWhenMove2::OnFrame() {
  if (!EnableUpdate) return;
  eng::Vec3 pos = Obj().Position();
  mMovedDistance += std::clamp((pos - mOldPosition).Length(), 0.0f, IntervalDistance);
  if (pos.x > mOldPosition.x) SetAnimationIndex(AnimationIndexWhenMovedRight);
  else if (pos.x < mOldPosition.x) SetAnimationIndex(AnimationIndexWhenMovedLeft);
  if (mMovedDistance >= IntervalDistance) {
    if (Sprite* s = mSprite.Get()) s->FrameIndex += 1;
    else if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) a->SetFrame(a->Frame() + 1);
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
