#include "script/ZoCommandDrawText.h"

#include "script/ZoCommandManager.h"

// Always a new object, also when one of that name exists.
ZoResult ZoCommandDrawText::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.CreateZoObject(Id);
  if (!Parent.empty()) {
    eng::Object* parent = manager.Find(Parent);
    if (!parent || parent == obj) return ZoResult::ObjectNotFoundError;
    obj->SetParent(parent, true);
  }
  obj->SetLocalPosition(Position);
  return ZoResult::Success;
}
