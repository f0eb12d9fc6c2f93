// Steps the object's sprite one frame for every IntervalDistance pixels it moves (at most one frame per
// engine frame). Takes the object's Sprite, else its ZoSpriteAnimation; without either it removes itself.
#pragma once
#include "engine/Object.h"
#include "presentation/ZoMoveFigure.h"

class ZoAnimWhenMove : public eng::Component {
 public:
  float IntervalDistance = 16;

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::Vec3 mOldPosition;
  float mMovedDistance = 0;
  ZoMoveFigure mFigure;
};
