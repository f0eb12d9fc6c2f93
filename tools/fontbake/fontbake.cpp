// fontbake: bakes one font family into a bitmap atlas and a glyph table for the glyph text and the
// text meshes. The character set is every character of the given text inputs (master data, scripts,
// templates) plus printable ASCII, fullwidth forms and the punctuation turned in vertical writing.
//
//   fontbake --font FILE [--index N] --family NAME [--size PX] --out DIR  INPUT...
//
// Writes DIR/NAME.png (white glyphs on transparent) and DIR/NAME.json. The same inputs give the same
// bytes: characters are sorted by code point and packed in that order.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int ATLAS_WIDTH = 2048;
constexpr int PADDING = 1;        // transparent pixels between glyph rectangles
// Transparent pixels kept inside every glyph's rectangle: samplers that land a texel or two off at the
// rectangle's edge (SDL's software renderer on a large atlas) then lose nothing but blank.
constexpr int MARGIN = 2;
// Opaque blocks in the bottom-left and top-left corners: texel (0, 0), which missing characters are drawn
// with, stays opaque whether a sampler reads v = 0 at the bottom row or wraps it to the top one.
constexpr int MISSING_BLOCK = 2;

// Turned in vertical writing, plus the wave dash that stands in for a missing fullwidth tilde.
const char32_t VERTICAL_CHARS[] = {0x30FC, 0xFF5E, 0x2026, 0x3001, 0x3002, 0x2192, 0x300C, 0x300D,
                                   0x2014, 0xFF0D, 0x002D, 0x007E, 0x0028, 0x0029, 0x007B, 0x007D,
                                   0xFF08, 0xFF09, 0xFF5B, 0xFF5D, 0x300A, 0x300B, 0x301C};
// Common CJK punctuation and symbols that texts reach for.
const char32_t EXTRA_CHARS[] = {0x3000, 0x3001, 0x3002, 0x3008, 0x3009, 0x300E, 0x300F, 0x3010, 0x3011,
                                0x201C, 0x201D, 0x2018, 0x2019, 0x00B7, 0x30FB, 0x00D7, 0x00F7, 0x2190,
                                0x2191, 0x2193, 0x25CB, 0x25CF, 0x25CE, 0x25A1, 0x25A0, 0x25B3, 0x25B2,
                                0x2606, 0x2605, 0x266A};

std::u32string Decode(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0)) {
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    if (ok) out.push_back(c);
    i += ok ? extra + 1 : 1;
  }
  return out;
}

bool Printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c == 0xFEFF || c > 0x10FFFF) return false;
  return true;
}

void CollectString(const std::string& s, std::set<char32_t>& out) {
  for (char32_t c : Decode(s))
    if (Printable(c)) out.insert(c);
}

void CollectJson(const nlohmann::json& j, std::set<char32_t>& out) {
  if (j.is_string()) {
    CollectString(j.get<std::string>(), out);
  } else if (j.is_array() || j.is_object()) {
    for (const auto& v : j) CollectJson(v, out);
  }
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

// JSON inputs give their string values (escapes decoded); other text files every character they hold.
bool CollectFile(const std::string& path, std::set<char32_t>& out) {
  std::string text;
  if (!ReadFile(path, text)) return false;
  const bool json = path.size() > 5 && (path.ends_with(".json") || path.ends_with(".prefab"));
  if (json) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_discarded()) {
      CollectJson(j, out);
      return true;
    }
    std::cerr << "fontbake: " << path << ": not valid JSON, reading its characters as they are\n";
  }
  CollectString(text, out);
  return true;
}

struct Glyph {
  char32_t id = 0;
  SDL_Surface* image = nullptr;  // cropped, ARGB8888; null for blanks
  int w = 0, h = 0, xofs = 0, yofs = 0, width = 0;
  int x = 0, y = 0;
};

// Enough digits for the float to read back exactly.
std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

