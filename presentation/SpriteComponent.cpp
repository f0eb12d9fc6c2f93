/*
 * Switches between sprite objects by activating one and deactivating the last. All start hidden,
 * and the first OnFrame shows the chosen one because the old index starts at -1.
 */
#include "presentation/SpriteComponent.h"

#include "library/Utility/Register.h"

void SpriteComponent::OnCreate() { DeactiveAllSprite(); }

void SpriteComponent::DeactiveAllSprite() {
  for (auto& ref : Sprites)
    if (Sprite* s = ref.Get()) s->Obj().SetActive(false);
}

void SpriteComponent::OnFrame() {
  if (AnimationIndex == mAnimationIndexOld) return;
  // Stored before the range check, so a bad index warns once and not on each frame.
  mAnimationIndexOld = AnimationIndex;
  UpdateAnimation();
}

void SpriteComponent::UpdateAnimation() {
  if (AnimationIndex < 0 || AnimationIndex >= static_cast<int>(Sprites.size())) {
    Warn("alternative " + std::to_string(AnimationIndex) + " out of range (" + std::to_string(Sprites.size()) +
         " sprites)");
    return;
  }
  // Runs after the range check, so a bad index leaves the shown sprite visible.
  if (Sprite* cur = mCurrentSprite.Get()) cur->Obj().SetActive(false);
  mCurrentSprite = Sprites[AnimationIndex];
  if (Sprite* s = mCurrentSprite.Get()) s->Obj().SetActive(true);
}

ZO_REGISTER(SpriteComponent) {
  Base<Sprite>("Sprite");
  Field("Sprites", &SpriteComponent::Sprites);
}
