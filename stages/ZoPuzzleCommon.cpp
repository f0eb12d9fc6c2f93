#include "stages/ZoPuzzleCommon.h"

#include <algorithm>

namespace puzzle {
namespace {

void Row(Grid& grid, int y, uint8_t fill) { grid[static_cast<size_t>(y)].fill(fill); }
void Set(Grid& grid, int x, int y, uint8_t v) { grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = v; }

// Solo type 0 (13 rows): a solid floor with a shaft at column 9 (kind 3 at its bottom), the tower of
// columns 1-4 with the goal beside it in row 7, and the pillar of column 3 with a kind-4 cell on top.
Grid Type0() {
  Grid g{};
  Row(g, 0, SOLID);
  Set(g, 9, 0, MARK3);
  for (int y = 1; y <= 3; ++y) {
    Row(g, y, SOLID);
    Set(g, 9, y, EMPTY);
  }
  for (int y = 4; y <= 10; ++y)
    for (int x = 1; x <= 4; ++x) Set(g, x, y, SOLID);
  Set(g, 5, 7, GOAL);
  Set(g, 3, 11, SOLID);
  Set(g, 3, 12, MARK4);
  return g;
}

// Type 1 (6 rows): a floor with a kind-4 cell at column 9 under a gap of three, and the goal high in row 5.
Grid Type1() {
  Grid g{};
  Row(g, 0, SOLID);
  Set(g, 9, 0, MARK4);
  Row(g, 1, SOLID);
  for (int x = 8; x <= 10; ++x) Set(g, x, 1, EMPTY);
  Set(g, 3, 5, GOAL);
  return g;
}

}  // namespace

Grid SoloLayout(int stageType) {
  if (stageType == 0) return Type0();
  if (stageType == 1) return Type1();
  return Grid{};
}

Grid PairLayout(int stageType) {
  if (stageType != 0) return SoloLayout(stageType);
  Grid g = Type0();
  Set(g, 9, 0, EMPTY);
  Set(g, 3, 11, MARK3);
  Set(g, 3, 12, EMPTY);
  return g;
}

Shape BlockOf(int stageType) {
  if (stageType == 1) return Shape{{{0, 1, 0}, {1, 1, 1}}, 1, 0};
  return Shape{{{1}}, 0, 0};
}

uint8_t At(const Grid& grid, int x, int y) {
  if (x < 0 || x >= COLS || y < 0 || y >= ROWS) return EMPTY;
  return grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
}

bool Blocked(const Grid& grid, const Shape& shape, int x, int y) {
  for (size_t i = 0; i < shape.rows.size(); ++i)
    for (size_t j = 0; j < shape.rows[i].size(); ++j) {
      if (!shape.rows[i][j]) continue;
      const int cx = x + static_cast<int>(j) - shape.originX;
      const int cy = y + static_cast<int>(i) - shape.originY;
      if (cy < 0 || cx < 0 || cx >= COLS) return true;
      if (cy < ROWS && At(grid, cx, cy) == SOLID) return true;
    }
  return false;
}

bool Step(const Grid& grid, const Shape& shape, eng::Vec2& old, eng::Vec2& pos) {
  const float requestedRow = pos.y;
  pos.x = std::clamp(pos.x, 0.0f, static_cast<float>(COLS - 1));
  pos.y = std::clamp(pos.y, 0.0f, static_cast<float>(ROWS - 1));
  if (Blocked(grid, shape, static_cast<int>(pos.x), static_cast<int>(old.y))) pos.x = old.x;
  if (At(grid, static_cast<int>(old.x), static_cast<int>(pos.y)) == SOLID) {
    pos.y = old.y;
    old = pos;
    return true;
  }
  old = pos;
  return requestedRow < 0;
}

}  // namespace puzzle
