#include "presentation/GlyphTextMesh.h"

#include "GlyphTestFont.h"

namespace {
using presentation_test::EngineTest;

class GlyphTextMeshTest : public EngineTest {
 protected:
  GlyphTextMesh* Make(const std::string& text, int fontSize = 10) {
    auto* t = NewObject("mesh")->AddComponent<GlyphTextMesh>();
    t->Font = glyph_test::MonoFont();
    t->FontSize = fontSize;
    t->CharacterSize = 10;
    t->Text = text;
    return t;
  }
};

struct AnchorCase {
  TextAnchor anchor;
  eng::Rect bounds;
};

TEST_F(GlyphTextMeshTest, AnchorPlacesTheBlock) {
  // "ab": 20 wide; glyphs 10 high from the line top; one line is 12 high.
  const AnchorCase cases[] = {
      {TextAnchor::UpperLeft, {0, -10, 20, 10}},    {TextAnchor::UpperCenter, {-10, -10, 20, 10}},
      {TextAnchor::UpperRight, {-20, -10, 20, 10}}, {TextAnchor::MiddleLeft, {0, -4, 20, 10}},
      {TextAnchor::MiddleCenter, {-10, -4, 20, 10}}, {TextAnchor::LowerRight, {-20, 2, 20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    auto* t = Make("ab");
    t->Anchor = c.anchor;
    EXPECT_EQ(t->WorldBounds(), c.bounds);
  }
}

TEST_F(GlyphTextMeshTest, SizeScalesAndObjectPlacementMoves) {
  auto* t = Make("abc", 20);
  EXPECT_EQ(t->WorldBounds(), eng::Rect(0, -20, 60, 20));
  t->CharacterSize = 5;  // half the world size per font pixel
  EXPECT_EQ(t->WorldBounds(), eng::Rect(0, -10, 30, 10));
  t->Obj().SetLocalPosition({100, 50, 0});
  t->Obj().SetLocalScale({2, 1, 1});
  EXPECT_EQ(t->WorldBounds(), eng::Rect(100, 40, 60, 10));
}

TEST_F(GlyphTextMeshTest, LinesAndBlanks) {
  auto* t = Make("ab \na");
  // The trailing blank draws nothing; the second line starts one line height (12) lower.
  EXPECT_EQ(t->WorldBounds(), eng::Rect(0, -22, 20, 22));
  EXPECT_EQ(t->Mesh()->vertices.size(), 12u);
  t->LineSpacing = 2;
  EXPECT_EQ(t->WorldBounds(), eng::Rect(0, -34, 20, 34));
}

TEST_F(GlyphTextMeshTest, ColourAndFontReachTheMesh) {
  auto* t = Make("ab");
  t->Color = eng::Color(1, 0, 0, 1);
  t->Refresh();
  for (const auto& c : t->Mesh()->colors) EXPECT_EQ(c, eng::Color(1, 0, 0, 1));
  EXPECT_EQ(t->Renderer()->MainTexture, t->Font->atlas);
  EXPECT_EQ(t->Renderer()->MeshData, t->Mesh());
}

TEST_F(GlyphTextMeshTest, EmptyOrUnknownTextDrawsNothing) {
  auto* t = Make("");
  EXPECT_EQ(t->WorldBounds(), eng::Rect(0, 0, 0, 0));
  t->Text = "A?";  // no capitals in the font: left out, reported once per character
  EXPECT_EQ(t->WorldBounds().width, 0.0f);
  t->Text = "AA";
  t->Refresh();
  EXPECT_EQ(presentation_test::CountLinesContaining("text mesh: no glyph for 'A'"), 1);
}

TEST_F(GlyphTextMeshTest, FieldChangesShowInTheSameFrame) {
  auto* t = Make("a");
  runner->Step();
  t->Text = "aaaa";  // no call: the late pass rebuilds before drawing
  runner->Step();
  EXPECT_EQ(t->Mesh()->vertices.size(), 16u);
}

}  // namespace
