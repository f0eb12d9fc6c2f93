/*
 * Hands the manager a jump to Frame and reports success.
 */
#include "script/commands/ZoCommandMoveFrame.h"

#include "script/ZoCommandManager.h"

ZoResult ZoCommandMoveFrame::Execute(ZoCommandManager& manager) {
  manager.MoveFrame(Frame, 0);
  return ZoResult::Success;
}
