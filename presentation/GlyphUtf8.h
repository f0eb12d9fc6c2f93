// UTF-8 decoding and encoding for glyph text: texts are UTF-8 strings, glyph tables are keyed by code point.
#pragma once
#include <string>
#include <string_view>

namespace GlyphUtf8 {

// Code points of a UTF-8 string; a malformed byte becomes U+FFFD and decoding goes on at the next byte.
std::u32string Decode(std::string_view text);
// UTF-8 bytes of one code point (U+FFFD for values outside Unicode).
std::string Encode(char32_t c);

}  // namespace GlyphUtf8
