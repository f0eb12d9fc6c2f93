#include "script/ZoCommandShowSubtitle.h"

#include "script/ZoCommandManager.h"

// Read and dumped in full; the run-time effect comes with the stage runner's commands.
ZoResult ZoCommandShowSubtitle::Execute(ZoCommandManager&) { return ZoResult::Success; }
