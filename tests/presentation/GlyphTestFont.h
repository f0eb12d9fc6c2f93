// Fonts for the glyph-text tests: small hand-made glyph tables with known boxes, their font templates
// set up in a shared-resource holder, and a StaticManager to keep their instances.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PresentationTestKit.h"
#include "core/ZoLocalization.h"
#include "core/ZoSharedRes.h"
#include "presentation/FontManager.h"
#include "presentation/GlyphFont.h"
#include "presentation/StaticManager.h"

namespace glyph_test {

// A glyph entry with the fields the builders read.
inline nlohmann::json Glyph(int id, int w, int h, int xofs, int yofs, int width, float uvX = 0.25f,
                            float uvY = 0.5f) {
  return {{"id", id}, {"w", w}, {"h", h}, {"xofs", xofs}, {"yofs", yofs}, {"width", width},
          {"uvX", uvX}, {"uvY", uvY}, {"uvW", 0.125f}, {"uvH", 0.25f}};
}

// Cell-filling A, B, C; a flat bar U+30FC; a wave dash U+301C but no fullwidth tilde; a corner bracket
// U+300C inked in the cell's upper left; digits 1 and 2 half a cell wide (12 units of ink, 3 from the left
// of an 18-unit advance); a space.
inline nlohmann::json CellTable() {
  return {{"baseFontSize", 36},
          {"chrRects",
           {Glyph('A', 36, 36, 0, 0, 36, 0.1f, 0.1f), Glyph('B', 36, 36, 0, 0, 36, 0.2f, 0.1f),
            Glyph('C', 36, 36, 0, 0, 36, 0.3f, 0.1f), Glyph(0x30FC, 30, 6, 3, 15, 36, 0.4f, 0.1f),
            Glyph(0x301C, 30, 9, 3, 12, 36, 0.5f, 0.1f), Glyph(0x300C, 12, 24, 6, 3, 36, 0.6f, 0.1f),
            Glyph('1', 12, 36, 3, 0, 18, 0.7f, 0.1f), Glyph('2', 12, 36, 3, 0, 18, 0.8f, 0.1f),
            Glyph(' ', 0, 0, 0, 0, 18)}}};
}

// Glyphs 'a'..'z' 10 x 10 advancing 10 at a base size of 10, a blank space of 10: at font size s and
// character size 10 every character is s units wide.
inline std::shared_ptr<GlyphFont> MonoFont() {
  nlohmann::json rects = nlohmann::json::array();
  for (int c = 'a'; c <= 'z'; ++c) rects.push_back(Glyph(c, 10, 10, 0, 0, 10));
  rects.push_back(Glyph(' ', 0, 0, 0, 0, 10));
  nlohmann::json t = {{"baseFontSize", 10}, {"ascent", 8}, {"lineHeight", 12}, {"chrRects", rects}};
  auto f = std::make_shared<GlyphFont>();
  std::string error;
  EXPECT_TRUE(GlyphFont::Parse(t.dump(), *f, error)) << error;
  f->path = "test/mono";
  f->atlas = presentation_test::MakeTexture(8, 8);
  return f;
}

inline std::shared_ptr<eng::Template> FontTemplate(const std::string& name, const nlohmann::json& table) {
  auto t = std::make_shared<eng::Template>();
  t->path = "test/" + name;
  t->root = {{"name", name},
             {"components",
              {{{"type", "FontManager"},
                {"fields", {{"chrRects", table["chrRects"]}, {"baseFontSize", table["baseFontSize"]}}}}}}};
  return t;
}

// A scene with a StaticManager and a ZoSharedRes whose lists hold one template per language.
class GlyphTest : public presentation_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mLanguage = ZoLocalization::language;
    ZoLocalization::language = ZoLocalization::Language::Chinese_Simplified;
    NewObject("Static")->AddComponent<StaticManager>();
    res = NewObject("Shared")->AddComponent<ZoSharedRes>();
    for (int i = 0; i < ZoLocalization::LanguageCount; ++i) {
      res->fontManagersBrenel.push_back(Ready(FontTemplate("BrenelTest" + std::to_string(i), CellTable())));
      res->fontManagersOstrel.push_back(Ready(FontTemplate("OstrelTest" + std::to_string(i), CellTable())));
    }
    eng::Log::Clear();
  }
  void TearDown() override {
    ZoLocalization::language = mLanguage;
    EngineTest::TearDown();
  }
  // Makes the template's shared instance and gives it an atlas, so the font is ready.
  std::shared_ptr<eng::Template> Ready(std::shared_ptr<eng::Template> t) {
    if (eng::Object* o = StaticManager::GetInstanceOf(t))
      o->GetComponent<FontManager>()->FontMaterial = presentation_test::MakeTexture(16, 16);
    return t;
  }
  ZoSharedRes* res = nullptr;

 private:
  ZoLocalization::Language mLanguage{};
};

}  // namespace glyph_test
