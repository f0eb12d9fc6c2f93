// Draws nothing: relays its AnimationIndex to the sprites of its direct children.
#pragma once
#include <vector>

#include "presentation/Sprite.h"

class SpriteBroadcast : public Sprite {
 public:
  // UpdateAll of every child sprite.
  void UpdateAll() override;
  size_t SpriteCount() const { return mSprites.size(); }

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  std::vector<eng::Ref<Sprite>> mSprites;  // the children's sprites, in child order
  int mAnimationIndexOld = -1;
};
