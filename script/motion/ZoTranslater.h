// Moves its object along its own axes at a constant velocity, or at one that grows every step, for a time.
#pragma once
#include "engine/Object.h"

class ZoTranslater : public eng::Component {
 public:
  float Duration = 5;  // seconds
  bool AutoDestroy = true;
  bool IgnoreZ = false;     // kept for the command; the motion does not read it
  bool UniVelocity = true;  // true: velocity = delta; false: velocity starts at start and grows by delta
  bool UseScriptTime = false;
  float StartX = 0, StartY = 0, StartZ = 0;  // units per second
  float DeltaX = 0, DeltaY = 0, DeltaZ = 0;

  bool IsPlaying() const { return mIsPlaying; }
  float ElapsedTime() const { return mElapsedTime; }
  void SetElapsedTime(float t) { mElapsedTime = t; }

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void UpdateGeometry();

  float mDeltaTime = 0;
  bool mIsPlaying = true;
  float mElapsedTime = 0;
};
