#include "library/Utility/EasingUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/Time.h"

namespace Quarvo::Utility {
namespace {
constexpr float PI = 3.1415927f;
constexpr float TWO_PI = 6.2831855f;
constexpr float BACK = 1.70158f;
constexpr float BACK_PLUS_ONE = 2.70158f;
constexpr float BACK_IN_OUT = 2.5949094f;  // 1.70158 * 1.525
constexpr float BACK_IN_OUT_PLUS_ONE = 3.5949094f;
constexpr float PERIOD = 0.3f;
constexpr float SHIFT = 0.075f;  // PERIOD / 4

float Pow2(float x) { return std::exp2(x); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float EasingUtils::Linear(float v) { return Clamp01(v); }
float EasingUtils::Clerp(float v) { return v; }
float EasingUtils::Spring(float v) {
  const float c = Clamp01(v);
  return (c + std::sin(PI * c * (0.2f + 2.5f * c * c * c)) * std::pow(1.0f - c, 2.2f)) * (1.0f + 1.2f * (1.0f - c));
}
float EasingUtils::EaseInQuad(float v) { return v * v; }
float EasingUtils::EaseOutQuad(float v) { return -v * (v - 2); }
float EasingUtils::EaseInOutQuad(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * u * u;
  const float w = u - 1;
  return -0.5f * (w * (w - 2) - 1);
}
float EasingUtils::EaseInCubic(float v) { return v * v * v; }
float EasingUtils::EaseOutCubic(float v) {
  const float w = v - 1;
  return w * w * w + 1;
}
float EasingUtils::EaseInOutCubic(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * u * u * u;
  const float w = u - 2;
  return 0.5f * (w * w * w + 2);
}
float EasingUtils::EaseInQuart(float v) { return v * v * v * v; }
float EasingUtils::EaseOutQuart(float v) {
  const float w = v - 1;
  return -(w * w * w * w - 1);
}
float EasingUtils::EaseInOutQuart(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * u * u * u * u;
  const float w = u - 2;
  return -0.5f * (w * w * w * w - 2);
}
float EasingUtils::EaseInQuint(float v) { return v * v * v * v * v; }
float EasingUtils::EaseOutQuint(float v) {
  const float w = v - 1;
  return w * w * w * w * w + 1;
}
float EasingUtils::EaseInOutQuint(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * u * u * u * u * u;
  const float w = u - 2;
  return 0.5f * (w * w * w * w * w + 2);
}
float EasingUtils::EaseInSine(float v) { return 1 - std::cos(v * (PI / 2)); }
float EasingUtils::EaseOutSine(float v) { return std::sin(v * (PI / 2)); }
float EasingUtils::EaseInOutSine(float v) { return -0.5f * (std::cos(PI * v) - 1); }
float EasingUtils::EaseInExpo(float v) { return Pow2(10 * (v - 1)); }
float EasingUtils::EaseOutExpo(float v) { return 1 - Pow2(-10 * v); }
float EasingUtils::EaseInOutExpo(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * Pow2(10 * (u - 1));
  return 0.5f * (2 - Pow2(-10 * (u - 1)));
}
float EasingUtils::EaseInCirc(float v) { return -(std::sqrt(1 - v * v) - 1); }
float EasingUtils::EaseOutCirc(float v) {
  const float w = v - 1;
  return std::sqrt(1 - w * w);
}
float EasingUtils::EaseInOutCirc(float v) {
  const float u = 2 * v;
  if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
  const float w = u - 2;
  return 0.5f * (std::sqrt(1 - w * w) + 1);
}
float EasingUtils::EaseInBounce(float v) { return 1 - EaseOutBounce(1 - v); }
float EasingUtils::EaseOutBounce(float v) {
  if (v < 0.36363637f) return 7.5625f * v * v;
  if (v < 0.72727275f) {
    const float w = v - 0.54545456f;
    return 7.5625f * w * w + 0.75f;
  }
  if (static_cast<double>(v) < 0.9090909090909091) {
    const float w = v - 0.8181818f;
    return 7.5625f * w * w + 0.9375f;
  }
  const float w = v - 0.95454544f;
  return 7.5625f * w * w + 0.984375f;
}
float EasingUtils::EaseInOutBounce(float v) {
  if (v < 0.5f) return 0.5f * (1 - EaseOutBounce(1 - 2 * v));
  return 0.5f * EaseOutBounce(2 * v - 1) + 0.5f;
}
float EasingUtils::EaseInBack(float v) { return v * v * (BACK_PLUS_ONE * v - BACK); }
float EasingUtils::EaseOutBack(float v) {
  const float w = v - 1;
  return w * w * (BACK_PLUS_ONE * w + BACK) + 1;
}
float EasingUtils::EaseInOutBack(float v) {
  const float u = 2 * v;
  if (u < 1) return 0.5f * u * u * (BACK_IN_OUT_PLUS_ONE * u - BACK_IN_OUT);
  const float w = u - 2;
  return 0.5f * (w * w * (BACK_IN_OUT_PLUS_ONE * w + BACK_IN_OUT) + 2);
}
float EasingUtils::EaseInElastic(float v) {
  if (v == 0) return 0;
  if (v == 1) return 1;
  return -Pow2(10 * (v - 1)) * std::sin((v - 1 - SHIFT) * TWO_PI / PERIOD);
}
float EasingUtils::EaseOutElastic(float v) {
  if (v == 0) return 0;
  if (v == 1) return 1;
  return Pow2(-10 * v) * std::sin((v - SHIFT) * TWO_PI / PERIOD) + 1;
}
float EasingUtils::EaseInOutElastic(float v) {
  if (v == 0) return 0;
  const float u = 2 * v;
  if (u == 2) return 1;
  const float w = u - 1;
  if (u < 1) return -0.5f * Pow2(10 * w) * std::sin((w - SHIFT) * TWO_PI / PERIOD);
  return 0.5f * Pow2(-10 * w) * std::sin((w - SHIFT) * TWO_PI / PERIOD) + 1;
}

const EasingUtils::Function& EasingUtils::EasingFunction(EaseType easeType) {
  using F = float (*)(float);
  static constexpr F CURVES[] = {
      Linear,         Clerp,          Spring,         EaseInQuad,      EaseOutQuad,     EaseInOutQuad,
      EaseInCubic,    EaseOutCubic,   EaseInOutCubic, EaseInQuart,     EaseOutQuart,    EaseInOutQuart,
      EaseInQuint,    EaseOutQuint,   EaseInOutQuint, EaseInSine,      EaseOutSine,     EaseInOutSine,
      EaseInExpo,     EaseOutExpo,    EaseInOutExpo,  EaseInCirc,      EaseOutCirc,     EaseInOutCirc,
      EaseInBounce,   EaseOutBounce,  EaseInOutBounce, EaseInBack,     EaseOutBack,     EaseInOutBack,
      EaseInElastic,  EaseOutElastic, EaseInOutElastic,
  };
  constexpr size_t COUNT = sizeof CURVES / sizeof CURVES[0];
  static std::array<std::optional<Function>, COUNT + 1> cache;  // the last: any other value
  const int i = static_cast<int>(easeType);
  const size_t slot = i >= 0 && static_cast<size_t>(i) < COUNT ? static_cast<size_t>(i) : COUNT;
  if (!cache[slot]) cache[slot] = Function(slot < COUNT ? CURVES[slot] : Linear);
  return *cache[slot];
}

Routine EasingUtils::PlayEasing(float time, EaseType easeType, std::function<void(float)> updateCallback) {
  const Function& curve = EasingFunction(easeType);
  float elapsed = 0;
  while (elapsed < time) {
    elapsed += eng::Time::DeltaTime();
    if (updateCallback) updateCallback(curve(std::min(elapsed / time, 1.0f)));
    co_await Routine::NextFrame();
  }
}

}  // namespace Quarvo::Utility
