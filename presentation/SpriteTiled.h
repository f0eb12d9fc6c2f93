// A quad that cycles the tiles of a sheet (rows of FirstDimension tiles, the first tile's rectangle
// counted from the texture's top) on the engine's frame time.
#pragma once
#include <memory>

#include "engine/Render.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteMesh.h"

class SpriteTiled : public Sprite {
 public:
  eng::Vec2 Size{1, 1};
  std::shared_ptr<eng::Texture> Texture;
  eng::Rect TileRect;      // y counted from the texture's top
  eng::Vec2 Stride{1, 1};  // pixels between tile origins
  int FirstDimension = 1;  // tiles per row
  int TileCount = 1;
  bool PixelFitting = true;
  float UpdateTime = 1;    // seconds per tile
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;

  // Shows the tile of FrameIndex when it changed.
  void UpdateAll() override;
  int AnimationCount() const override { return 1; }
  int FrameCount() const override { return TileCount; }
  const SpriteMesh* Quad() const { return mSpriteMesh.get(); }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void UpdateFrame();

 private:
  std::unique_ptr<SpriteMesh> mSpriteMesh;
  float mElapsedTime = 0;
  int mOldFrameIndex = -1;
};
