// A triangle fan around vertex 0 whose vertices its owner writes in place (Vertices()) before calling
// UpdateVertices. Coordinates are pixels.
#pragma once
#include <memory>
#include <vector>

#include "engine/Render.h"
#include "presentation/Sprite.h"

class SpritePolygon : public Sprite {
 public:
  std::shared_ptr<eng::Texture> Material;  // the polygon's texture (null: plain colour)
  eng::Color Color{1, 1, 1, 1};
  int VertexCount = 3;                     // at least 3

  // UpdateVertices, then UpdateColors.
  void UpdateAll() override;
  // Uploads the vertices; triangles naming a vertex that does not exist are left out (with a warning).
  void UpdateVertices();
  void UpdateColors();
  // Every colour = color (not uploaded).
  void SetColors(eng::Color color);
  // Replaces the vertices by `vertices` zeroed ones; colours and triangles keep their size.
  void SetVertices(int vertices);
  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }
  std::vector<eng::Vec3>& Vertices() { return mVertices; }

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override { UpdateAll(); }

 private:
  std::shared_ptr<eng::Mesh> mMesh;
  std::vector<eng::Vec3> mVertices;
  std::vector<eng::Vec2> mUVs;
  std::vector<eng::Color> mColors;
  std::vector<int> mTriangles;
};
