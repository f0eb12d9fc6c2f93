/*
 * Builds a flat grid mesh in the z = 0 plane. The constructor settles the segment counts, and each
 * Generate call computes a separate mesh from them and the current size, so a later SetPlaneSize
 * affects only meshes generated afterwards.
 */
#include "presentation/PlaneMeshGenerator.h"

#include "engine/Log.h"

PlaneMeshGenerator::PlaneMeshGenerator(eng::Vec2 size, int segX, int segY)
    : mPlaneSize(size), mWidthSegments(segX), mHeightSegments(segY) {
  if (segX < 1 || segY < 1) {
    eng::Log::Warning("plane: " + std::to_string(segX) + " x " + std::to_string(segY) +
                      " segments; at least 1 x 1 used");
    // Generate divides by both counts, so neither may be zero.
    if (mWidthSegments < 1) mWidthSegments = 1;
    if (mHeightSegments < 1) mHeightSegments = 1;
  }
}

std::shared_ptr<eng::Mesh> PlaneMeshGenerator::Generate() const {
  const int w = mWidthSegments, h = mHeightSegments, n = w + 1;
  const float sx = mPlaneSize.x, sy = mPlaneSize.y;
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->vertices.reserve(static_cast<size_t>(n) * (h + 1));
  for (int i = 0; i <= h; ++i)
    for (int j = 0; j <= w; ++j) {
      // With width 10 and two segments, x runs -5, 0, 5.
      mesh->vertices.emplace_back(sx / w * j - sx / 2, sy / h * i - sy / 2, 0.0f);
      mesh->uv.emplace_back(static_cast<float>(j) / w, static_cast<float>(i) / h);
      mesh->colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
    }
  mesh->indices.reserve(static_cast<size_t>(w) * h * 6);
  for (int b = 0; b < h; ++b)
    for (int j = 0; j < w; ++j) {
      // p and q are the cell's lower and upper left points. With w = 2, the first cell has p = 0,
      // q = 3 and gives triangles 0, 3, 1 and 3, 4, 1.
      int p = b * n + j, q = (b + 1) * n + j;
      mesh->indices.insert(mesh->indices.end(), {p, q, p + 1, q, q + 1, p + 1});
    }
  return mesh;
}
