/*
 * Answers per-character questions about a bitmap font: where a glyph lies in the atlas, where it
 * lies in its cell and how far the pen moves. Lookups go through Find, which first lets
 * LoadGlyphTable fill an empty chrRects and then brings the code point index in line with it.
 * TemplateTextFont stands apart: it reads a template's JSON and needs no live instance.
 */
#include "presentation/FontManager.h"


#include "engine/Log.h"
#include "library/Utility/Register.h"

namespace {
constexpr char32_t FULLWIDTH_TILDE = 0xFF5E;
constexpr char32_t WAVE_DASH = 0x301C;
}  // namespace

void FontManager::OnCreate() {
  if (baseFontSize <= 0) {
    eng::Log::Error("font: baseFontSize " + std::to_string(baseFontSize) + " on '" + Obj().Name() + "', using 36");
    baseFontSize = 36;
  }
  if (FontMaterial) FontMaterial->smoothEnlarged = true;  // labels larger than the baked size
  LoadGlyphTable();
}

void FontManager::LoadGlyphTable() {
  if (!chrRects.empty() || !GlyphTable || mTableRead == GlyphTable.get()) return;
  // Noted before parsing, so a bad table is logged once and not parsed again on every lookup.
  mTableRead = GlyphTable.get();
  // The text font read the same table already.
  if (textFont && textFont->path == GlyphTable->path) {
    chrRects = textFont->glyphs;
    return;
  }
  nlohmann::json j = nlohmann::json::parse(GlyphTable->text, nullptr, false);
  std::string error = "not a JSON object";
  if (j.is_discarded() || !j.is_object() || !FontTable::ParseChrRects(j, chrRects, error))
    eng::Log::Error("font: " + GlyphTable->path + ": " + error);
}

bool FontManager::IsReady() const { return FontMaterial && FontMaterial->width > 0 && FontMaterial->height > 0; }

// The result points into chrRects, so it holds only until that vector is changed.
const FontManager::ChrRect* FontManager::Find(char32_t c) {
  LoadGlyphTable();  // a table given after creation
  // The index follows chrRects; rebuilt when the table was replaced or resized.
  if (mIndexedCount != chrRects.size() || mIndexedData != chrRects.data()) {
    mIndex.clear();
    // emplace keeps the first entry when an id occurs twice, as GlyphFont's index does.
    for (size_t i = 0; i < chrRects.size(); ++i) mIndex.emplace(static_cast<char32_t>(chrRects[i].id), i);
    mIndexedCount = chrRects.size();
    mIndexedData = chrRects.data();
  }
  auto it = mIndex.find(c);
  return it == mIndex.end() ? nullptr : &chrRects[it->second];
}

bool FontManager::TryGetRectOf(char32_t c, eng::Rect& rect, eng::Rect& glyphRect) {
  rect = eng::Rect();
  glyphRect = eng::Rect();
  const ChrRect* r = Find(c);
  if (!r && c == FULLWIDTH_TILDE) r = Find(WAVE_DASH);
  if (!r) return false;
  rect = eng::Rect(r->uvX, r->uvY, r->uvW, r->uvH);
  const float base = static_cast<float>(baseFontSize);
  // Centres the advance in the cell and turns yofs, counted down from the top, into a height above
  // the bottom. With base 36, width 20, xofs 2, yofs 6 and h 24, x is (36 - 20) * 0.5 + 2 = 10 and
  // y is 36 - 6 - 24 = 6.
  glyphRect = eng::Rect((base - static_cast<float>(r->width)) * 0.5f + static_cast<float>(r->xofs),
                        base - static_cast<float>(r->yofs) - static_cast<float>(r->h), static_cast<float>(r->w),
                        static_cast<float>(r->h));
  return true;
}

int FontManager::AdvanceOf(char32_t c) {
  const ChrRect* r = Find(c);
  return r ? r->width : 0;
}

// The first FontManager component decides: if it has no textFont string the result is null, and
// later components are not tried.
std::shared_ptr<GlyphFont> FontManager::TemplateTextFont(const eng::Template& tpl) {
  auto comps = tpl.root.find("components");
  if (comps == tpl.root.end() || !comps->is_array()) return nullptr;
  for (const auto& c : *comps) {
    if (!c.is_object() || c.value("type", std::string()) != "FontManager") continue;
    auto fields = c.find("fields");
    if (fields == c.end() || !fields->is_object()) return nullptr;
    auto font = fields->find("textFont");
    if (font == fields->end() || !font->is_string()) return nullptr;
    return GlyphFont::Load(font->get<std::string>());
  }
  return nullptr;
}

ZO_REGISTER(FontManager) {
  Field("FontMaterial", &FontManager::FontMaterial);
  Field("chrRects", &FontManager::chrRects);
  Field("baseFontSize", &FontManager::baseFontSize);
  // TemplateTextFont looks up this name as a literal, so the two must change together.
  Field("textFont", &FontManager::textFont);
  Field("GlyphTable", &FontManager::GlyphTable);
}
