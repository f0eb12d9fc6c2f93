// Animation-controller calls that tolerate a missing controller: with a null controller each call does
// nothing or returns a fixed answer (see each line). The default layer is the one named "Base Layer".
// A layer name the controller does not have plays nothing (with a warning) and answers like an index out
// of range: false, or 0 for the play time.
#pragma once
#include <string>

#include "library/Utility/IAnimator.h"

namespace Quarvo::Utility {

class AnimatorUtil {
 public:
  static constexpr const char* BASE_LAYER = "Base Layer";
  static constexpr const char* EXIT_STATE = "Exit";

  AnimatorUtil() = default;

  // Each Play sets the speed to 1 afterwards. Null: nothing.
  static void Play(IAnimator* animator, const std::string& stateName);
  static void Play(IAnimator* animator, const std::string& stateName, float nomalizedTime);
  static void Play(IAnimator* animator, const std::string& stateName, const std::string& layerName, float nomalizedTime);
  // Speed 0: the state holds where it is. Null: nothing.
  static void Stop(IAnimator* animator);
  // Normalised time of the current state of "Base Layer". Null: 0.
  static float GetPlayTime(IAnimator* animator);
  static void SetBool(IAnimator* animator, const std::string& paramName, bool value);
  static void SetInt(IAnimator* animator, const std::string& paramName, int value);
  static void SetFloat(IAnimator* animator, const std::string& paramName, float value);
  // True when the current state's normalised time is at least `playProgress`. Null: true, true, false.
  static bool IsPlayOnce(IAnimator* animator, float playProgress);
  static bool IsPlayOnce(IAnimator* animator, const std::string& layerName, float playProgress);
  static bool IsPlayOnce(IAnimator* animator, int index, float playProgress);
  // True when the current state bears that name; a null or empty name gives false. Null: false.
  static bool IsCurrentState(IAnimator* animator, const std::string& stateName);
  static bool IsCurrentState(IAnimator* animator, const std::string& layerName, const std::string& stateName);
  // The current state of "Base Layer" is "Exit". Null: false.
  static bool IsEnd(IAnimator* animator);
};

}  // namespace Quarvo::Utility
