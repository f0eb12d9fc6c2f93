// The turning dancer shared by the circle-dance stages: the facing table of the stick, the circle markers
// of a path and the drawing of a facing (five frames, the last three facings mirrored).
#pragma once
#include <array>

#include "engine/Math.h"

class Sprite;
namespace eng {
class Object;
}

namespace ZoDanceCommon {

// Facings run 0 (up) to 7 in steps of 45 degrees counterclockwise: 2 is left, 4 down, 6 right.
constexpr int FACINGS = 8;

// The facing after one stage frame with `stick`: one step towards the first direction of left, down,
// right, up that the stick points along (dot product above 0.8), none when it points nowhere or straight
// away from the dancer's facing.
int Turn(int facing, eng::Vec3 stick);

// The circle in progress: slot 0 stays 0, slots 1 to 3 hold 1 (passed facing 2) or 2 (passed facing 6).
struct Path {
  std::array<int, 4>& markers;
  int& index;
  int& clockwise;
  int& counterClockwise;
};
// The path step at a new facing; true when facing 0 closed a path (with or without a circle).
bool Step(Path path, int facing);

// Shows facing f: frame f for f <= 4, frame 8 - f mirrored (scale x -scale) for f > 4; y and z kept.
void Show(Sprite* sprite, eng::Object* object, int facing, float scale);

}  // namespace ZoDanceCommon
