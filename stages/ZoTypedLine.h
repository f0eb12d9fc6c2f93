// A line typed out one code point at a time, shared by the typed-speech stages: each span of time types one
// more code point; a span of 0 or less types the whole line at once.
#pragma once
#include <string>

#include "presentation/GlyphUtf8.h"

class ZoTypedLine {
 public:
  void Start(std::u32string chars) {
    mChars = std::move(chars);
    mIndex = 0;
  }
  // Types what `elapsed` (already advanced by the caller) has made due, taking the spans used from it; true
  // when more of the line shows.
  bool Type(float& elapsed, float span) {
    bool typed = false;
    while (!Complete() && (span <= 0 || elapsed >= span)) {
      ++mIndex;
      if (span > 0) elapsed -= span;
      typed = true;
    }
    return typed;
  }
  bool Complete() const { return mIndex >= mChars.size(); }
  // The code points typed so far, as UTF-8.
  std::string Text() const {
    std::string out;
    for (size_t i = 0; i < mIndex && i < mChars.size(); ++i) out += GlyphUtf8::Encode(mChars[i]);
    return out;
  }

 private:
  std::u32string mChars;
  size_t mIndex = 0;
};
