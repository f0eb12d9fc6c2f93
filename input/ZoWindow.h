// A resizable window frame drawn from one texture cut into a 3 x 3 grid of square cells: corners keep
// their size, edges stretch along their side, the centre fills the inside.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"

class ZoWindow : public eng::Component {
 public:
  std::shared_ptr<eng::Texture> Texture;
  float GridSize = 0;            // side of one cell, texture pixels (world units)
  eng::Vec2 WindowSize{0, 0};    // whole window, world units; read once, at the first layout

  void OnFirstUpdate() override;
  void OnFrame() override;

  // Frame k covers row k / 3 (0 at the top) and column k % 3 (0 at the left); null before creation.
  eng::Object* Frame(int k) const { return mFrames[static_cast<size_t>(k)].Get(); }

 private:
  void Layout();

  bool mWindowSizeModified = false;
  std::array<eng::ObjectHandle, 9> mFrames;
  uint64_t mCreatedFrame = 0;
};
