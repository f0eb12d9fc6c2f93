// The label of the language written horizontally: a thin layer over the glyph text mesh on the same
// object that takes its font from the shared font templates, word-wraps to a width and picks a font
// size that fits a width. Widths are half-widths of the drawn bounds.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Render.h"
#include "presentation/FontManager.h"
#include "presentation/GlyphTextMesh.h"

class ZoTextMesh : public eng::Component {
 public:
  enum class FontType { Brenel = 0, Ostrel = 1 };

  FontType fontType = FontType::Brenel;

  void SetText(const std::string& text);
  void SetColor(eng::Color color);
  // Font size = fontSize, character size = 10 (one font pixel per world unit).
  void SetFontSize(int fontSize);
  // Nine-way anchor: upper-left 0 ... lower-right 8.
  void SetAnchor(int anchor);
  // Takes the family's font template of the current language; its text font, when it has one, becomes
  // the text mesh's font and texture.
  void SetFontType(FontType targetFontType);
  // Wraps `val` at spaces so its half-width stays within maxWidth; sets and returns the text.
  std::string SetFillText(const std::string& val, float maxWidth);
  // Changes the font size so the current text's half-width fits maxWidth (maxFontSize 0: no upper limit).
  void SetFittingText(float maxWidth, int maxFontSize);

  GlyphTextMesh* TextMesh() const { return mTextMesh.Get(); }
  FontManager* Font() const { return mFont.Get(); }
  // Half the x extent of the drawn bounds.
  float HalfWidth();

 protected:
  void OnCreate() override;

 private:
  void ApplyFontSize(int size);
  eng::Ref<GlyphTextMesh> mTextMesh;
  eng::Ref<FontManager> mFont;
  eng::Ref<eng::MeshRenderer> mRenderer;
};
