// Base of the quad sprite family. Clients drive every member the same way: write AnimationIndex and
// call UpdateAll to play an animation, or write FrameIndex and call StopAnimation to hold a frame.
#pragma once
#include <string>

#include "engine/Object.h"

class Sprite : public eng::Component {
 public:
  int AnimationIndex = 0;
  int FrameIndex = 0;

  virtual void StopAnimation() {}
  virtual void UpdateAll() {}
  virtual int AnimationCount() const { return 0; }
  virtual int FrameCount() const { return 0; }
  bool HitTest(eng::Vec3 pos) const { return false; }

 protected:
  // Writes "sprite: <what> on '<object>'" as a warning (an index or value outside the sprite's data).
  void Warn(const std::string& what) const;
};
