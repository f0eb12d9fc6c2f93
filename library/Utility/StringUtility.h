// Text helpers: text forms of untyped lists and dictionaries, 1-based substrings, a count-limited replace,
// a comma split and a generic join.
//
// Lengths and positions count Unicode code points of UTF-8 text. Untyped values are JSON values that keep
// their keys in insertion order; a string is written as itself, null as nothing, a number or a bool as
// its JSON text (C locale). Comparisons are ordinal, or ordinal ignoring the case of ASCII letters.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quarvo::Utility {

class StringUtility {
 public:
  using Value = nlohmann::ordered_json;
  enum class Comparison { Ordinal, OrdinalIgnoreCase };

  // "[" + key ":" value entries joined by "," + "]"; nested lists and dictionaries in their own form.
  static std::string ToStringDictionary(const Value& dictionary);
  // "[" + items joined by "," + "]".
  static std::string ToStringList(const Value& list);
  // Items joined by `separator`, no brackets.
  static std::string ToString(const Value& list, const std::string& separator);
  // The parts between commas, empty parts kept; empty text gives no parts.
  static std::vector<std::string> SplitCommaToList(std::string_view str);

  // Up to `len` code points from position `start` (1-based); std::invalid_argument for a start below 1 or
  // a negative length, with the messages the callers show.
  static std::string Mid(std::string_view str, int start, int len);
  static std::string Mid(std::string_view str, int start);
  static std::string Left(std::string_view str, int len);
  static std::string Right(std::string_view str, int len);

  // `input` with its first `count` matches of `oldValue` replaced (a negative count: every match).
  static std::string StringReplace(std::string_view input, std::string_view oldValue, std::string_view newValue,
                                   int count, Comparison comparison = Comparison::Ordinal);
  static std::string StringReplace(std::string_view input, std::string_view oldValue, std::string_view newValue,
                                   int count, bool ignoreCase) {
    return StringReplace(input, oldValue, newValue, count,
                         ignoreCase ? Comparison::OrdinalIgnoreCase : Comparison::Ordinal);
  }

  // The converted items joined by `separator`; without a converter, std::to_string or the item itself.
  template <class T>
  static std::string JoinString(const std::vector<T>& values, const std::string& separator,
                                const std::function<std::string(const T&)>& converter = nullptr) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
      if (i) out += separator;
      if (converter) out += converter(values[i]);
      else if constexpr (std::is_convertible_v<T, std::string>) out += std::string(values[i]);
      else out += std::to_string(values[i]);
    }
    return out;
  }

  static constexpr const char* START_MESSAGE = "引数'start'は1以上でなければなりません。";
  static constexpr const char* LEN_MESSAGE = "引数'len'は0以上でなければなりません。";
};

}  // namespace Quarvo::Utility
