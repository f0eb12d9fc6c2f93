// A four-vertex quad in texture pixels, owned by the sprite that draws it. Corners are ordered
// bottom-left, bottom-right, top-left, top-right.
#pragma once
#include <array>
#include <memory>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "presentation/SpriteAnchor.h"
#include "presentation/SpriteFlip.h"

class SpriteMesh {
 public:
  // Corner order per flip: which corner receives (xmin,ymin), (xmax,ymin), (xmin,ymax), (xmax,ymax).
  static const int sIndexOrder[4][4];

  // White corners, full texture, all vertices at 0.
  SpriteMesh();

  // A quad of `size` centred on `pos`.
  void UpdateVertices(eng::Vec2 pos, eng::Vec2 size);
  // A quad of `size` placed by the anchors (Minimum: left/bottom edge on the origin).
  void UpdateVertices(SpriteAnchor anchorX, SpriteAnchor anchorY, eng::Vec2 size);
  // Texture coordinates of a clip rectangle (pixels, y from the texture bottom); a missing or empty
  // texture falls back to the whole texture with a warning.
  void UpdateUVs(SpriteFlip flip, eng::Rect clipRect, const eng::Texture* texture);
  void DefaultUVs(SpriteFlip flip) { SetUVs(flip, 0, 1, 0, 1); }
  // An unknown flip value is taken as None (with a warning).
  void SetUVs(SpriteFlip flip, float xmin, float xmax, float ymin, float ymax);
  void UpdateColors(eng::Color color);
  // Copies vertices, texture coordinates, colours and triangles into the mesh.
  void UpdateMesh();

  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }
  const std::array<eng::Vec3, 4>& Vertices() const { return mVertices; }
  const std::array<eng::Vec2, 4>& UVs() const { return mUVs; }
  const std::array<eng::Color, 4>& Colors() const { return mColors; }

 protected:
  void UpdateTriangles();

 private:
  std::shared_ptr<eng::Mesh> mMesh;
  std::array<eng::Vec3, 4> mVertices{};
  std::array<eng::Vec2, 4> mUVs{};
  std::array<eng::Color, 4> mColors{};
  std::array<int, 6> mTriangles{};
};
