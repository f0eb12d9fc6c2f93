#include "presentation/ScreenFader.h"

#include <algorithm>
#include <cstdint>

#include "engine/Time.h"
#include "library/Utility/Register.h"

eng::Ref<ScreenFader> ScreenFader::sMainFader;

namespace {
uint32_t PackRgba(eng::Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Bytes R, G, B, A in memory order (RGBA32).
  uint32_t px = 0;
  uint8_t* p = reinterpret_cast<uint8_t*>(&px);
  p[0] = static_cast<uint8_t>(b(c.r));
  p[1] = static_cast<uint8_t>(b(c.g));
  p[2] = static_cast<uint8_t>(b(c.b));
  p[3] = static_cast<uint8_t>(b(c.a));
  return px;
}
}  // namespace

ScreenFader* ScreenFader::Main() {
  if (ScreenFader* f = sMainFader.Get()) return f;
  eng::Camera* cam = eng::Camera::Main();
  ScreenFader* f = cam ? cam->GetComponent<ScreenFader>() : nullptr;
  sMainFader = eng::Ref<ScreenFader>(f);
  return f;
}

void ScreenFader::SetColorMain(eng::Color color) {
  if (ScreenFader* f = Main()) f->SetColor(color);
}

void ScreenFader::OnCreate() {
  uint32_t white = PackRgba(eng::Color(1, 1, 1, 1));
  mFadeTexture = eng::Texture::FromPixels(1, 1, &white, "ScreenFader");
  if (InitialFade) mCurrentColor = FadeColor;
}

void ScreenFader::SetOverlayColor(eng::Color color) {
  uint32_t px = PackRgba(color);
  mFadeTexture = eng::Texture::FromPixels(1, 1, &px, "ScreenFader");
}

void ScreenFader::Fade(eng::Color startColor, eng::Color endColor, float duration) {
  mStartColor = startColor;
  mEndColor = endColor;
  mFadeDuration = duration;
  mCurrentDuration = 0;
  mFadeRunning = true;
  mCurrentColor = startColor;
}

void ScreenFader::FadeOut(float duration) {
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
  if (mCurrentDuration >= mFadeDuration) mFadeRunning = false;
  else mCurrentDuration += eng::Time::DeltaTime();
}

void ScreenFader::OnOverlayDraw() {
  if (mCurrentColor.a <= 0) return;
  eng::Renderer::DrawScreenTexture(mFadeTexture.get(),
                                   eng::Rect(0, 0, static_cast<float>(eng::SCREEN_WIDTH),
                                             static_cast<float>(eng::SCREEN_HEIGHT)),
                                   mCurrentColor);
}

ZO_REGISTER(ScreenFader) {
  Field("FadeDuration", &ScreenFader::FadeDuration);
  Field("FadeColor", &ScreenFader::FadeColor);
  Field("GuiDepth", &ScreenFader::GuiDepth);
  Field("DefaultFadeDuration", &ScreenFader::DefaultFadeDuration);
  Field("InitialFade", &ScreenFader::InitialFade);
}
