// Tag `wait`: from the next tick on only jumps are carried out, until one clears the flag.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandWait : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandWait)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Count = 0;  // read, not used
};
