#include "presentation/ZoTextMesh.h"

#include "GlyphTestFont.h"

namespace {
using glyph_test::GlyphTest;

class ZoTextMeshTest : public GlyphTest {
 protected:
  // A text mesh on the test font at size 10: every character is 10 wide, a half-width of 5.
  ZoTextMesh* Make(int size = 10) {
    auto* z = NewObject("TextMesh")->AddComponent<ZoTextMesh>();
    z->TextMesh()->Font = glyph_test::MonoFont();
    z->SetFontSize(size);
    return z;
  }
};

TEST_F(ZoTextMeshTest, AddingItAddsATextMeshAndRenderer) {
  auto* z = NewObject("TextMesh")->AddComponent<ZoTextMesh>();
  ASSERT_NE(z->TextMesh(), nullptr);
  EXPECT_EQ(z->TextMesh()->GetObject(), z->GetObject());
  EXPECT_NE(z->GetComponent<eng::MeshRenderer>(), nullptr);
  z->SetFontSize(24);
  EXPECT_EQ(z->TextMesh()->FontSize, 24);
  EXPECT_EQ(z->TextMesh()->CharacterSize, 10.0f);
  z->SetAnchor(4);
  EXPECT_EQ(z->TextMesh()->Anchor, TextAnchor::MiddleCenter);
}

struct FillCase {
  const char* text;
  float maxWidth;
  const char* expected;
};

TEST_F(ZoTextMeshTest, FillTextWrapsAtSpaces) {
  const FillCase cases[] = {
      // "aaaa " has half-width 20, "aaaa bbbb " 45: the space before the line feed stays.
      {"aaaa bbbb", 25, "aaaa \nbbbb"},
      // A first word that alone is too wide starts with a line feed.
      {"aaaaaaaa", 25, "\naaaaaaaa"},
      {"", 25, ""},
      {"aa bb cc", 100, "aa bb cc"},
      // Consecutive spaces give empty words, each adding its space.
      {"aa  bb", 100, "aa  bb"},
      {"aaa bbb ccc", 20, "aaa \nbbb \nccc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* z = Make();
    EXPECT_EQ(z->SetFillText(c.text, c.maxWidth), c.expected);
    EXPECT_EQ(z->TextMesh()->Text, c.expected);
  }
}

struct FitCase {
  int startSize;
  float maxWidth;
  int maxFontSize;
  int expectedSize;
};

TEST_F(ZoTextMeshTest, FittingTextChoosesTheSize) {
  // "aaaaa" is 5 characters: half-width 2.5 x size.
  const FitCase cases[] = {
      // Half-width 50 grows by 10, 6, 3 to 39 (97.5): single-precision steps, 5.0000005 rounds up to 6.
      // The next step reaches 100 and is undone.
      {20, 100, 0, 39},
      // Would fit at 40: capped at 24.
      {20, 100, 24, 24},
      // Shrinks from 250 by 30, 15, 8, 4, 2, 1 to exactly 100 and stops there.
      {100, 100, 0, 40},
      // Cannot shrink enough: ends at size 1.
      {10, 0.5f, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startSize << " to " << c.maxWidth);
    auto* z = Make(c.startSize);
    z->SetText("aaaaa");
    z->SetFittingText(c.maxWidth, c.maxFontSize);
    EXPECT_EQ(z->TextMesh()->FontSize, c.expectedSize);
    if (c.expectedSize > 1) {
      EXPECT_LE(z->HalfWidth(), c.maxWidth);
    }
  }
}

TEST_F(ZoTextMeshTest, FittingAnEmptyTextKeepsTheSize) {
  auto* z = Make(17);
  z->SetText("");
  z->SetFittingText(100, 0);
  EXPECT_EQ(z->TextMesh()->FontSize, 17);
}

TEST_F(ZoTextMeshTest, FontTypeTakesTheCurrentLanguageEntry) {
  ZoLocalization::language = ZoLocalization::Language::English;
  auto* z = NewObject("TextMesh")->AddComponent<ZoTextMesh>();
  ASSERT_NE(z->Font(), nullptr);
  EXPECT_EQ(z->Font()->Obj().Name(), "BrenelTest1");  // glyph text would take entry 0
  z->SetFontType(ZoTextMesh::FontType::Ostrel);
  EXPECT_EQ(z->fontType, ZoTextMesh::FontType::Ostrel);
  EXPECT_EQ(z->Font()->Obj().Name(), "OstrelTest1");
}

TEST_F(ZoTextMeshTest, BakedFontTemplatesGiveTheTextFont) {
  auto tpl = eng::Resources::LoadTemplate("Fonts/FontManagerOstrel");
  ASSERT_NE(tpl, nullptr);
  res->fontManagersOstrel[3] = tpl;
  auto* z = NewObject("TextMesh")->AddComponent<ZoTextMesh>();
  z->SetFontType(ZoTextMesh::FontType::Ostrel);
  ASSERT_NE(z->TextMesh()->Font, nullptr) << "baked font Fonts/Ostrel missing";
  EXPECT_EQ(z->TextMesh()->Font->path, "Fonts/Ostrel");
  EXPECT_EQ(z->GetComponent<eng::MeshRenderer>()->MainTexture, z->TextMesh()->Font->atlas);
  z->SetFontSize(20);
  z->SetText("Hello 你好");
  const float wide = z->HalfWidth();
  EXPECT_GT(wide, 20.0f);
  z->SetFontSize(40);
  EXPECT_NEAR(z->HalfWidth(), 2 * wide, 1.0f);
}

}  // namespace
