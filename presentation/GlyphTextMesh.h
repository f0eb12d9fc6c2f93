// A horizontal text mesh drawn from a baked font: one quad per glyph, proportional advance, lines
// left-aligned, placed by a nine-way anchor. Font, size, anchor, line spacing and colour are fields; the
// mesh is rebuilt when any of them changed (at the latest in OnLateFrame, before drawing).
// Size: one em is FontSize * CharacterSize / 10 world units (FontSize 0: the font's base size).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Render.h"
#include "presentation/GlyphFont.h"

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

class GlyphTextMesh : public eng::Component {
 public:
  std::string Text;
  std::shared_ptr<GlyphFont> Font;
  int FontSize = 0;
  float CharacterSize = 1;
  TextAnchor Anchor = TextAnchor::UpperLeft;
  float LineSpacing = 1;
  eng::Color Color{1, 1, 1, 1};

  // Rebuilds the mesh now when a field changed since the last build. A new font also becomes the
  // renderer's texture.
  void Refresh();
  // World-space bounds of the drawn glyphs after a Refresh; zero size at the object's position when
  // nothing is drawn.
  eng::Rect WorldBounds();
  // The size in effect (FontSize, or the font's base size when it is 0).
  int EffectiveFontSize() const;
  eng::MeshRenderer* Renderer() const;
  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }

 protected:
  void OnCreate() override;
  void OnLateFrame() override;

 private:
  struct Key {
    std::string text;
    const GlyphFont* font = nullptr;
    int fontSize = 0;
    float characterSize = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    float lineSpacing = 0;
    eng::Color color;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  void Build();

  std::shared_ptr<eng::Mesh> mMesh;
  Key mBuilt;
  bool mHasBuilt = false;
  std::vector<char32_t> mWarned;  // characters already reported missing
};
