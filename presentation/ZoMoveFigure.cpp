/*
 * Hides from the movement components which of two sprite kinds they drive: Bind picks one, and the
 * other methods forward to the reference that still resolves, or do nothing when neither does.
 */
#include "presentation/ZoMoveFigure.h"

#include "engine/Log.h"
#include "engine/World.h"

void ZoMoveFigure::Bind(eng::Component& owner, bool spriteOnly) {
  mSprite = owner.GetComponent<Sprite>();
  // Skipped once a Sprite is found, so the Sprite wins on an object that has both.
  if (!mSprite && !spriteOnly) mSpriteAnimation = owner.GetComponent<ZoSpriteAnimation>();
  if (!mSprite && !mSpriteAnimation) {
    eng::Log::Warning("Component ZoSpriteAnimation not found.");
    eng::World::Get().Destroy(&owner);
  }
}

void ZoMoveFigure::NextFrame() {
  // The Sprite's index is raised without wrapping here, whereas SetFrame wraps past the end of the
  // animation.
  if (Sprite* s = mSprite.Get()) s->FrameIndex += 1;
  else if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) a->SetFrame(a->Frame() + 1);
}

int ZoMoveFigure::AnimationIndex() const {
  if (Sprite* s = mSprite.Get()) return s->AnimationIndex;
  if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) return a->AnimationIndex;
  return 0;
}

void ZoMoveFigure::SetAnimationIndex(int index) {
  if (Sprite* s = mSprite.Get()) s->AnimationIndex = index;
  else if (ZoSpriteAnimation* a = mSpriteAnimation.Get()) a->AnimationIndex = index;
}
