// One line of subtitle text over the game, faded in and out on the frame time. Only languages written
// horizontally switch it on (Init); otherwise every request is ignored. A single component of the start
// scene, found by type.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "library/Utility/SingletonBehaviour.h"
#include "presentation/ZoTextMesh.h"

class ZoSubtitleManager : public SingletonBehaviour<ZoSubtitleManager> {
 public:
  static constexpr float DefaultFadeTime = 0.2f;  // seconds

  eng::ObjectHandle subtitleParent;     // not used by code
  eng::Ref<ZoTextMesh> messageText;     // the overlay's text; its colour alpha is the overlay's alpha

  // Switches the overlay on for a horizontal language (with its font); off otherwise.
  void Init();
  // Gives the text the Ostrel font of the current language.
  void SetFont();
  // Only when enabled: immediate sets alpha 1 at once, else fades 0 -> 1 over fadeTime seconds.
  void Show(const std::string& message, bool immediate, float fadeTime);
  // Only when enabled: immediate sets alpha 0 at once, else fades 1 -> 0 over fadeTime seconds.
  void Hide(bool immediate, float fadeTime);
  // Whether a subtitle is meant to be visible; displayMessage gets its text, else "".
  bool IsShow(std::string& displayMessage) const;
  void SetCanvasAlpha(float alpha);
  // Replaces a running fade; a duration of 0 or less sets the end alpha at once.
  void Fade(float startAlpha, float endAlpha, float duration);

  bool IsEnable() const { return isEnable; }
  float CanvasAlpha() const { return mAlpha; }
  bool FadeRunning() const { return mFadeRunning; }
  const std::string& Message() const { return mMessage; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // One step of the fade at the current fadeTime; false once it has ended.
  bool FadeStep();

  bool isEnable = false;
  bool isShow = false;
  bool mFadeRunning = false;
  float fadeTime = 0;  // seconds into the running fade
  float mFadeStart = 0, mFadeEnd = 0, mFadeDuration = 0;
  float mAlpha = 0;
  uint64_t mFadeFrame = 0;
  std::string mMessage;
};
