// One entry of a bitmap font's glyph table, as the font baker writes it.
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "presentation/StructField.h"

struct FontChrRect {
  int id = 0;                 // the character's code point
  int x = 0, y = 0;           // top-left of the glyph in the atlas, pixels from the top
  int w = 0, h = 0;           // glyph size, pixels (0 for blanks)
  int xofs = 0;               // left edge of the glyph from the pen position
  int yofs = 0;               // top edge of the glyph below the top of its cell
  int index = 0;              // atlas page
  float uvX = 0, uvY = 0;     // the glyph's rectangle in texture coordinates, v from the texture bottom
  float uvW = 0, uvH = 0;
  int vertX = 0, vertY = 0, vertW = 0, vertH = 0;  // carried data: the glyph box from the baseline
  int width = 0;              // advance, pixels
};

PRESENTATION_STRUCT_CODEC(FontChrRect, "ChrRect") {
  return StructField(j, "id", v.id, ctx) && StructField(j, "x", v.x, ctx) && StructField(j, "y", v.y, ctx) &&
         StructField(j, "w", v.w, ctx) && StructField(j, "h", v.h, ctx) && StructField(j, "xofs", v.xofs, ctx) &&
         StructField(j, "yofs", v.yofs, ctx) && StructField(j, "index", v.index, ctx) &&
         StructField(j, "uvX", v.uvX, ctx) && StructField(j, "uvY", v.uvY, ctx) &&
         StructField(j, "uvW", v.uvW, ctx) && StructField(j, "uvH", v.uvH, ctx) &&
         StructField(j, "vertX", v.vertX, ctx) && StructField(j, "vertY", v.vertY, ctx) &&
         StructField(j, "vertW", v.vertW, ctx) && StructField(j, "vertH", v.vertH, ctx) &&
         StructField(j, "width", v.width, ctx);
}

namespace FontTable {
// Reads the "chrRects" array of a baked glyph table; false with a message when it is not one.
bool ParseChrRects(const nlohmann::json& table, std::vector<FontChrRect>& out, std::string& error);
}  // namespace FontTable
