// A quad showing one texture or a clipped part of it, optionally flipped and fitted to its pixel size.
#pragma once
#include <memory>
#include <string>

#include "engine/Render.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteMesh.h"

class SpriteSimple : public Sprite {
 public:
  eng::Vec2 Size{1, 1};
  std::shared_ptr<eng::Texture> Texture;
  std::string LocalizeTexturePath;
  eng::Rect ClipRect;  // pixels, y counted from the texture's bottom
  eng::Color MainColor{1, 1, 1, 1};
  bool ClipEnabled = false;
  bool PixelFitting = true;
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;
  SpriteFlip Flip = SpriteFlip::None;

  // Rebuilds the quad from the fields.
  void UpdateAll() override;
  // The renderer's texture = Texture.
  void UpdateTexture();
  int AnimationCount() const override { return 1; }
  int FrameCount() const override { return 1; }
  const SpriteMesh* Quad() const { return mSpriteMesh.get(); }

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<SpriteMesh> mSpriteMesh;
};
