// One bitmap font of a family and language: its atlas, its glyph table and the font of its text meshes.
// Font templates carry one; StaticManager keeps a single live instance per template.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "presentation/FontChrRect.h"
#include "presentation/GlyphFont.h"

class FontManager : public eng::Component {
 public:
  using ChrRect = FontChrRect;

  std::shared_ptr<eng::Texture> FontMaterial;  // the atlas
  std::vector<ChrRect> chrRects;
  int baseFontSize = 36;                      // font units of one character cell
  std::shared_ptr<GlyphFont> textFont;        // for text meshes of this family and language
  // A baked glyph table that fills chrRects when the template lists none.
  std::shared_ptr<eng::TextAsset> GlyphTable;

  // The atlas exists and has pixels.
  bool IsReady() const;
  // Atlas rectangle (uv) and glyph box inside a cell of baseFontSize units, measured from the cell's bottom.
  // A missing U+FF5E falls back to U+301C. False (both zero) when the table lacks the character.
  bool TryGetRectOf(char32_t c, eng::Rect& rect, eng::Rect& glyphRect);
  // The advance of the character in font units (baseFontSize is a whole cell); 0 when the table lacks it.
  int AdvanceOf(char32_t c);

  // The textFont that a font template declares on its root's FontManager; null when none.
  static std::shared_ptr<GlyphFont> TemplateTextFont(const eng::Template& tpl);

 protected:
  void OnCreate() override;

 private:
  void LoadGlyphTable();
  const ChrRect* Find(char32_t c);
  std::unordered_map<char32_t, size_t> mIndex;
  size_t mIndexedCount = 0;
  const ChrRect* mIndexedData = nullptr;
  const eng::TextAsset* mTableRead = nullptr;  // the glyph table already read (or found bad)
};
