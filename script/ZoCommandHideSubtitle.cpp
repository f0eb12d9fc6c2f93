#include "script/ZoCommandHideSubtitle.h"

#include "script/ZoCommandManager.h"

// Read and dumped in full; the run-time effect comes with the stage runner's commands.
ZoResult ZoCommandHideSubtitle::Execute(ZoCommandManager&) { return ZoResult::Success; }
