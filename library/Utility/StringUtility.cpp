/*
 * Turns untyped JSON lists and dictionaries into bracketed text, and cuts, splits and replaces
 * within UTF-8 text. Nested containers recurse: ValueText hands them back to the public list and
 * dictionary methods, which call it again for their own items. The substring methods share
 * CodePointStarts, whose table of byte offsets lets them count in code points while cutting the
 * underlying bytes. No state is kept between calls.
 */
#include "library/Utility/StringUtility.h"

namespace Quarvo::Utility {
namespace {

std::string ValueText(const StringUtility::Value& v);

// Byte offsets of the code points of UTF-8 text, and the text's size at the end. A stray continuation
// byte counts as a code point of its own, so broken text is cut, never overread.
std::vector<size_t> CodePointStarts(std::string_view s) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || starts.empty() ||
        i - starts.back() >= 4)
      starts.push_back(i);
  // The closing entry lets code point i end at entry i + 1 without a special case: "é1" gives 0,
  // 2, 3, so the count is the table's size less one, here 2.
  starts.push_back(s.size());
  return starts;
}

std::string Join(const StringUtility::Value& list, const std::string& separator) {
  std::string out;
  for (const auto& item : list) out += ValueText(item) + separator;
  // Every item, even one with empty text, was followed by a separator, so one is cut off. An empty
  // list added none and must skip this, or the size would wrap below zero.
  if (!list.empty()) out.resize(out.size() - separator.size());
  return out;
}

std::string ValueText(const StringUtility::Value& v) {
  if (v.is_object()) return StringUtility::ToStringDictionary(v);
  if (v.is_array()) return StringUtility::ToStringList(v);
  // Strings are taken raw, since dump() would add quotes and escapes.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return "";
  return v.dump();
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string StringUtility::ToStringDictionary(const Value& dictionary) {
  std::string out = "[";
  if (dictionary.is_object()) {
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) out += it.key() + ":" + ValueText(it.value()) + ",";
    // Drops the comma after the last entry. {"a":1,"b":[2,null]} becomes "[a:1,b:[2,]]", the null
    // leaving an empty item.
    if (!dictionary.empty()) out.pop_back();
  }
  return out + "]";
}

std::string StringUtility::ToStringList(const Value& list) {
  return "[" + (list.is_array() ? Join(list, ",") : std::string()) + "]";
}

std::string StringUtility::ToString(const Value& list, const std::string& separator) {
  return list.is_array() ? Join(list, separator) : std::string();
}

std::vector<std::string> StringUtility::SplitCommaToList(std::string_view str) {
  std::vector<std::string> parts;
  if (str.empty()) return parts;
  size_t from = 0;
  for (;;) {
    const size_t comma = str.find(',', from);
    // Text after the last comma is a part even when empty: "a,,b," gives "a", "", "b", "".
    parts.emplace_back(str.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    if (comma == std::string_view::npos) return parts;
    from = comma + 1;
  }
}

std::string StringUtility::Mid(std::string_view str, int start, int len) {
  if (start <= 0) throw std::invalid_argument(START_MESSAGE);
  if (len < 0) throw std::invalid_argument(LEN_MESSAGE);
  const std::vector<size_t> cp = CodePointStarts(str);
  const size_t count = cp.size() - 1;
  if (count < static_cast<size_t>(start)) return "";
  const size_t from = static_cast<size_t>(start) - 1;
  // The end is clamped to the text, so an overlong len is no error: start 5 and len 9 on "abcdef"
  // take offsets 4 to 6, "ef".
  const size_t to = std::min(count, from + static_cast<size_t>(len));
  return std::string(str.substr(cp[from], cp[to] - cp[from]));
}

std::string StringUtility::Mid(std::string_view str, int start) {
  // The whole length serves as len and the other overload clamps it, so empty text still gets its
  // check of start.
  return Mid(str, start, static_cast<int>(CodePointStarts(str).size() - 1));
}

std::string StringUtility::Left(std::string_view str, int len) {
  if (len < 0) throw std::invalid_argument(LEN_MESSAGE);
  const std::vector<size_t> cp = CodePointStarts(str);
  const size_t count = cp.size() - 1;
  if (static_cast<size_t>(len) >= count) return std::string(str);
  return std::string(str.substr(0, cp[static_cast<size_t>(len)]));
}

std::string StringUtility::Right(std::string_view str, int len) {
  if (len < 0) throw std::invalid_argument(LEN_MESSAGE);
  const std::vector<size_t> cp = CodePointStarts(str);
  const size_t count = cp.size() - 1;
  if (static_cast<size_t>(len) >= count) return std::string(str);
  // Counts back from the end entry: the last 2 of 6 code points begin at cp[4].
  return std::string(str.substr(cp[count - static_cast<size_t>(len)]));
}

std::string StringUtility::StringReplace(std::string_view input, std::string_view oldValue, std::string_view newValue,
                                         int count, Comparison comparison) {
  if (input.empty() || count == 0 || oldValue.empty()) return std::string(input);
  auto matchAt = [&](size_t at) {
    if (at + oldValue.size() > input.size()) return false;
    for (size_t k = 0; k < oldValue.size(); ++k) {
      const char a = input[at + k], b = oldValue[k];
      // Folding works byte by byte and touches ASCII letters alone, so bytes of multi-byte
      // characters must match exactly.
      if (comparison == Comparison::OrdinalIgnoreCase ? Fold(a) != Fold(b) : a != b) return false;
    }
    return true;
  };
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t found = std::string_view::npos;
    for (size_t at = pos; at + oldValue.size() <= input.size(); ++at)
      if (matchAt(at)) {
        found = at;
        break;
      }
    if (found == std::string_view::npos) break;
    out.append(input.substr(pos, found - pos));
    out.append(newValue);
    // The search resumes behind the match in the input, so matches don't overlap and replacement
    // text is not searched: "aa" to "b" turns "aaa" into "ba".
    pos = found + oldValue.size();
    // A positive count stops here on its last match. A negative one moves away from 1, so the loop
    // ends when no match is left.
    if (count == 1) break;
    --count;
  }
  out.append(input.substr(pos));
  return out;
}

}  // namespace Quarvo::Utility
