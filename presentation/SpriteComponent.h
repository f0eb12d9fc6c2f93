// Draws nothing: shows exactly one of several alternative sprite objects, chosen by AnimationIndex.
#pragma once
#include <vector>

#include "presentation/Sprite.h"

class SpriteComponent : public Sprite {
 public:
  std::vector<eng::Ref<Sprite>> Sprites;  // the alternatives

  // Hides the alternative shown and shows entry AnimationIndex; an index out of range is ignored.
  void UpdateAnimation();

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void DeactiveAllSprite();

 private:
  int mAnimationIndexOld = -1;
  eng::Ref<Sprite> mCurrentSprite;
};
