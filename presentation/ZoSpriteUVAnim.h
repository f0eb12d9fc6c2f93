// A wipe that reveals a SpriteSimple's texture from one edge over Duration seconds of script clock.
// The clip rectangle is SpriteSimple's (y from the bottom); the reveal shows only with ClipEnabled.
#pragma once
#include "presentation/SpriteSimple.h"

class ZoSpriteUVAnim : public SpriteSimple {
 public:
  enum class AnimTypes { None = 0, LeftToRight = 1, RightToLeft = 2, TopToBottom = 3, BottomToTop = 4 };

  float Duration = 2;
  AnimTypes AnimType = AnimTypes::None;

  bool Playing() const { return mPlaying; }

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  float mElapsedTime = 0;
  bool mPlaying = true;
};
