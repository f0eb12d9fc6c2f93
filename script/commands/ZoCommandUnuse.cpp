#include "script/commands/ZoCommandUnuse.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"

// "all" reaches script objects of every runner in the scene; "_fader" and other "_" names survive.
ZoResult ZoCommandUnuse::Execute(ZoCommandManager& manager) {
  if (Id == "all") {
    for (eng::Object* o : eng::World::Get().FindWithTag(ZoCommandManager::OBJECT_TAG))
      if (o->Name().empty() || o->Name()[0] != '_') eng::Destroy(o);
  } else if (eng::Object* obj = manager.Find(Id)) {
    eng::Destroy(obj);
  }
  return ZoResult::Success;
}
