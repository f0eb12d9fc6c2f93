/*
 * Builds a four-corner quad from the registered fields and hands it to the object's renderer.
 * Everything happens in OnCreate, so the fields must have their values before it runs; later
 * changes to them do not reach the mesh or the renderer.
 */
#include "presentation/SpriteRect.h"

#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

void SpriteRect::OnCreate() {
  auto* r = SpriteUtil::EnsureRenderer(GetObject());
  // BuildMesh writes into this mesh, so it must exist first.
  mMesh = std::make_shared<eng::Mesh>();
  BuildMesh();
  r->MeshData = mMesh;
  r->MainTexture = Texture;
}

void SpriteRect::BuildMesh() {
  mTriangles = {0, 2, 3, 0, 3, 1};
  // Half the size to the left and below: Width 4 gives x from -2 to 2.
  mAnchorX = -Width / 2;
  mAnchorY = -Height / 2;
  const float ax = mAnchorX, ay = mAnchorY;
  mVertices = {eng::Vec3(ax, ay, 0), eng::Vec3(ax + Width, ay, 0), eng::Vec3(ax, ay + Height, 0),
               eng::Vec3(ax + Width, ay + Height, 0)};
  mColors.fill(TintColor);
  mUVs = {eng::Vec2(0, 0), eng::Vec2(1, 0), eng::Vec2(0, 1), eng::Vec2(1, 1)};
  mMesh->vertices.assign(mVertices.begin(), mVertices.end());
  mMesh->uv.assign(mUVs.begin(), mUVs.end());
  mMesh->indices.assign(mTriangles.begin(), mTriangles.end());
  mMesh->colors.assign(mColors.begin(), mColors.end());
}

ZO_REGISTER(SpriteRect) {
  Base<Sprite>("Sprite");
  Field("Width", &SpriteRect::Width);
  Field("Height", &SpriteRect::Height);
  Field("TintColor", &SpriteRect::TintColor);
  Field("Texture", &SpriteRect::Texture);
}
