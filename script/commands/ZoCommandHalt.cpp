#include "script/commands/ZoCommandHalt.h"

#include "core/ZoAudioManager.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/ZoDragControl.h"

namespace {
constexpr float MUSIC_FADE_SECONDS = 1.0f;
}

// The remaining commands of the frame still run; the script ends at the start of the next tick.
ZoResult ZoCommandHalt::Execute(ZoCommandManager& manager) {
  auto& world = eng::World::Get();
  for (eng::Object* o : world.FindWithTag(ZoCommandManager::CONDITION_TAG)) eng::Destroy(o);
  for (eng::Object* o : world.FindWithTag(ZoCommandManager::OBJECT_TAG))
    if (ZoDragControl* drag = o->GetComponent<ZoDragControl>()) eng::Destroy(drag);
  if (!ContinueSound)
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(MUSIC_FADE_SECONDS);
  manager.HaltCommand();
  if (Result >= 0) manager.SetScriptResult(Result);
  return ZoResult::Success;
}
