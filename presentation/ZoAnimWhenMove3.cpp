#include "presentation/ZoAnimWhenMove3.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void ZoAnimWhenMove3::OnFirstUpdate() {
  mOldPosition = Obj().Position();
  mMovedDistance = 0;
  mSprite = GetComponent<Sprite>();
  if (!mSprite) {
    eng::Log::Warning("Component ZoSpriteAnimation not found.");
    eng::World::Get().Destroy(this);
  }
}

void ZoAnimWhenMove3::OnFrame() {
  eng::Vec3 pos = Obj().Position();
  Sprite* s = mSprite.Get();
  if (s && s->AnimationIndex != 0) {
    if (pos.x > mOldPosition.x) Obj().SetLocalScale(eng::Vec3(-1, 1, 1));
    else if (pos.x < mOldPosition.x) Obj().SetLocalScale(eng::Vec3(1, 1, 1));
  }
  mOldPosition = pos;
}

ZO_REGISTER(ZoAnimWhenMove3) { Field("IntervalDistance", &ZoAnimWhenMove3::IntervalDistance); }
