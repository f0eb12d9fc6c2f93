/*
 * Checks GlyphUtf8 both ways: a table of byte strings is decoded and compared with the expected
 * code points, then single code points are encoded and decoded back.
 */
#include "presentation/GlyphUtf8.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  const char* bytes;
  std::u32string expected;
};

TEST(GlyphUtf8Test, DecodesAndReplacesMalformedBytes) {
  // Each malformed byte yields its own U+FFFD, so a three-byte sequence cut after two bytes gives
  // two of them.
  const DecodeCase cases[] = {
      {"A\n", U"A\n"},
      {"\xE5\xAD\x97\xE3\x83\xBC", U"\u5B57\u30FC"},    // 字ー
      {"\xF0\x9F\x98\x80", U"\U0001F600"},               // four bytes
      {"\xE5\xAD", U"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong
      {"\x80" "A", U"\uFFFD" "A"},                        // stray continuation byte
      {"\xE5" "A\xAD", U"\uFFFD" "A\uFFFD"},              // a lead byte without its continuation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(GlyphUtf8::Decode(c.bytes), c.expected);
  }
}

TEST(GlyphUtf8Test, EncodeRoundTrips) {
  for (char32_t c : {U'A', U'\u00E9', U'\u5B57', U'\uFF5E', U'\U0001F600'})
    EXPECT_EQ(GlyphUtf8::Decode(GlyphUtf8::Encode(c)), std::u32string(1, c));
  // U+10FFFF is the last code point; one above it is encoded as the three bytes of U+FFFD.
  EXPECT_EQ(GlyphUtf8::Encode(0x110000), "\xEF\xBF\xBD");
}

}  // namespace
