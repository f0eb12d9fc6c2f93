/*
 * Leaves the return to the manager and reports success.
 */
#include "script/commands/ZoCommandReturn.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandReturn::Execute(ZoCommandManager& manager) {
  manager.ReturnCommand();
  return ZoResult::Success;
}