int Usage() {
  std::cerr << "usage: fontbake --font FILE [--index N] --family NAME [--size PX] --out DIR INPUT...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string fontPath, family, outDir;
  long faceIndex = 0;
  int size = 36;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--font" && (v = next())) fontPath = v;
    else if (a == "--index" && (v = next())) faceIndex = std::atol(v);
    else if (a == "--family" && (v = next())) family = v;
    else if (a == "--size" && (v = next())) size = std::atoi(v);
    else if (a == "--out" && (v = next())) outDir = v;
    else if (a.starts_with("--")) return Usage();
    else inputs.push_back(a);
  }
  if (fontPath.empty() || family.empty() || outDir.empty() || size <= 0) return Usage();

  std::set<char32_t> chars;
  for (char32_t c = 0x20; c < 0x7F; ++c) chars.insert(c);
  for (char32_t c = 0xFF01; c <= 0xFF5E; ++c) chars.insert(c);
  for (char32_t c : VERTICAL_CHARS) chars.insert(c);
  for (char32_t c : EXTRA_CHARS) chars.insert(c);
  for (const auto& in : inputs) {
    if (!CollectFile(in, chars)) {
      std::cerr << "fontbake: cannot read " << in << "\n";
      return 1;
    }
  }

  if (TTF_Init() != 0) {
    std::cerr << "fontbake: " << TTF_GetError() << "\n";
    return 1;
  }
  TTF_Font* font = TTF_OpenFontIndex(fontPath.c_str(), size, faceIndex);
  if (!font) {
    std::cerr << "fontbake: cannot open " << fontPath << ": " << TTF_GetError() << "\n";
    return 1;
  }
  TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
  const int ascent = TTF_FontAscent(font);
  const int descent = TTF_FontDescent(font);  // negative
  const int lineSkip = TTF_FontLineSkip(font);
  // A cell of `size` pixels split above and below the baseline like the font's own line.
  const float cellAscent = static_cast<float>(size) * static_cast<float>(ascent) / static_cast<float>(ascent - descent);
  const int cellTopRow = static_cast<int>(std::lround(static_cast<float>(ascent) - cellAscent));

  std::vector<Glyph> glyphs;
  std::vector<char32_t> missing;
  const SDL_Color white{255, 255, 255, 255};
  for (char32_t c : chars) {
    if (!TTF_GlyphIsProvided32(font, c)) {
      missing.push_back(c);
      continue;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
    Glyph g;
    g.id = c;
    g.width = advance;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, c, white);
    if (raw) {
      SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
      int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
      for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
          if (row[x] >> 24) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      }
      if (x1 >= 0) {
        const int inkW = x1 - x0 + 1;
        const int inkH = y1 - y0 + 1;
        g.w = inkW + 2 * MARGIN;
        g.h = inkH + 2 * MARGIN;
        // The surface starts at the pen unless the glyph reaches left of it.
        g.xofs = x0 + std::min(0, minx) - MARGIN;
        g.yofs = y0 - cellTopRow - MARGIN;
        g.image = SDL_CreateRGBSurfaceWithFormat(0, g.w, g.h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(g.image, nullptr, 0x00FFFFFFu);
        SDL_Rect src{x0, y0, inkW, inkH};
        SDL_Rect dst{MARGIN, MARGIN, inkW, inkH};
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s, &src, g.image, &dst);
      }
      SDL_FreeSurface(s);
    }
    glyphs.push_back(g);
  }

  // Shelf packing in code-point order, rows from the top, below the top-left block.
  int penX = PADDING, penY = MISSING_BLOCK + PADDING, rowH = 0;
  for (auto& g : glyphs) {
    if (!g.image) continue;
    if (penX + g.w + PADDING > ATLAS_WIDTH) {
      penX = PADDING;
      penY += rowH + PADDING;
      rowH = 0;
    }
    g.x = penX;
    g.y = penY;
    penX += g.w + PADDING;
    rowH = std::max(rowH, g.h);
  }
  // Power-of-two sides keep every texture coordinate an exact float: x / 2048 and y / 2^k round-trip, so a
  // renderer that turns them back into texels lands on the glyph's own edge wherever it is packed.
  const int needed = penY + rowH + PADDING + MISSING_BLOCK + PADDING;
  int height = 64;
  while (height < needed) height *= 2;

  SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, ATLAS_WIDTH, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(atlas, nullptr, 0x00FFFFFFu);
  SDL_Rect block{0, height - MISSING_BLOCK, MISSING_BLOCK, MISSING_BLOCK};
  SDL_FillRect(atlas, &block, 0xFFFFFFFFu);
  block.y = 0;
  SDL_FillRect(atlas, &block, 0xFFFFFFFFu);
  for (auto& g : glyphs) {
    if (!g.image) continue;
    SDL_Rect dst{g.x, g.y, g.w, g.h};
    SDL_SetSurfaceBlendMode(g.image, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(g.image, nullptr, atlas, &dst);
    SDL_FreeSurface(g.image);
    g.image = nullptr;
  }
  const std::string pngPath = outDir + "/" + family + ".png";
  if (IMG_SavePNG(atlas, pngPath.c_str()) != 0) {
    std::cerr << "fontbake: cannot write " << pngPath << ": " << IMG_GetError() << "\n";
    return 1;
  }
  SDL_FreeSurface(atlas);

  const float W = static_cast<float>(ATLAS_WIDTH);
  const float H = static_cast<float>(height);
  std::ostringstream js;
  js << "{\n  \"family\": " << nlohmann::json(family).dump() << ",\n  \"baseFontSize\": " << size
     << ",\n  \"ascent\": " << Fmt(cellAscent) << ",\n  \"lineHeight\": " << lineSkip
     << ",\n  \"atlasWidth\": " << ATLAS_WIDTH << ",\n  \"atlasHeight\": " << height << ",\n  \"chrRects\": [";
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    const float uvY = (H - static_cast<float>(g.y + g.h)) / H;
    const int vertY = static_cast<int>(std::lround(cellAscent)) - g.yofs - g.h;
    js << (i ? ",\n" : "\n") << "    {\"id\": " << static_cast<uint32_t>(g.id) << ", \"x\": " << g.x << ", \"y\": " << g.y
       << ", \"w\": " << g.w << ", \"h\": " << g.h << ", \"xofs\": " << g.xofs << ", \"yofs\": " << g.yofs
       << ", \"index\": 0, \"uvX\": " << Fmt(g.w ? static_cast<float>(g.x) / W : 0)
       << ", \"uvY\": " << Fmt(g.h ? uvY : 0) << ", \"uvW\": " << Fmt(static_cast<float>(g.w) / W)
       << ", \"uvH\": " << Fmt(static_cast<float>(g.h) / H) << ", \"vertX\": " << g.xofs << ", \"vertY\": " << vertY
       << ", \"vertW\": " << g.w << ", \"vertH\": " << g.h << ", \"width\": " << g.width << "}";
  }
  js << "\n  ]\n}\n";
  const std::string jsonPath = outDir + "/" + family + ".json";
  std::ofstream jf(jsonPath, std::ios::binary | std::ios::trunc);
  jf << js.str();
  if (!jf) {
    std::cerr << "fontbake: cannot write " << jsonPath << "\n";
    return 1;
  }

  TTF_CloseFont(font);
  TTF_Quit();
  std::cout << "fontbake: " << family << ": " << glyphs.size() << " glyphs, atlas " << ATLAS_WIDTH << "x" << height
            << "\n";
  if (!missing.empty()) {
    std::cerr << "fontbake: " << family << ": the font lacks " << missing.size() << " character(s):";
    for (size_t i = 0; i < missing.size() && i < 40; ++i) std::fprintf(stderr, " U+%04X", static_cast<unsigned>(missing[i]));
    std::cerr << "\n";
  }
  return 0;
}
