#include "script/commands/ZoCommandFadeScreen.h"

#include "engine/Log.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr const char* FADER_NAME = "_fader";  // the underscore keeps it through `unuse id="all"`
constexpr const char* FADER_RESOURCE = "system/systemFader";
constexpr float FRAMES_PER_SECOND = 60;
}  // namespace

// The script's own white fader, made on first use and reused by every later fade. A fader resource
// without a tween leaves nothing to drive: one warning line, and the script goes on unfaded.
ZoResult ZoCommandFadeScreen::Execute(ZoCommandManager& manager) {
  eng::Object* fader = manager.Find(FADER_NAME);
  if (!fader) fader = manager.CreateZoObject(FADER_NAME, std::string(FADER_RESOURCE));
  ZoTweener* tween = fader ? fader->GetComponent<ZoTweener>() : nullptr;
  if (!tween) {
    eng::Log::Warning(std::string("fadeScreen: no tween on the fader '") + FADER_RESOURCE + "'");
    return ZoResult::Success;
  }
  tween->UseFlag = ZoTweener::UseStart | ZoTweener::UseColor;
  if (Kind == FadeKind::FadeEnd) return ZoResult::Success;
  const eng::Color opaque(1, 1, 1, 1), clear(1, 1, 1, 0);
  if (Kind == FadeKind::FadeIn) {
    tween->StartColor = opaque;
    tween->EndColor = clear;
  } else {
    tween->StartColor = clear;
    tween->EndColor = opaque;
  }
  tween->Duration = static_cast<float>(Duration) / FRAMES_PER_SECOND;
  tween->StartTween(0);
  return ZoResult::Success;
}
