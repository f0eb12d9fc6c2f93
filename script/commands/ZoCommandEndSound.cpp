#include "script/commands/ZoCommandEndSound.h"

#include "core/ZoAudioManager.h"
#include "script/ZoCommandManager.h"

// A negative track stops every channel; one-shot sounds play on.
ZoResult ZoCommandEndSound::Execute(ZoCommandManager&) {
  ZoAudioManager* audio = ZoAudioManager::Instance();
  if (!audio) return ZoResult::Success;
  if (Track < 0) audio->Stop(FadeTime);
  else if (Track == 0 || Track == 1)
    if (ZoAudioElement* channel = audio->AudioElement(Track)) channel->Stop(FadeTime);
  return ZoResult::Success;
}
