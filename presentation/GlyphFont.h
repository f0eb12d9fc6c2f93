// A baked bitmap font: the atlas texture and glyph table the font baker writes for one family
// ("Fonts/Brenel" is "Fonts/Brenel.png" with "Fonts/Brenel.json"). Text meshes draw with it.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/FieldCodec.h"
#include "engine/Resources.h"
#include "presentation/FontChrRect.h"

class GlyphFont {
 public:
  std::string path;
  std::shared_ptr<eng::Texture> atlas;
  int baseFontSize = 36;   // pixels of one em in the atlas
  float ascent = 0;        // baseline below the top of a line, atlas pixels
  float lineHeight = 0;    // distance between baselines, atlas pixels
  std::vector<FontChrRect> glyphs;

  // The font at `path`, shared while anyone holds it; null (logged once per call) when the atlas or the
  // table is missing or the table is malformed.
  static std::shared_ptr<GlyphFont> Load(const std::string& path);
  // Fills a font from a table's JSON text (everything but the atlas); false with a message on bad data.
  static bool Parse(const std::string& json, GlyphFont& out, std::string& error);

  // The first glyph of that code point, or null.
  const FontChrRect* Find(char32_t c) const;

 private:
  void BuildIndex();
  std::unordered_map<char32_t, size_t> mIndex;
};

// Template field: the value is the font's resource path.
template <>
struct eng::FieldCodec<std::shared_ptr<GlyphFont>, void> {
  static const char* TypeName() { return "font"; }
  static bool Set(std::shared_ptr<GlyphFont>& v, const nlohmann::json& j, eng::FieldContext&) {
    if (j.is_null()) { v.reset(); return true; }
    if (!j.is_string()) return false;
    v = GlyphFont::Load(j.get<std::string>());
    return true;
  }
};
