/*
 * Turns attribute text into bools, numbers, vectors, colours, rectangles, anchors, operands and
 * pad buttons. Float texts in plain decimal form go straight to ToFloat; others are trimmed and
 * rebuilt in a NumberText without group separators, then converted. Vectors and rectangles are cut
 * at commas by Split before their parts are read. In the parsers that take fellBack, empty text
 * gives the default without touching the flag, and the flag is only ever set to true, so one flag
 * can gather failures over several calls if the caller clears it first.
 */
#include "script/ZoScriptValue.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts keep a negative char out of std::tolower, where it would be undefined behaviour.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters of a number with its group separators taken out; a short one stays on the stack.
class NumberText {
 public:
  void Append(char c) {
    if (mSize < sizeof mSmall) {
      mSmall[mSize++] = c;
      return;
    }
    // The 41st character moves the text to the string: the full 40-character array is copied once,
    // and from then on mLarge holds the whole number.
    if (mSize == sizeof mSmall) mLarge.assign(mSmall, mSize);
    mLarge += c;
    ++mSize;
  }
  // The view points into this object, so it must not be used after the object ends or after a
  // later Append.
  std::string_view View() const { return {mSize <= sizeof mSmall ? mSmall : mLarge.data(), mSize}; }

 private:
  char mSmall[40];
  size_t mSize = 0;
  std::string mLarge;
};

// Digits with "," group separators (after a first digit), an optional "." and fraction; the digits and the
// point are appended to `out`. False when there is no digit at all.
bool ScanMantissa(std::string_view& s, NumberText& out) {
  bool any = false;
  // The position of a comma is not checked: "1,234" and "12,34" both give 1234, while ",5" stops
  // at once and returns false.
  while (!s.empty() && (IsDigit(s.front()) || (s.front() == ',' && any))) {
    if (s.front() != ',') {
      out.Append(s.front());
      any = true;
    }
    s.remove_prefix(1);
  }
  if (!s.empty() && s.front() == '.') {
    out.Append('.');
    s.remove_prefix(1);
    while (!s.empty() && IsDigit(s.front())) {
      out.Append(s.front());
      any = true;
      s.remove_prefix(1);
    }
  }
  return any;
}

// Reads the whole of a cleaned number: an optional "-", digits, "." and digits, an exponent.
bool ToFloat(std::string_view cleaned, float& out) {
  const char* b = cleaned.data();
  const char* e = b + cleaned.size();
  // A whole number of up to 7 digits is exact as a float: no need for the general conversion.
  const bool negative = b != e && *b == '-';
  const char* digits = b + negative;
  // Seven digits reach at most 9999999, below 2^24, up to which a float holds each integer; the
  // int32_t cannot overflow either.
  if (e - digits >= 1 && e - digits <= 7) {
    int32_t n = 0;
    const char* p = digits;
    while (p != e && IsDigit(*p)) n = n * 10 + (*p++ - '0');
    if (p == e) {
      out = negative ? -static_cast<float>(n) : static_cast<float>(n);
      return true;
    }
  }
  auto r = std::from_chars(b, e, out);
  if (r.ec == std::errc() && r.ptr == e) return true;
  if (r.ec != std::errc::result_out_of_range) return false;
  // On a range error from_chars leaves out unwritten, so the text is read again as a double, whose
  // range is wider.
  double d = 0;
  auto rd = std::from_chars(b, e, d);
  if (rd.ptr != e) return false;
  out = static_cast<float>(d);  // beyond the float range: infinity or zero
  return true;
}

// A plain decimal: an optional "-", digits, an optional "." and digits. Most values are written so, and
// then the text itself is what the rules below would clean it to.
bool IsPlainDecimal(std::string_view s) {
  size_t i = !s.empty() && s.front() == '-';
  bool digit = false;
  while (i < s.size() && IsDigit(s[i])) {
    digit = true;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) {
      digit = true;
      ++i;
    }
  }
  return digit && i == s.size();
}

// The float attribute rule: white space, a leading sign, group separators, a decimal point, an exponent.
bool ParseFloatStrict(std::string_view text, float& out) {
  if (IsPlainDecimal(text)) return ToFloat(text, out);
  std::string_view s = Trim(text);
  NumberText cleaned;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    // Only a minus is kept, since from_chars does not accept a leading plus. No trim follows the
    // sign, so "- 5" fails here.
    if (s.front() == '-') cleaned.Append('-');
    s.remove_prefix(1);
  }
  if (!ScanMantissa(s, cleaned)) return false;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    cleaned.Append('e');
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
      cleaned.Append(s.front());
      s.remove_prefix(1);
    }
    // An exponent mark needs a digit: "1e" and "1e+" fail, while "1,200e+2" becomes "1200e+2" and
    // reads 120000.
    if (s.empty() || !IsDigit(s.front())) return false;
    while (!s.empty() && IsDigit(s.front())) {
      cleaned.Append(s.front());
      s.remove_prefix(1);
    }
  }
  if (!s.empty()) return false;
  return ToFloat(cleaned.View(), out);
}

