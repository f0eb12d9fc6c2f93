// Glyph text: one mesh of quads cut from a font atlas, in rows (horizontal) or in columns read top to
// bottom and right to left (vertical). Owners set Text or the other fields and call UpdateAll.
// Every character takes a whole cell, except in a row a run of two or more digits: those advance by their
// own width, so that a number reads as one.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Render.h"
#include "presentation/FontManager.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteAnchor.h"

class SpriteTextCustom : public Sprite {
 public:
  enum class FontType { Brenel = 0, Ostrel = 1 };

  std::string Text;                  // UTF-8; a line feed starts a new row or column
  eng::Color FontColor{1, 1, 1, 1};
  eng::Vec2 Offset{0, 0};            // shift of the whole block, pixels
  eng::Vec2 CharacterSize{12, 12};   // one character cell, pixels
  eng::Vec2 CharacterSpan{0, 0};     // gap between cells (x) and lines (y), pixels
  FontType fontType = FontType::Brenel;
  bool Vertical = false;
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;
  // Characters mirrored across the cell's diagonal in vertical writing (bars, brackets, arrows, small marks).
  static const std::u32string VerticalChar;
  // Characters given a quarter turn clockwise in vertical writing (the corner brackets, which the mirror
  // would leave as they are).
  static const std::u32string QuarterTurnChar;
  int CursorIndex = 0;               // glyph slots written by the last build

  // Rebuilds the whole mesh; nothing while there is no ready font.
  void UpdateAll() override;
  // Every vertex colour of a built mesh (FontColor is kept for the next build); nothing before a build.
  void SetColor(eng::Color color);
  // Shows or hides the mesh renderer.
  void SetVisible(bool isVisible);

  FontManager* Font() const { return mFont.Get(); }
  eng::Vec2 BoundarySize() const { return mBoundarySize; }
  eng::Vec2 InitCursorPos() const { return mInitCursorPos; }
  int CharMax() const { return mCharMax; }
  int LineMax() const { return mLineMax; }
  const std::vector<eng::Vec3>& Vertices() const { return mVertices; }
  const std::vector<eng::Vec2>& UVs() const { return mUVs; }
  const std::vector<eng::Color>& Colors() const { return mColors; }
  const std::vector<int>& Triangles() const { return mTriangles; }
  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  // Lays one character out; `advance` is how far the pen moves along a row (the cell width or less).
  void OnChar(char32_t c, float advance);

 private:
  void SetupBoundary(const std::u32string& text, const std::vector<float>& advances);

  eng::Vec2 mCursorPos{0, 0};
  eng::Vec2 mInitCursorPos{0, 0};
  eng::Vec2 mBoundarySize{0, 0};
  int mCharMax = 0;
  int mLineMax = 0;
  eng::Ref<FontManager> mFont;
  std::shared_ptr<eng::Mesh> mMesh;
  std::vector<eng::Vec3> mVertices;
  std::vector<eng::Vec2> mUVs;
  std::vector<eng::Color> mColors;
  std::vector<int> mTriangles;
};
