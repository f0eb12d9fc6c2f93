// The full-screen colour overlay through which scenes and stage scripts fade. One instance sits on the
// main camera's object; everything else reaches it through Main(). Fades run on the frame time.
#pragma once
#include <memory>

#include "engine/Object.h"
#include "engine/Render.h"

class ScreenFader : public eng::Component {
 public:
  float FadeDuration = 0.5f;             // setting; read by nothing
  eng::Color FadeColor{0, 0, 0, 0};      // the colour of a fully covered screen
  int GuiDepth = -1000;                  // setting; read by nothing
  float DefaultFadeDuration = 1;         // seconds, for FadeIn and FadeOut without argument
  bool InitialFade = true;               // start covered in FadeColor

  // The fader on the main camera's object (cached while it lives); null when there is none.
  static ScreenFader* Main();
  // Sets the current colour of Main at once; a running fade overwrites it on its next step.
  static void SetColorMain(eng::Color color);

  // A fade from startColor to endColor over duration seconds; replaces a running fade.
  void Fade(eng::Color startColor, eng::Color endColor, float duration);
  // Covers the screen: FadeColor with alpha 0 to FadeColor.
  void FadeOut(float duration);
  void FadeOut() { FadeOut(DefaultFadeDuration); }
  // Clears the screen: FadeColor to FadeColor with alpha 0.
  void FadeIn(float duration);
  void FadeIn() { FadeIn(DefaultFadeDuration); }
  // Stops the fade where it is.
  void EndFade() { mFadeRunning = false; }

  bool FadeRunning() const { return mFadeRunning; }
  eng::Color GetColor() const { return mCurrentColor; }
  void SetColor(eng::Color c) { mCurrentColor = c; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnOverlayDraw() override;
  // The colour the overlay is multiplied by (white: the fade colour as it is).
  void SetOverlayColor(eng::Color color);

 private:
  eng::Color mOverlayColor{1, 1, 1, 1};
  float mFadeDuration = 0;
  eng::Color mStartColor{0, 0, 0, 0};
  eng::Color mEndColor{0, 0, 0, 0};
  eng::Color mCurrentColor{0, 0, 0, 0};
  bool mFadeRunning = false;
  float mCurrentDuration = 0;
  static eng::Ref<ScreenFader> sMainFader;
};