// A vector part in the invariant format: white space, a leading or a trailing sign, group separators and
// a decimal point; no exponent.
bool ParseNumberPart(std::string_view text, float& out) {
  if (IsPlainDecimal(text)) {
    const bool negative = text.front() == '-';
    if (!ToFloat(text.substr(negative), out)) return false;
    if (negative) out = -out;
    return true;
  }
  std::string_view s = Trim(text);
  bool negative = false, signed_ = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    signed_ = true;
    s.remove_prefix(1);
    // Unlike the float rule, white space may stand between the sign and the digits: "- 5" reads
    // -5.
    s = Trim(s);
  }
  NumberText cleaned;
  if (!ScanMantissa(s, cleaned)) return false;
  s = Trim(s);
  // A trailing sign counts only when none came first, so "5-" reads -5 and "-5-" is rejected as
  // leftover text.
  if (!signed_ && !s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
    s = Trim(s);
  }
  if (!s.empty()) return false;
  if (!ToFloat(cleaned.View(), out)) return false;
  if (negative) out = -out;
  return true;
}

constexpr size_t MAX_PARTS = 4;

// Splits at "," into at most `max` (up to MAX_PARTS) parts; the last part keeps any further commas.
// Returns the number of parts.
size_t Split(std::string_view s, size_t max, std::string_view (&parts)[MAX_PARTS]) {
  size_t n = 0;
  // Stops one short of max so that the rest stays whole: "1,2,3,4" with max 3 gives "1", "2" and
  // "3,4", and ParseNumberPart then reads the last as 34.
  while (n + 1 < max) {
    size_t c = s.find(',');
    if (c == std::string_view::npos) break;
    parts[n++] = s.substr(0, c);
    s.remove_prefix(c + 1);
  }
  parts[n++] = s;
  return n;
}

// Parts of a vector: a bad part gives 0.
void ParseParts(std::string_view text, size_t max, float* out, bool* fellBack) {
  std::string_view parts[MAX_PARTS];
  const size_t n = Split(text, max, parts);
  for (size_t i = 0; i < n; ++i) {
    float v = 0;
    if (!ParseNumberPart(parts[i], v)) {
      v = 0;
      if (fellBack) *fellBack = true;
    }
    out[i] = v;
  }
}

struct ButtonEntry {
  const char* name;
  int value;
};
constexpr ButtonEntry BUTTONS[] = {
    {"NONE", 0},         {"UP", 1},          {"DOWN", 2},        {"LEFT", 4},          {"RIGHT", 8},
    {"POSITIVE", 256},   {"NEGATIVE", 512},  {"X", 1024},        {"Y", 2048},          {"L", 4096},
    {"R", 8192},         {"ZL", 16384},      {"ZR", 32768},      {"PLUS", 16777216},   {"MINUS", 33554432},
    {"ANY_BUTTON", 1073741824},
};

