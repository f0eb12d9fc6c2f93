// A plain tinted rectangle centred on its object, built once at creation.
#pragma once
#include <array>
#include <memory>

#include "engine/Render.h"
#include "presentation/Sprite.h"

// A quad whose size, tint and texture are fields read at creation. The private arrays hold the
// corner data from which the mesh is filled.
class SpriteRect : public Sprite {
 public:
  float Width = 1;
  float Height = 1;
  // Given to all four corners alike.
  eng::Color TintColor{1, 1, 1, 1};
  std::shared_ptr<eng::Texture> Texture;

  std::array<eng::Color, 4>& Colors() { return mColors; }
  std::array<eng::Vec2, 4>& UVs() { return mUVs; }
  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }

 protected:
  void OnCreate() override;

 private:
  void BuildMesh();

  std::shared_ptr<eng::Mesh> mMesh;
  // Bottom-left, bottom-right, top-left, top-right; mUVs and mColors use the same order, and
  // mTriangles indexes it.
  std::array<eng::Vec3, 4> mVertices{};
  std::array<eng::Vec2, 4> mUVs{};
  std::array<int, 6> mTriangles{};
  std::array<eng::Color, 4> mColors{};
  float mAnchorX = 0;  // bottom-left corner
  float mAnchorY = 0;
};
