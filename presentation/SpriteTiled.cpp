/*
 * Shows one tile of a sheet and moves to the next as time passes. OnFrame advances FrameIndex,
 * UpdateAll compares it with mOldFrameIndex, and UpdateFrame recomputes only the texture
 * coordinates. A changed TileRect or Stride therefore shows at the next change of tile.
 */
#include "presentation/SpriteTiled.h"

#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

void SpriteTiled::OnCreate() {
  auto* r = SpriteUtil::EnsureRenderer(GetObject());
  r->MainTexture = Texture;
  mSpriteMesh = std::make_unique<SpriteMesh>();
  r->MeshData = mSpriteMesh->Mesh();
  if (PixelFitting) Size = eng::Vec2(TileRect.width, TileRect.height);
  // The size is applied once; later changes of Size are not.
  mSpriteMesh->UpdateVertices(AnchorX, AnchorY, Size);
  UpdateAll();
}

void SpriteTiled::OnFrame() {
  if (UpdateTime > 0) {
    mElapsedTime += eng::Time::DeltaTime();
    if (mElapsedTime > UpdateTime) {
      // Carries the remainder to keep the average rate; after a long engine frame the backlog is
      // worked off one tile per frame.
      mElapsedTime -= UpdateTime;
      if (TileCount >= 1) FrameIndex = (FrameIndex + 1) % TileCount;
    }
  }
  UpdateAll();
}

void SpriteTiled::UpdateAll() {
  if (FrameIndex == mOldFrameIndex) return;
  UpdateFrame();
  mOldFrameIndex = FrameIndex;
}

void SpriteTiled::UpdateFrame() {
  if (!mSpriteMesh) return;
  // FirstDimension is checked before it divides below. A TileCount under 1 sets no upper limit.
  if (FirstDimension < 1 || FrameIndex < 0 || (TileCount >= 1 && FrameIndex >= TileCount)) {
    Warn("tile " + std::to_string(FrameIndex) + " out of range (" + std::to_string(TileCount) + " tiles, " +
         std::to_string(FirstDimension) + " per row)");
    return;
  }
  int row = FrameIndex / FirstDimension, column = FrameIndex % FirstDimension;
  float h = Texture ? static_cast<float>(Texture->height) : 0.0f;
  // Turns the top-based y into a bottom-based one. Tile 6 with 4 per row is row 1, column 2; with
  // 32-pixel tiles and strides from (0, 0) in a texture 128 high, the clip starts at x 64, y 128 -
  // 64 = 64.
  eng::Rect clip(TileRect.x + Stride.x * column, h - (TileRect.y + Stride.y * row + TileRect.height),
                 TileRect.width, TileRect.height);
  mSpriteMesh->UpdateUVs(SpriteFlip::None, clip, Texture.get());
  mSpriteMesh->UpdateMesh();
}

ZO_REGISTER(SpriteTiled) {
  Base<Sprite>("Sprite");
  Field("Size", &SpriteTiled::Size);
  Field("Texture", &SpriteTiled::Texture);
  Field("TileRect", &SpriteTiled::TileRect);
  Field("Stride", &SpriteTiled::Stride);
  Field("FirstDimension", &SpriteTiled::FirstDimension);
  Field("TileCount", &SpriteTiled::TileCount);
  Field("PixelFitting", &SpriteTiled::PixelFitting);
  Field("UpdateTime", &SpriteTiled::UpdateTime);
  Field("AnchorX", &SpriteTiled::AnchorX);
  Field("AnchorY", &SpriteTiled::AnchorY);
}
