#include "engine/Random.h"

#include <random>

namespace eng::Random {
namespace {
std::mt19937& Gen() {
  static std::mt19937 g(12345u);
  return g;
}
}  // namespace

void Seed(uint64_t seed) { Gen().seed(static_cast<uint32_t>(seed ^ (seed >> 32))); }

// Draws are made from raw 32-bit outputs so they are the same on every standard library.
float Value() { return static_cast<float>(Gen()() / 4294967295.0); }

float Range(float a, float b) { return a + (b - a) * Value(); }

int Range(int a, int b) {
  if (b <= a) return a;
  const uint32_t span = static_cast<uint32_t>(b - a);
  return a + static_cast<int>(Gen()() % span);
}

}  // namespace eng::Random
