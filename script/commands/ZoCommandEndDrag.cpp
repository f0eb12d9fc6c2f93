/*
 * Removes the drag behaviour from the named object and leaves the object itself in place.
 */
#include "script/commands/ZoCommandEndDrag.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/ZoDragControl.h"

// An object without drag behaviour is fine.
ZoResult ZoCommandEndDrag::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  // Only a missing object is an error.
  if (!obj) return ZoResult::ObjectNotFoundError;
  if (ZoDragControl* drag = obj->GetComponent<ZoDragControl>()) eng::Destroy(drag);
  return ZoResult::Success;
}
