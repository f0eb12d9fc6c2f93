// ZoAnimWhenMove that also picks the animation by the direction of horizontal movement, while
// EnableUpdate is set (switched off, it does not follow the position at all).
#pragma once
#include "engine/Object.h"
#include "presentation/ZoMoveFigure.h"

class ZoAnimWhenMove2 : public eng::Component {
 public:
  float IntervalDistance = 16;
  int AnimationIndexWhenMovedLeft = 0;
  int AnimationIndexWhenMovedRight = 0;
  bool EnableUpdate = true;

  // The AnimationIndex of the object's Sprite, else of its ZoSpriteAnimation (0 without either).
  int AnimationIndex() const { return mFigure.AnimationIndex(); }
  void SetAnimationIndex(int index) { mFigure.SetAnimationIndex(index); }

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::Vec3 mOldPosition;
  float mMovedDistance = 0;
  ZoMoveFigure mFigure;
};
