// Mirrors a figure to face its direction of travel while its Sprite plays an animation other than 0.
// Steps no frames; without a Sprite it removes itself.
#pragma once
#include "engine/Object.h"
#include "presentation/ZoMoveFigure.h"

class ZoAnimWhenMove3 : public eng::Component {
 public:
  float IntervalDistance = 16;  // read by nothing

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::Vec3 mOldPosition;
  float mMovedDistance = 0;
  ZoMoveFigure mFigure;
};
