/*
 * Turns a percentage into a whole-number threshold on a scale fine enough for its decimals, then
 * compares a random integer with it.
 */
#include "library/Utility/ProbabilityCalclator.h"

#include <cstdio>

namespace Quarvo::Utility {

namespace {
constexpr int MAX_PLACES = 7;
}

std::string ProbabilityCalclator::TextForm(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  return buf;
}

int ProbabilityCalclator::DecimalPlaces(float value) {
  const std::string text = TextForm(value);
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0) return 0;
  size_t end = text.find('.', dot + 1);
  if (end == std::string::npos) end = text.size();
  const int places = static_cast<int>(end - dot - 1);
  return places > MAX_PLACES ? MAX_PLACES : places;
}

// For 12.5 the text has one decimal place, so the scale is 10, the threshold 125 and the draw runs
// over 0 to 1000.
bool ProbabilityCalclator::DetectFromPercent(float percent) {
  int scale = 1;
  for (int i = DecimalPlaces(percent); i > 0; --i) scale *= 10;
  const float product = percent * static_cast<float>(scale);
  // Truncation toward zero; values beyond the 32-bit range saturate.
  int threshold;
  // Only NaN differs from itself; caught here, it never reaches the cast, which would be undefined
  // for it.
  if (product != product) threshold = 0;
  else if (product >= 2147483647.0f) threshold = 2147483647;
  else if (product <= -2147483648.0f) threshold = -2147483647 - 1;
  else threshold = static_cast<int>(product);
  return eng::Random::Range(0, 100 * scale) < threshold;
}

}  // namespace Quarvo::Utility
