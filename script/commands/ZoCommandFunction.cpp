#include "script/commands/ZoCommandFunction.h"

#include "script/ZoCommandManager.h"

// A method nobody has is logged by the engine; the command still succeeds.
ZoResult ZoCommandFunction::Execute(ZoCommandManager& manager) {
  eng::Object* obj = manager.Find(Id);
  if (!obj) return ZoResult::ObjectNotFoundError;
  if (Value) obj->SendMessage(FuncName, *Value);
  else obj->SendMessage(FuncName);
  return ZoResult::Success;
}
