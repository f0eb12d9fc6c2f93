// The grid of the falling-block stages: 15 rows x 12 columns of cells (row 0 at the bottom), the layouts
// of the stage types, the block shapes and the one move step the solo and the pair stage share.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace puzzle {

constexpr int ROWS = 15;
constexpr int COLS = 12;
constexpr float FALL_SECONDS = 1.0f;  // engine time between fall steps
constexpr float CELL = 24;            // units

enum Cell : uint8_t { EMPTY = 0, SOLID = 1, GOAL = 2, MARK3 = 3, MARK4 = 4 };

using Grid = std::array<std::array<uint8_t, COLS>, ROWS>;  // [row][column]

struct Shape {
  std::vector<std::vector<uint8_t>> rows;  // lowest row first, each left to right
  int originX = 0;                         // the shape cell that sits at the block's position
  int originY = 0;
};

// The layout of a stage type copied into the lowest rows of a cleared grid; an unknown type leaves it empty.
Grid SoloLayout(int stageType);
Grid PairLayout(int stageType);
// The block of a stage type: one cell (type 0) or the bar of three over a centre knob (type 1).
Shape BlockOf(int stageType);

// The cell at (x, y); EMPTY outside the grid.
uint8_t At(const Grid& grid, int x, int y);
// Some shape cell lies below row 0, outside columns 0-11, or on a solid cell; above row 14 is free.
bool Blocked(const Grid& grid, const Shape& shape, int x, int y);

// The sprite's local position for a block at cell (x, y).
inline eng::Vec3 Display(eng::Vec2 cell) {
  return {(cell.x - 6) * CELL - 48, (cell.y - 7) * CELL - 20, 0};
}

// One move from the accepted position `old` to the requested `pos`: the row clamp, the sideways test on the
// whole shape, the landing test on the origin cell only (at the old column). A solid cell there sends the
// row back to the old one. On return `old` = `pos` = the accepted cell. True when the block landed: on a
// solid cell, or by trying to fall out of row 0.
bool Step(const Grid& grid, const Shape& shape, eng::Vec2& old, eng::Vec2& pos);

}  // namespace puzzle
