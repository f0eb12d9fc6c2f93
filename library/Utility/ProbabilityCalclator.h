// Weighted draw over ordered (key, weight) entries and a hit test against a percentage, drawn from the
// shared generator (eng::Random).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace Quarvo::Utility {

class ProbabilityCalclator {
 public:
  static constexpr const char* DRAW_FAILED = "抽選ができませんでした";

  // Entries in insertion order. One real draw in [0, sum]; the first entry that takes it below 0 wins.
  // When none does (draw on the sum, all weights 0) logs DRAW_FAILED and returns the first key.
  template <class T>
  static T DetermineFromDict(const std::vector<std::pair<T, float>>& dict) {
    if (dict.empty()) {
      eng::Log::Error(DRAW_FAILED);
      return T{};
    }
    float sum = 0;
    for (const auto& e : dict) sum += e.second;
    float r = eng::Random::Range(0.0f, sum);
    for (const auto& e : dict) {
      r -= e.second;
      if (r < 0) return e.first;
    }
    eng::Log::Error(DRAW_FAILED);
    return dict.front().first;
  }

  template <class T>
  static T DetermineFromDict(const std::vector<std::pair<T, int>>& dict) {
    std::vector<std::pair<T, float>> f;
    f.reserve(dict.size());
    for (const auto& e : dict) f.emplace_back(e.first, static_cast<float>(e.second));
    return DetermineFromDict(f);
  }

  // True with a chance of `percent` per cent; the resolution follows the decimals of its text form.
  static bool DetectFromPercent(float percent);
  static bool DetectFromPercent(int percent) { return DetectFromPercent(static_cast<float>(percent)); }

  // The number's default text form: general format, at most seven significant digits.
  static std::string TextForm(float value);
  // Decimal places counted in the text form (at most 7, so that 100 * 10^places stays a 32-bit integer).
  static int DecimalPlaces(float value);
};

}  // namespace Quarvo::Utility
