#include "library/Utility/ArrayUtils.h"

#include <cstdint>
#include <limits>

namespace Quarvo::Utility {

int ArrayUtils::GetRandomIndex(const std::vector<int>& weightTable) {
  int64_t sum = 0;
  for (int w : weightTable) sum += w;
  // The draw's upper bound is sum + 1, which must stay a 32-bit integer.
  if (sum >= std::numeric_limits<int32_t>::max()) {
    eng::Log::Error("ArrayUtils.GetRandomIndex: weight sum out of range");
    return -1;
  }
  int r = eng::Random::Range(1, static_cast<int>(sum) + 1);
  for (size_t i = 0; i < weightTable.size(); ++i) {
    if (weightTable[i] >= r) return static_cast<int>(i);
    r -= weightTable[i];
  }
  return -1;
}

}  // namespace Quarvo::Utility
