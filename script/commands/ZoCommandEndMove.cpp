/*
 * Destroys the tween that GetComponent returns for the named object; a missing object or tween
 * still counts as success.
 */
#include "script/commands/ZoCommandEndMove.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"

ZoResult ZoCommandEndMove::Execute(ZoCommandManager& manager) {
  if (eng::Object* obj = manager.Find(Id))
    if (ZoTweener* tween = obj->GetComponent<ZoTweener>()) eng::Destroy(tween);
  return ZoResult::Success;
}
