// Random element, weighted index and shuffled copy, drawn from the shared generator (eng::Random).
#pragma once
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Quarvo::Utility {

class ArrayUtils {
 public:
  // One element, each with equal chance. An empty array is a caller error: logged, T{} returned.
  template <class T>
  static T GetRandomArrayValue(const std::vector<T>& array) {
    if (array.empty()) {
      eng::Log::Error("ArrayUtils.GetRandomArrayValue: empty array");
      return T{};
    }
    return array[eng::Random::Range(0, static_cast<int>(array.size()))];
  }

  // Index drawn with chance proportional to its weight; -1 when every weight is 0 (or the table is empty).
  static int GetRandomIndex(const std::vector<int>& weightTable);

  // A new array with the same elements in shuffled order: one draw in [0, i+1) for i = n-1 down to 1.
  template <class T>
  static std::vector<T> ArrayShuffle(const std::vector<T>& array) {
    std::vector<T> copy = array;
    for (int i = static_cast<int>(copy.size()) - 1; i >= 1; --i) {
      const int j = eng::Random::Range(0, i + 1);
      std::swap(copy[i], copy[j]);
    }
    return copy;
  }
};

}  // namespace Quarvo::Utility
