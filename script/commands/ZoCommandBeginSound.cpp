#include "script/commands/ZoCommandBeginSound.h"

#include "core/ZoAudioManager.h"
#include "script/ZoCommandManager.h"

// A one-shot ignores the track and the fade; looped music plays on channel 0 or 1 only.
ZoResult ZoCommandBeginSound::Execute(ZoCommandManager&) {
  ZoAudioManager* audio = ZoAudioManager::Instance();
  if (!audio) return ZoResult::Success;
  if (!Looping) {
    audio->PlayOneShot(SoundName, Volume, Pitch);
    return ZoResult::Success;
  }
  if (Track == 0 || Track == 1)
    if (ZoAudioElement* channel = audio->AudioElement(Track)) channel->Play(SoundName, true, Volume, Pitch, FadeTime);
  return ZoResult::Success;
}
