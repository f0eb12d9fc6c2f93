#include "script/commands/ZoCommandFrame.h"

#include "script/ZoCommandManager.h"

// A label below the counter (labels out of order) fails, and the script idles until a jump.
ZoResult ZoCommandFrame::Execute(ZoCommandManager& manager) {
  if (Count < manager.FramePosition()) return ZoResult::ArgumentError;
  manager.SetNextFramePosition(Count);
  return ZoResult::Success;
}
