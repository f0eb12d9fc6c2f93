#include "stages/ZoDanceCommon.h"

#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteTexAnim.h"

namespace {
constexpr float DIRECTION_DOT = 0.8f;

struct Direction {
  eng::Vec3 unit;
  // Per facing 0..7: +1, -1 or 0 (no change).
  std::array<int, ZoDanceCommon::FACINGS> step;
};
// Tested in this order. A direction opposite to the facing (2 and 6 for left and right, 0 and 4 for down
// and up) turns nothing.
constexpr std::array<Direction, 4> DIRECTIONS{{
    {{-1, 0, 0}, {+1, +1, 0, -1, -1, -1, 0, +1}},  // left, towards 2
    {{0, -1, 0}, {0, +1, +1, +1, 0, -1, -1, -1}},  // down, towards 4
    {{1, 0, 0}, {-1, -1, 0, +1, +1, +1, 0, -1}},   // right, towards 6
    {{0, 1, 0}, {0, -1, -1, -1, 0, +1, +1, +1}},   // up, towards 0
}};
}  // namespace

namespace ZoDanceCommon {

int Turn(int facing, eng::Vec3 stick) {
  if (facing < 0 || facing >= FACINGS) return facing;
  for (const Direction& d : DIRECTIONS) {
    if (stick.x * d.unit.x + stick.y * d.unit.y <= DIRECTION_DOT) continue;
    return (facing + d.step[static_cast<size_t>(facing)] + FACINGS) % FACINGS;
  }
  return facing;
}

bool Step(Path path, int facing) {
  if (facing == 0) {
    if (path.index < 1) return false;
    if (path.index == 2) {
      const int a = path.markers[1], b = path.markers[2];
      if (a == 2 && b == 1) eng::Log::Info("clockwise:" + std::to_string(++path.clockwise));
      else if (a == 1 && b == 2) eng::Log::Info("counterclockwise:" + std::to_string(++path.counterClockwise));
    }
    path.index = 0;
    path.markers[0] = 0;
    return true;
  }
  if (facing != 2 && facing != 6) return false;
  const int marker = facing == 2 ? 1 : 2;
  if (path.index <= 2 && path.markers[static_cast<size_t>(path.index)] != marker) {
    eng::Log::Info("path" + std::to_string(marker));
    ++path.index;
    path.markers[static_cast<size_t>(path.index)] = marker;
  }
  return false;
}

void Show(Sprite* sprite, eng::Object* object, int facing, float scale) {
  if (!sprite || !object) return;
  const bool mirrored = facing > 4;
  sprite->FrameIndex = mirrored ? FACINGS - facing : facing;
  sprite->StopAnimation();
  if (auto* quad = dynamic_cast<SpriteTexAnim*>(sprite)) quad->UpdateFrame();  // at once, not next frame
  eng::Vec3 s = object->LocalScale();
  s.x = mirrored ? -scale : scale;
  object->SetLocalScale(s);
}

}  // namespace ZoDanceCommon
