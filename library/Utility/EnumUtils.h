// Random value and count of an enumeration. C++ cannot list an enum's members, so an enumeration used here
// specialises EnumTraits with its declared values:
//   template <> struct Quarvo::Utility::EnumTraits<MyEnum> { static constexpr MyEnum values[] = {...}; };
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quarvo::Utility {

template <class T>
struct EnumTraits;

class EnumUtils {
 public:
  // One value of T: every value, in ascending numeric order, gets a key from the private generator;
  // the value with the smallest key wins (ties keep the numeric order). No values: T(0).
  template <class T>
  static T Random() {
    std::vector<T> values(std::begin(EnumTraits<T>::values), std::end(EnumTraits<T>::values));
    if (values.empty()) return static_cast<T>(0);
    using U = std::underlying_type_t<T>;
    std::stable_sort(values.begin(), values.end(),
                     [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
    std::vector<std::pair<int32_t, T>> keyed;
    for (T v : values) keyed.emplace_back(Next(), v);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keyed.front().second;
  }

  // The number of declared values of T.
  template <class T>
  static int GetLength() {
    return static_cast<int>(std::size(EnumTraits<T>::values));
  }

 private:
  // Next non-negative 31-bit integer of the private generator (seeded from --seed at first use).
  static int32_t Next();
};

}  // namespace Quarvo::Utility
