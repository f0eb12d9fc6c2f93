#include "script/commands/ZoCommandShowSubtitle.h"

#include "core/ZoText.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoSubtitleManager.h"

// Nothing in a menu preview; the fade is given in milliseconds, 0.2 s when unset.
ZoResult ZoCommandShowSubtitle::Execute(ZoCommandManager& manager) {
  if (manager.PreviewMode()) return ZoResult::Success;
  if (ZoSubtitleManager* subtitles = ZoSubtitleManager::Instance()) {
    const float seconds = FadeTime == UNSET ? ZoSubtitleManager::DefaultFadeTime : FadeTime / 1000.0f;
    subtitles->Show(ZoText::GetTextOfHorizontalLabel(TextId), Immediate, seconds);
  }
  return ZoResult::Success;
}
