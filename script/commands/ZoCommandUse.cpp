/*
 * Creates the script object through the manager, then hangs it under the named parent when one is
 * given.
 */
#include "script/commands/ZoCommandUse.h"

#include "engine/Log.h"
#include "script/ZoCommandManager.h"

namespace {
// Re-parents a fresh script object under the named object, keeping its world placement.
ZoResult AttachToParent(ZoCommandManager& manager, eng::Object* obj, const std::string& parentName) {
  eng::Object* parent = manager.Find(parentName);
  if (!parent) return ZoResult::ObjectNotFoundError;
  // Parenting an object to itself or to something below it would close a loop in the hierarchy.
  if (parent == obj || parent->IsDescendantOf(obj)) {
    eng::Log::Error("script: '" + obj->Name() + "' cannot be its own parent");
    return ZoResult::ArgumentError;
  }
  obj->SetParent(parent, true);
  return ZoResult::Success;
}
}  // namespace

ZoResult ZoCommandUse::Execute(ZoCommandManager& manager) {
  // Null stands for an absent ResName; one that is present but empty is still passed on.
  eng::Object* obj = manager.CreateZoObject(Id, ResName ? &*ResName : nullptr);
  if (!obj) return ZoResult::ObjectNotFoundError;
  if (Parent.empty()) return ZoResult::Success;
  return AttachToParent(manager, obj, Parent);
}
