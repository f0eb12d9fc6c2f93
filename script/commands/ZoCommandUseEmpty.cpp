/*
 * Creates an object without a resource, then moves it under the named parent if one is given.
 */
#include "script/commands/ZoCommandUseEmpty.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandUseEmpty::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.CreateZoObject(Id);
  if (Parent.empty()) return ZoResult::Success;
  eng::Object* parent = manager.Find(Parent);
  if (!parent || parent == obj) return ZoResult::ObjectNotFoundError;
  obj->SetParent(parent, true);
  return ZoResult::Success;
}
