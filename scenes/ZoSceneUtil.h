// Small helpers the scenes share: the screen fader, the soft-key bar, taking an on-screen key flag, and setting a public
// field of a scene created by name whose class this folder does not include.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "input/ZoSoftKeys.h"

class ZoScene;

class ZoSceneUtil {
 public:
  // Fades of the main camera's fader with its default duration; nothing without a fader.
  static void FadeIn();
  static void FadeOut();
  static void FadeOut(float duration);
  // True when no fade is running (also when there is no fader).
  static bool FadeFinished();

  // The soft-key bar (nothing without one): labels, input, and the press of its left key.
  static void SetSoftKeys(ZoSoftKeys::Label left, ZoSoftKeys::Label right);
  static void EnableSoftKeys(bool enabled);
  static bool SoftKeyLeftSelected();
  static void ResetSoftKeys();

  // Reads the flag and clears it: one action per press.
  static bool Take(bool& flag) {
    const bool was = flag;
    flag = false;
    return was;
  }

  // Sets a registered field of the component by name; false (logged) when the class has no such field
  // or the value does not fit it.
  static bool SetField(eng::Component* component, const std::string& field, const nlohmann::json& value);

  // Changes `from` to the posting scene with `message`, which then goes on to `nextScene`; false, with
  // "<owner>: cannot open scene 'ZoSceneTweet'", when the posting scene cannot open.
  static bool ChangeToTweet(ZoScene& from, const std::string& message, const std::string& nextScene,
                            const std::string& owner);
};
