#include "library/Utility/EnumUtils.h"

#include <random>

#include "engine/Engine.h"

namespace Quarvo::Utility {

namespace {
// Seeded from the run's seed rather than the clock, so a run with the same --seed repeats exactly;
// it never draws from the shared generator.
std::mt19937& Generator() {
  static std::mt19937 gen(static_cast<uint32_t>(eng::CurrentOptions().seed));
  return gen;
}
}  // namespace

int32_t EnumUtils::Next() { return static_cast<int32_t>(Generator()() >> 1); }

}  // namespace Quarvo::Utility
