// The figure a ZoAnimWhenMove component animates: the object's Sprite, else its ZoSpriteAnimation.
#pragma once
#include "engine/Object.h"
#include "presentation/Sprite.h"
#include "presentation/ZoSpriteAnimation.h"

class ZoMoveFigure {
 public:
  // First update: takes the figure of the owner's object (only a Sprite when spriteOnly). Without one it
  // logs a warning and destroys the owner.
  void Bind(eng::Component& owner, bool spriteOnly = false);

  Sprite* GetSprite() const { return mSprite.Get(); }
  // One frame on.
  void NextFrame();
  // The figure's AnimationIndex (0 without a figure).
  int AnimationIndex() const;
  void SetAnimationIndex(int index);

 private:
  eng::Ref<ZoSpriteAnimation> mSpriteAnimation;
  eng::Ref<Sprite> mSprite;
};
