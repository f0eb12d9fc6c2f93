/*
 * Turns a baked glyph table into a font that can be searched by code point. Load takes the table
 * and atlas from resources, has Parse fill the metrics, glyphs and index, and remembers the font
 * by path while somebody holds it. ParseChrRects is the shared step, also used by FontManager for
 * its own table.
 */
#include "presentation/GlyphFont.h"

#include <map>

#include "engine/Log.h"

namespace FontTable {

bool ParseChrRects(const nlohmann::json& table, std::vector<FontChrRect>& out, std::string& error) {
  auto it = table.find("chrRects");
  if (it == table.end() || !it->is_array()) {
    error = "no chrRects array";
    return false;
  }
  eng::FieldContext ctx;
  // Entries are read into a local vector, so one bad entry leaves the caller's list as it was.
  std::vector<FontChrRect> rects(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    if (!eng::FieldCodec<FontChrRect>::Set(rects[i], (*it)[i], ctx)) {
      error = "bad glyph entry " + std::to_string(i);
      return false;
    }
  }
  out = std::move(rects);
  return true;
}

}  // namespace FontTable

bool GlyphFont::Parse(const std::string& text, GlyphFont& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!FontTable::ParseChrRects(j, out.glyphs, error)) return false;
  out.baseFontSize = j.value("baseFontSize", 36);
  // Without these keys a 36-pixel font gets an ascent of 28.8 and a line height of 36.
  out.ascent = j.value("ascent", static_cast<float>(out.baseFontSize) * 0.8f);
  out.lineHeight = j.value("lineHeight", static_cast<float>(out.baseFontSize));
  // GlyphTextMesh divides by this size, so zero must not get through.
  if (out.baseFontSize <= 0) {
    error = "baseFontSize must be positive";
    return false;
  }
  out.BuildIndex();
  return true;
}

// The index stores positions in glyphs, so it has to be rebuilt after that list changes.
void GlyphFont::BuildIndex() {
  mIndex.clear();
  for (size_t i = 0; i < glyphs.size(); ++i) mIndex.emplace(static_cast<char32_t>(glyphs[i].id), i);
}

const FontChrRect* GlyphFont::Find(char32_t c) const {
  auto it = mIndex.find(c);
  return it == mIndex.end() ? nullptr : &glyphs[it->second];
}

std::shared_ptr<GlyphFont> GlyphFont::Load(const std::string& path) {
  // Shared while held: every text mesh of a family draws from one atlas.
  static std::map<std::string, std::weak_ptr<GlyphFont>> sCache;
  // An expired entry locks to null and the font is loaded afresh.
  if (auto held = sCache[path].lock()) return held;
  auto table = eng::Resources::LoadText(path);
  auto atlas = eng::Resources::LoadTexture(path);
  if (!table || !atlas) {
    eng::Log::Error("font: '" + path + "' has no " + (table ? "atlas" : "glyph table"));
    return nullptr;
  }
  auto font = std::make_shared<GlyphFont>();
  std::string error;
  if (!Parse(table->text, *font, error)) {
    eng::Log::Error("font: " + table->path + ": " + error);
    return nullptr;
  }
  font->path = path;
  font->atlas = atlas;
  atlas->smoothEnlarged = true;
  // Stored only on success, so a failed path is tried again on the next call.
  sCache[path] = font;
  return font;
}
