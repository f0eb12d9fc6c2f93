#include "script/commands/ZoCommandEndIf.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/triggers/ZoTrigger.h"

// One condition by id; else every condition in the scene, or those of one priority (objects tagged as
// conditions without a trigger then stay).
ZoResult ZoCommandEndIf::Execute(ZoCommandManager& manager) {
  if (!Id.empty() && Id != "all") {
    if (eng::Object* obj = manager.Find(Id)) eng::Destroy(obj);
    return ZoResult::Success;
  }
  for (eng::Object* obj : eng::World::Get().FindWithTag(ZoCommandManager::CONDITION_TAG)) {
    if (Priority < 0) {
      eng::Destroy(obj);
      continue;
    }
    if (ZoTrigger* t = obj->GetComponent<ZoTrigger>(); t && t->Priority == Priority) eng::Destroy(obj);
  }
  return ZoResult::Success;
}
