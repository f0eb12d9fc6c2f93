/*
 * Blends one colour over the whole screen and moves it from a start to an end colour over time.
 * Fade stores the two ends, OnFrame computes the current colour from the elapsed time, and
 * OnOverlayDraw paints it. FadeIn, FadeOut and SetColorMain all work through that same current
 * colour, which stays on screen after a fade has ended.
 */
#include "presentation/ScreenFader.h"

#include <algorithm>

#include "engine/Time.h"
#include "library/Utility/Register.h"

eng::Ref<ScreenFader> ScreenFader::sMainFader;

ScreenFader* ScreenFader::Main() {
  if (ScreenFader* f = sMainFader.Get()) return f;
  eng::Camera* cam = eng::Camera::Main();
  ScreenFader* f = cam ? cam->GetComponent<ScreenFader>() : nullptr;
  // A null result is stored too, but it does not stick: the next call finds the reference empty
  // and searches again.
  sMainFader = eng::Ref<ScreenFader>(f);
  return f;
}

void ScreenFader::SetColorMain(eng::Color color) {
  if (ScreenFader* f = Main()) f->SetColor(color);
}

void ScreenFader::OnCreate() {
  // Covers the screen before any fade is started; a FadeColor with alpha 0 still leaves it clear.
  if (InitialFade) mCurrentColor = FadeColor;
}

void ScreenFader::SetOverlayColor(eng::Color color) {
  auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  mOverlayColor = eng::Color(c(color.r), c(color.g), c(color.b), c(color.a));
}

void ScreenFader::Fade(eng::Color startColor, eng::Color endColor, float duration) {
  mStartColor = startColor;
  mEndColor = endColor;
  mFadeDuration = duration;
  mCurrentDuration = 0;
  mFadeRunning = true;
  // Set here as well as in OnFrame, so the start colour shows even if drawing comes before the
  // next step.
  mCurrentColor = startColor;
}

void ScreenFader::FadeOut(float duration) {
  // Keeps the red, green and blue of FadeColor, so only the alpha changes during the fade.
  eng::Color clear = FadeColor;
  clear.a = 0;
  Fade(clear, FadeColor, duration);
}

void ScreenFader::FadeIn(float duration) {
  eng::Color clear = FadeColor;
  clear.a = 0;
  Fade(FadeColor, clear, duration);
}

void ScreenFader::OnFrame() {
  if (!mFadeRunning) return;
  // A zero-length fade reaches its end colour on this step (t = 1, not 0/0).
  float t = mFadeDuration > 0 ? eng::Clamp01(mCurrentDuration / mFadeDuration) : 1.0f;
  mCurrentColor = eng::Color::LerpUnclamped(mStartColor, mEndColor, t);
  // Time is added after the colour is computed, so the first step shows the start colour. With
  // duration 1 and frames of 0.5, t runs 0, 0.5, 1, and the fade ends on the third step, with the
  // end colour set.
  if (mCurrentDuration >= mFadeDuration) mFadeRunning = false;
  else mCurrentDuration += eng::Time::DeltaTime();
}

// A blended fill over the whole screen.
void ScreenFader::OnOverlayDraw() {
  if (mCurrentColor.a <= 0) return;
  const eng::Color c(mCurrentColor.r * mOverlayColor.r, mCurrentColor.g * mOverlayColor.g,
                     mCurrentColor.b * mOverlayColor.b, mCurrentColor.a * mOverlayColor.a);
  eng::Renderer::DrawScreenTexture(nullptr,
                                   eng::Rect(0, 0, static_cast<float>(eng::SCREEN_WIDTH),
                                             static_cast<float>(eng::SCREEN_HEIGHT)),
                                   c);
}

ZO_REGISTER(ScreenFader) {
  Field("FadeDuration", &ScreenFader::FadeDuration);
  Field("FadeColor", &ScreenFader::FadeColor);
  Field("GuiDepth", &ScreenFader::GuiDepth);
  Field("DefaultFadeDuration", &ScreenFader::DefaultFadeDuration);
  Field("InitialFade", &ScreenFader::InitialFade);
}
