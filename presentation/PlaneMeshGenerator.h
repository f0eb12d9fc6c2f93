// Builds a plane of segX x segY quads centred on the origin. Point (row i from the bottom, column j
// from the left) has index i * (segX + 1) + j.
#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Resources.h"

class PlaneMeshGenerator {
 public:
  // Segment counts below 1 are taken as 1 (with a warning).
  PlaneMeshGenerator(eng::Vec2 size, int segX, int segY);
  // A new mesh: positions, texture coordinates (0..1), opaque white colours and two triangles per cell.
  std::shared_ptr<eng::Mesh> Generate() const;
  eng::Vec2 PlaneSize() const { return mPlaneSize; }
  void SetPlaneSize(eng::Vec2 size) { mPlaneSize = size; }

 private:
  eng::Vec2 mPlaneSize;
  int mWidthSegments;
  int mHeightSegments;
};
