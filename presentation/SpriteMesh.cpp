/*
 * Computes the corner data of a quad in local arrays and copies it to a mesh on request. The
 * Update and Set methods change only the arrays, in any order; nothing reaches the mesh until
 * UpdateMesh is called, and this holds for the constructor's defaults as well.
 */
#include "presentation/SpriteMesh.h"

#include "engine/Log.h"

// Row FlipX is {1, 0, 3, 2}: the bottom-right corner receives (xmin, ymin), so the texture's left
// edge appears on the right.
const int SpriteMesh::sIndexOrder[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};

namespace {
// Start coordinate of the quad on one axis: an extent of 10 gives 0, -5 or -10 for Minimum, Middle
// and Maximum.
float AnchorStart(SpriteAnchor a, float extent) {
  switch (a) {
    case SpriteAnchor::Minimum: return 0;
    case SpriteAnchor::Maximum: return -extent;
    default: return -extent * 0.5f;
  }
}
}  // namespace

SpriteMesh::SpriteMesh() : mMesh(std::make_shared<eng::Mesh>()) {
  mColors.fill(eng::Color(1, 1, 1, 1));
  SetUVs(SpriteFlip::None, 0, 1, 0, 1);
  UpdateTriangles();
}

void SpriteMesh::UpdateVertices(eng::Vec2 pos, eng::Vec2 size) {
  float x0 = pos.x - size.x * 0.5f, y0 = pos.y - size.y * 0.5f;
  float x1 = x0 + size.x, y1 = y0 + size.y;
  mVertices = {eng::Vec3(x0, y0, 0), eng::Vec3(x1, y0, 0), eng::Vec3(x0, y1, 0), eng::Vec3(x1, y1, 0)};
}

void SpriteMesh::UpdateVertices(SpriteAnchor anchorX, SpriteAnchor anchorY, eng::Vec2 size) {
  float x0 = AnchorStart(anchorX, size.x), y0 = AnchorStart(anchorY, size.y);
  float x1 = x0 + size.x, y1 = y0 + size.y;
  mVertices = {eng::Vec3(x0, y0, 0), eng::Vec3(x1, y0, 0), eng::Vec3(x0, y1, 0), eng::Vec3(x1, y1, 0)};
}

void SpriteMesh::UpdateUVs(SpriteFlip flip, eng::Rect clipRect, const eng::Texture* texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) {
    eng::Log::Warning("sprite: clip rectangle without a texture; the whole texture is used");
    DefaultUVs(flip);
    return;
  }
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  // Pixels become fractions of the texture: x 32 and width 16 on a 128-pixel texture give 0.25 to
  // 0.375.
  SetUVs(flip, clipRect.XMin() / w, clipRect.XMax() / w, clipRect.YMin() / h, clipRect.YMax() / h);
}

void SpriteMesh::SetUVs(SpriteFlip flip, float xmin, float xmax, float ymin, float ymax) {
  int f = static_cast<int>(flip);
  // The value indexes sIndexOrder below, so it must lie within the four rows.
  if (f < 0 || f > 3) {
    eng::Log::Warning("sprite: flip " + std::to_string(f) + " out of range; no flip used");
    f = 0;
  }
  const int* r = sIndexOrder[f];
  mUVs[r[0]] = eng::Vec2(xmin, ymin);
  mUVs[r[1]] = eng::Vec2(xmax, ymin);
  mUVs[r[2]] = eng::Vec2(xmin, ymax);
  mUVs[r[3]] = eng::Vec2(xmax, ymax);
}

void SpriteMesh::UpdateColors(eng::Color color) { mColors.fill(color); }

// Both triangles share the diagonal from bottom-left to top-right and run clockwise with y up.
void SpriteMesh::UpdateTriangles() { mTriangles = {0, 2, 3, 0, 3, 1}; }

void SpriteMesh::UpdateMesh() {
  // Fills the existing mesh object, so a renderer that holds the pointer gets the new data without
  // being set again.
  mMesh->vertices.assign(mVertices.begin(), mVertices.end());
  mMesh->uv.assign(mUVs.begin(), mUVs.end());
  mMesh->colors.assign(mColors.begin(), mColors.end());
  mMesh->indices.assign(mTriangles.begin(), mTriangles.end());
}
