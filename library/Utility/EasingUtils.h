// Thirty-three easing curves (progress 0..1 to the eased value of a change from 0 to 1, in single
// precision) and a routine that plays one over some seconds.
#pragma once
#include <functional>

#include "library/Utility/Routine.h"

namespace Quarvo::Utility {

class EasingUtils {
 public:
  enum class EaseType {
    Linear, Cleap, Spring, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart, OutQuart,
    InOutQuart, InQuint, OutQuint, InOutQuint, InSine, OutSine, InOutSine, InExpo, OutExpo, InOutExpo, InCirc,
    OutCirc, InOutCirc, InBounce, OutBounce, InOutBounce, InBack, OutBack, InOutBack, InElastic, OutElastic,
    InOutElastic,
  };
  using Function = std::function<float(float)>;

  // The curve of the type, the same object on every call; a value outside the enumeration gives Linear.
  static const Function& EasingFunction(EaseType easeType);
  // Each frame: elapsed += scaled frame time, report the curve at min(elapsed / time, 1), wait a frame;
  // until elapsed reaches `time`. The first report already counts its own frame; the last is the curve at
  // 1; `time` of 0 or less reports nothing. Run it with Routine::Start on a host.
  static Routine PlayEasing(float time, EaseType easeType, std::function<void(float)> updateCallback);
  static Routine PlayLinearEasing(float time, std::function<void(float)> updateCallback) {
    return PlayEasing(time, EaseType::Linear, std::move(updateCallback));
  }

  static float Linear(float v);
  static float Clerp(float v);
  static float Spring(float v);
  static float EaseInQuad(float v);
  static float EaseOutQuad(float v);
  static float EaseInOutQuad(float v);
  static float EaseInCubic(float v);
  static float EaseOutCubic(float v);
  static float EaseInOutCubic(float v);
  static float EaseInQuart(float v);
  static float EaseOutQuart(float v);
  static float EaseInOutQuart(float v);
  static float EaseInQuint(float v);
  static float EaseOutQuint(float v);
  static float EaseInOutQuint(float v);
  static float EaseInSine(float v);
  static float EaseOutSine(float v);
  static float EaseInOutSine(float v);
  static float EaseInExpo(float v);
  static float EaseOutExpo(float v);
  static float EaseInOutExpo(float v);
  static float EaseInCirc(float v);
  static float EaseOutCirc(float v);
  static float EaseInOutCirc(float v);
  static float EaseInBounce(float v);
  static float EaseOutBounce(float v);
  static float EaseInOutBounce(float v);
  static float EaseInBack(float v);
  static float EaseOutBack(float v);
  static float EaseInOutBack(float v);
  static float EaseInElastic(float v);
  static float EaseOutElastic(float v);
  static float EaseInOutElastic(float v);
};

}  // namespace Quarvo::Utility
