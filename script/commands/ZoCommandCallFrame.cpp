/*
 * Passes the label to the manager, which carries out the call.
 */
#include "script/commands/ZoCommandCallFrame.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandCallFrame::Execute(ZoCommandManager& manager) {
  manager.CallFrame(Frame);
  return ZoResult::Success;
}
