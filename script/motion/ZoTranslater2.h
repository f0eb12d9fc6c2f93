// A throw along a parabola (gravity 600 units/s^2) from a start point until x passes EndX or y drops
// below EndY; local coordinates.
#pragma once
#include "engine/Object.h"

class ZoTranslater2 : public eng::Component {
 public:
  float StartX = 0, StartY = 0, StartZ = 0;
  float EndX = 0, EndY = 0;
  float ForceX = 0, ForceY = 0;  // initial velocity, units per second
  bool ConditionX = true;        // true: end past EndX; false: end below EndY
  bool UseScriptTime = true;

  bool IsPlaying() const { return mIsPlaying; }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void UpdateGeometry(float dt);
  void Finish();

  float mPosX = 0;
  float mDeltaTime = 0;
  bool mIsPlaying = true;
};
