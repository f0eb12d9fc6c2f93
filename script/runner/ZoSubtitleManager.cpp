/*
 * Shows and hides one text by moving its alpha between 0 and 1. Init has to switch the overlay on
 * first, which the start hook does at start-up; until then Show and Hide return at once. Both
 * either set the alpha directly or start a fade, which OnFrame carries on while mFadeRunning is
 * set.
 */
#include "script/runner/ZoSubtitleManager.h"

#include <vector>

#include "core/ZoApplication.h"
#include "core/ZoLocalization.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace {
// At start-up the application switches on the first overlay of the scene, active or not.
void InitAtStart() {
  std::vector<ZoSubtitleManager*> overlays = eng::World::Get().FindComponents<ZoSubtitleManager>();
  if (!overlays.empty()) overlays.front()->Init();
}
// The bool exists for its initializer: the comma expression sets the hook, then yields true.
[[maybe_unused]] const bool sStartHook = (ZoApplication::SetStartHook(&InitAtStart), true);
}  // namespace

void ZoSubtitleManager::OnCreate() {
  isShow = false;
  SetCanvasAlpha(0);
}

void ZoSubtitleManager::Init() {
  // Cleared first, so a later Init under a vertical language switches the overlay off again.
  isEnable = false;
  if (ZoLocalization::IsVerticalWritingLanguage()) return;
  SetFont();
  isEnable = true;
}

void ZoSubtitleManager::SetFont() {
  if (ZoTextMesh* text = messageText.Get()) text->SetFontType(ZoTextMesh::FontType::Ostrel);
}

void ZoSubtitleManager::Show(const std::string& message, bool immediate, float fadeTime) {
  if (!isEnable) return;
  isShow = true;
  mMessage = message;
  if (ZoTextMesh* text = messageText.Get()) text->SetText(message);
  if (immediate) {
    mFadeRunning = false;  // a fade still running would undo the jump
    SetCanvasAlpha(1);
  } else {
    // fadeTime is the parameter here and hides the member of the same name.
    Fade(0, 1, fadeTime);
  }
}

void ZoSubtitleManager::Hide(bool immediate, float fadeTime) {
  if (!isEnable) return;
  // False from the start of the fade-out, so IsShow gives no text while the old one is still
  // fading.
  isShow = false;
  if (immediate) {
    mFadeRunning = false;
    SetCanvasAlpha(0);
  } else {
    Fade(1, 0, fadeTime);
  }
}

bool ZoSubtitleManager::IsShow(std::string& displayMessage) const {
  displayMessage = isShow ? mMessage : std::string();
  return isShow;
}

void ZoSubtitleManager::SetCanvasAlpha(float alpha) {
  mAlpha = alpha;
  if (ZoTextMesh* text = messageText.Get()) text->SetColor(eng::Color(1, 1, 1, alpha));
}

// Always from the fixed start alpha, not from the current one.
void ZoSubtitleManager::Fade(float startAlpha, float endAlpha, float duration) {
  mFadeStart = startAlpha;
  mFadeEnd = endAlpha;
  mFadeDuration = duration;
  fadeTime = 0;
  mFadeFrame = eng::Time::FrameCount();
  mFadeRunning = FadeStep();
}

bool ZoSubtitleManager::FadeStep() {
  // Also keeps a duration of 0 away from the division below. Fading 0 to 1 over 0.2 seconds, time
  // 0.05 gives alpha 0.25.
  if (fadeTime >= mFadeDuration) {
    SetCanvasAlpha(mFadeEnd);
    return false;
  }
  SetCanvasAlpha(eng::Lerp(mFadeStart, mFadeEnd, fadeTime / mFadeDuration));
  return true;
}

void ZoSubtitleManager::OnFrame() {
  // The fade advances from the frame after it began, whichever hook started it.
  if (!mFadeRunning || eng::Time::FrameCount() == mFadeFrame) return;
  fadeTime += eng::Time::DeltaTime();
  mFadeRunning = FadeStep();
}

ZO_REGISTER(ZoSubtitleManager) {
  Field("subtitleParent", &ZoSubtitleManager::subtitleParent);
  Field("messageText", &ZoSubtitleManager::messageText);
  Method("Init", &ZoSubtitleManager::Init);
  Method("SetFont", &ZoSubtitleManager::SetFont);
}