bool ParseIntStrict(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
    // Checked at each digit so that v cannot overflow. 2147483648 is let through because with a
    // minus it is the lowest int; without one the range test below rejects it.
    if (v > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

bool ZoScriptValue::ParseBool(std::string_view text, bool def, bool* fellBack) {
  if (text.empty()) return def;
  std::string_view s = Trim(text);
  if (EqualsNoCase(s, "true")) return true;
  if (EqualsNoCase(s, "false")) return false;
  if (fellBack) *fellBack = true;
  return def;
}

int ZoScriptValue::ParseInt(std::string_view text, int def, bool* fellBack) {
  if (text.empty()) return def;
  int v = 0;
  if (ParseIntStrict(text, v)) return v;
  if (fellBack) *fellBack = true;
  return def;
}

float ZoScriptValue::ParseFloat(std::string_view text, float def, bool* fellBack) {
  if (text.empty()) return def;
  float v = 0;
  if (ParseFloatStrict(text, v)) return v;
  if (fellBack) *fellBack = true;
  return def;
}

eng::Vec3 ZoScriptValue::ParseVector3(std::string_view text, bool* fellBack) {
  eng::Vec3 v;
  // The parts are written through &v.x as an array, so x, y and z must stay adjacent floats in
  // that order.
  if (!text.empty()) ParseParts(text, 3, &v.x, fellBack);
  return v;
}

eng::Vec2 ZoScriptValue::ParseVector2(std::string_view text, bool* fellBack) {
  // A third part is still parsed and then dropped, so a bad one sets the flag.
  eng::Vec3 v = ParseVector3(text, fellBack);
  return {v.x, v.y};
}

eng::Color ZoScriptValue::ParseColor(std::string_view text, bool* fellBack) {
  eng::Color c{1, 1, 1, 1};
  // "0.5,0.2" leaves blue and alpha at 1, but a part that is present and does not parse reads 0.
  if (!text.empty()) ParseParts(text, 4, &c.r, fellBack);
  return c;
}

eng::Rect ZoScriptValue::ParseRect(std::string_view text, bool* fellBack) {
  if (text.empty()) return {};
  std::string_view parts[MAX_PARTS];
  if (Split(text, 4, parts) != 4) {
    if (fellBack) *fellBack = true;
    return {};
  }
  float p[4] = {0, 0, 0, 0};
  ParseParts(text, 4, p, fellBack);
  // The text names two opposite corners: "10,20,110,70" gives position 10,20 and size 100 by 50.
  return {p[0], p[1], p[2] - p[0], p[3] - p[1]};
}

eng::Rect ZoScriptValue::ParseCenterRect(std::string_view text, bool* fellBack) {
  if (text.empty()) return {};
  std::string_view parts[MAX_PARTS];
  if (Split(text, 4, parts) != 4) {
    if (fellBack) *fellBack = true;
    return {};
  }
  float p[4] = {0, 0, 0, 0};
  ParseParts(text, 4, p, fellBack);
  // The text gives centre and size: "50,40,20,10" becomes position 40,35 with the size kept.
  return {p[0] - p[2] / 2, p[1] - p[3] / 2, p[2], p[3]};
}

SpriteAnchor ZoScriptValue::ParseAnchor(std::string_view text, bool* fellBack) {
  // Matches exact lower-case text without trimming; any other non-empty text gives Middle and sets
  // the flag.
  if (text == "min") return SpriteAnchor::Minimum;
  if (text == "max") return SpriteAnchor::Maximum;
  if (!text.empty() && fellBack) *fellBack = true;
  return SpriteAnchor::Middle;
}

ZoVariable ZoScriptValue::ParseVar(std::string_view text, float def, bool* fellBack) {
  if (text.empty()) return ZoVariable(def);
  float v = 0;
  if (ParseFloatStrict(text, v)) return ZoVariable(v);
  // Tried after the number and on the untrimmed text: "$hp" names the variable hp, while " $hp"
  // falls back.
  if (text.front() == '$') return ZoVariable(std::string(text.substr(1)));
  if (fellBack) *fellBack = true;
  return ZoVariable(def);
}

bool ZoScriptValue::ParseButton(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  if (s.empty()) return false;
  int v = 0;
  // A single number is taken whole, sign included; "1,8" fails here and is read as a list.
  if (ParseIntStrict(s, v)) {
    out = v;
    return true;
  }
  int bits = 0;
  for (;;) {
    const size_t comma = s.find(',');
    const std::string_view part = Trim(s.substr(0, comma));
    int pv = 0;
    bool found = false;
    // Names must match in case. Items may mix names and numbers: "X, 8" gives 1024 | 8 = 1032.
    for (const auto& b : BUTTONS)
      if (part == b.name) {
        pv = b.value;
        found = true;
        break;
      }
    // An empty item, as after the comma in "X,", fails the whole list before out is written.
    if (!found && !ParseIntStrict(part, pv)) return false;
    bits |= pv;
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  out = bits;
  return true;
}

std::string ZoScriptValue::ButtonName(int value) {
  for (const auto& b : BUTTONS)
    if (b.value == value) return b.name;
  // A combination such as 3072 (X and Y) has no entry of its own, so it comes back as digits,
  // which ParseButton can read.
  return std::to_string(value);
}

bool ZoScriptValue::TryParseVec3(eng::Vec3& out, std::string_view text) {
  // Cleared first, so a failure leaves an empty-initialised vector and not the caller's old value.
  out = {};
  if (text.empty()) return false;
  std::string_view parts[MAX_PARTS];
  const size_t n = Split(text, 3, parts);
  if (n < 2) return false;
  float v[3] = {0, 0, 0};
  for (size_t i = 0; i < n; ++i)
    if (!ParseNumberPart(parts[i], v[i])) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ZoScriptValue::TryParseRect(eng::Rect& out, std::string_view text) {
  out = {};
  if (text.empty()) return false;
  std::string_view parts[MAX_PARTS];
  if (Split(text, 4, parts) != 4) return false;
  float v[4];
  for (size_t i = 0; i < 4; ++i)
    if (!ParseNumberPart(parts[i], v[i])) return false;
  out = {v[0], v[1], v[2] - v[0], v[3] - v[1]};
  return true;
}
