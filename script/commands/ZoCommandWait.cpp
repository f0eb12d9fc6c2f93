/*
 * Raises the manager's waiting flag and returns at once.
 */
#include "script/commands/ZoCommandWait.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandWait::Execute(ZoCommandManager& manager) {
  manager.SetWaiting(true);
  return ZoResult::Success;
}
