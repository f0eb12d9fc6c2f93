// A text mesh label in the sprite family: horizontal, or turned a quarter turn clockwise when Vertical.
#pragma once
#include <memory>
#include <string>

#include "engine/Render.h"
#include "presentation/GlyphFont.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteAnchor.h"

class SpriteText : public Sprite {
 public:
  std::string Text;
  int CharacterSize = 16;
  bool Vertical = true;
  eng::Color Color{1, 1, 1, 1};
  std::shared_ptr<GlyphFont> Font;
  std::shared_ptr<eng::Texture> Material;  // replaces the font's atlas on the renderer when set
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;

  // The text mesh's font = Font; the renderer's texture = Material when set.
  void UpdateFont();
  // Applies text, size, anchor, rotation, line spacing and colour to the text mesh.
  void UpdateAll() override;
  GlyphTextMesh* TextMesh() const { return mTextMesh.Get(); }

 protected:
  void OnCreate() override;

 private:
  eng::Ref<GlyphTextMesh> mTextMesh;
};
