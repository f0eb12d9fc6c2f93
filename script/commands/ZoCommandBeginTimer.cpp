/*
 * Puts a timed tween on the named object, creating a bare tagged one under the root when none is
 * found.
 */
#include "script/commands/ZoCommandBeginTimer.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/motion/ZoTweener.h"

// The timer object is not put on the trim layer.
ZoResult ZoCommandBeginTimer::Execute(ZoCommandManager& manager) {
  eng::Object* root = manager.RootObject();
  eng::Object* obj = manager.Find(Id);
  if (!obj) {
    obj = eng::World::Get().CreateObject(Id, root);
    obj->SetTag(ZoCommandManager::OBJECT_TAG);
  }
  if (obj->Parent() != root) obj->SetParent(root, true);
  auto* tween = obj->AddComponent<ZoTweener>();
  tween->AutoDestroy = true;
  // Frames become seconds at 60 per second, so 90 gives 1.5.
  tween->Duration = Duration / 60.0f;
  tween->UseScriptTime = true;
  return ZoResult::Success;
}
