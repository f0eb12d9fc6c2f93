// Seeded random draws: floats in the closed range [a, b], integers in the half-open range [a, b).
#pragma once
#include <cstdint>

namespace eng::Random {
void Seed(uint64_t seed);
float Range(float a, float b);
int Range(int a, int b);
float Value();  // [0, 1]
}  // namespace eng::Random
