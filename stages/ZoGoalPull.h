// The steady pull of the gaze and walking-pace stages: an object's local position moves straight towards a
// goal by a fixed step. A step never passes the goal, so an object that arrives stays exactly there (the
// normalised zero vector is zero).
#pragma once
#include "engine/Math.h"

namespace goalpull {

inline eng::Vec3 Step(eng::Vec3 from, eng::Vec3 goal, float step) {
  const eng::Vec3 d = goal - from;
  const float length = d.Length();
  if (length == 0 || step <= 0) return from;
  if (step >= length) return goal;
  return from + d * (step / length);
}

}  // namespace goalpull
