/*
 * Checks glyph lookup in FontManager, first on a two-glyph table with known boxes, then on the
 * baked font templates. The second test gathers the characters used by the master data texts and
 * looks each one up in both fonts, then inspects the atlas coordinates and one texel.
 */
#include "presentation/FontManager.h"

#include <SDL.h>

#include <set>

#include "GlyphTestFont.h"
#include "presentation/GlyphUtf8.h"

namespace {
using presentation_test::EngineTest;

TEST_F(EngineTest, FontManagerGlyphBoxIsCentredInItsCell) {
  auto* fm = NewObject("font")->AddComponent<FontManager>();
  eng::FieldContext ctx;
  ASSERT_TRUE(eng::FieldCodec<std::vector<FontChrRect>>::Set(
      fm->chrRects, {glyph_test::Glyph('i', 6, 20, 1, 8, 10), glyph_test::Glyph(0x301C, 30, 9, 3, 12, 36, 0.5f)},
      ctx));
  eng::Rect uv, g;
  ASSERT_TRUE(fm->TryGetRectOf(U'i', uv, g));
  // x: (36 - 10) / 2 + 1; y from the cell bottom: 36 - 8 - 20.
  EXPECT_EQ(g, eng::Rect(14, 8, 6, 20));
  EXPECT_EQ(uv, eng::Rect(0.25f, 0.5f, 0.125f, 0.25f));
  // The table has no U+FF5E; the lookup answers with the wave dash U+301C, recognised by its uvX
  // of 0.5.
  ASSERT_TRUE(fm->TryGetRectOf(U'\uFF5E', uv, g));
  EXPECT_FLOAT_EQ(uv.x, 0.5f);
  // uv and g still hold the previous glyph here, so the two checks below prove that a failed
  // lookup clears them.
  EXPECT_FALSE(fm->TryGetRectOf(U'x', uv, g));
  EXPECT_EQ(uv, eng::Rect());
  EXPECT_EQ(g, eng::Rect());
  // A filled table is not enough: the font becomes ready once it has its material.
  EXPECT_FALSE(fm->IsReady());
  fm->FontMaterial = presentation_test::MakeTexture(4, 4);
  EXPECT_TRUE(fm->IsReady());
}

// Every character a text of the master data can show is in both baked fonts (all five languages).
TEST_F(EngineTest, BakedFontsCoverEveryMasterDataText) {
  auto master = eng::Resources::LoadText("MasterData/MasterData");
  ASSERT_NE(master, nullptr);
  // Parsing without exceptions turns bad JSON into a discarded value, which the next line catches.
  nlohmann::json j = nlohmann::json::parse(master->text, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  std::set<char32_t> used;
  for (const char* list : {"TextMaster1", "TextMaster2", "TextMaster3", "TextMasterSubtitle"})
    for (const auto& row : j[list])
      for (const auto& s : row["text"])
        for (char32_t c : GlyphUtf8::Decode(s.get<std::string>()))
          if (c >= 0x20) used.insert(c);
  // Guards against an empty pass: a missing list yields no rows, and with no characters collected
  // the coverage loop would find nothing missing.
  ASSERT_GT(used.size(), 100u);
  for (const char* family : {"Fonts/FontManagerBrenel", "Fonts/FontManagerOstrel"}) {
    SCOPED_TRACE(family);
    auto tpl = eng::Resources::LoadTemplate(family);
    ASSERT_NE(tpl, nullptr);
    eng::Object* o = eng::World::Get().Instantiate(*tpl);
    auto* fm = o->GetComponent<FontManager>();
    ASSERT_TRUE(fm->IsReady()) << "the baked atlas is missing";
    ASSERT_NE(fm->textFont, nullptr);
    EXPECT_EQ(fm->chrRects.size(), fm->textFont->glyphs.size());
    // Gathers the gaps into one string, so a failure shows every missing character of the family
    // at once.
    std::string missing;
    eng::Rect uv, g;
    for (char32_t c : used)
      if (!fm->TryGetRectOf(c, uv, g)) missing += GlyphUtf8::Encode(c);
    EXPECT_EQ(missing, "");
    // The baked tables put each glyph inside its atlas and a missing glyph's texel at (0, 0) is opaque.
    for (const auto& r : fm->chrRects) {
      ASSERT_LE(r.uvX + r.uvW, 1.0f + 1e-6f);
      ASSERT_LE(r.uvY + r.uvH, 1.0f + 1e-6f);
    }
    std::vector<uint32_t> texels;
    ASSERT_TRUE(fm->FontMaterial->ReadPixels(texels));
    const auto* px = reinterpret_cast<const uint8_t*>(texels.data());
    const int pitch = fm->FontMaterial->width * 4;
    // Rows are stored top first, so the bottom one starts at (height - 1) * pitch, and + 3 picks
    // alpha; in a 4 x 4 atlas that is byte 51. The zeroed rectangle of a failed lookup points at
    // this texel.
    EXPECT_EQ(px[(fm->FontMaterial->height - 1) * pitch + 3], 255);  // alpha of the bottom-left texel
  }
}

}  // namespace
