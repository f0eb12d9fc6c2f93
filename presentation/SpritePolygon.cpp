/*
 * Keeps a polygon's vertices, colours and triangles in its own arrays and uploads them to a mesh.
 * OnCreate sizes the arrays and builds the fan; afterwards the owner changes vertices or colours
 * and calls the matching update method. The triangle list stays as built, and each upload picks
 * out the triangles that the current vertices can form.
 */
#include "presentation/SpritePolygon.h"

#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

void SpritePolygon::OnCreate() {
  bool added = false;
  auto* r = SpriteUtil::EnsureRenderer(GetObject(), &added);
  if (added) r->MainTexture = Material;
  mMesh = std::make_shared<eng::Mesh>();
  r->MeshData = mMesh;
  if (VertexCount < 3) Warn("polygon of " + std::to_string(VertexCount) + " vertices draws nothing");
  int n = VertexCount > 0 ? VertexCount : 0;
  mVertices.assign(n, eng::Vec3());
  mUVs.assign(n, eng::Vec2());
  mColors.assign(n, eng::Color());
  mTriangles.clear();
  // Five vertices give the triangles 0 1 2, 0 2 3 and 0 3 4; fewer than three give none.
  for (int k = 0; k + 2 < n; ++k) mTriangles.insert(mTriangles.end(), {0, k + 1, k + 2});
  SetColors(Color);
  mMesh->vertices = mVertices;
  UpdateColors();
  mMesh->uv = mUVs;
  mMesh->indices = mTriangles;
}

void SpritePolygon::UpdateAll() {
  UpdateVertices();
  UpdateColors();
}

void SpritePolygon::UpdateVertices() {
  if (!mMesh) return;
  const int n = static_cast<int>(mVertices.size());
  mMesh->vertices = mVertices;
  // The mesh's other arrays follow the vertex count, so the renderer never reads past them.
  mMesh->uv = mUVs;
  // Vertices beyond the original count get default texture coordinates.
  mMesh->uv.resize(n);
  mMesh->indices.clear();
  bool dropped = false;
  for (size_t t = 0; t + 2 < mTriangles.size(); t += 3) {
    // After SetVertices(4) on a polygon of five, triangle 0 3 4 is dropped. It stays in
    // mTriangles, so it is drawn again once five vertices are back.
    if (mTriangles[t] >= n || mTriangles[t + 1] >= n || mTriangles[t + 2] >= n) {
      dropped = true;
      continue;
    }
    mMesh->indices.insert(mMesh->indices.end(), mTriangles.begin() + t, mTriangles.begin() + t + 3);
  }
  if (dropped) Warn("polygon has " + std::to_string(n) + " vertices for " + std::to_string(mTriangles.size() / 3) +
                    " triangles; the missing ones are not drawn");
  // Colours are uploaded here only when their count no longer fits; otherwise colour changes wait
  // for UpdateColors.
  if (mMesh->colors.size() != mMesh->vertices.size()) UpdateColors();
}

void SpritePolygon::UpdateColors() {
  if (!mMesh) return;
  mMesh->colors = mColors;
  // Vertices without an entry in mColors take the Color field.
  mMesh->colors.resize(mMesh->vertices.size(), Color);
}

void SpritePolygon::SetColors(eng::Color color) {
  for (auto& c : mColors) c = color;
}

void SpritePolygon::SetVertices(int vertices) {
  // A negative count is taken as 0. The mesh keeps its old vertices until UpdateVertices.
  mVertices.assign(vertices > 0 ? vertices : 0, eng::Vec3());
}

ZO_REGISTER(SpritePolygon) {
  Base<Sprite>("Sprite");
  Field("Material", &SpritePolygon::Material);
  Field("Color", &SpritePolygon::Color);
  Field("VertexCount", &SpritePolygon::VertexCount);
}
