// Tag `call`: calls a frame label; `return` comes back to the command after it.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandCallFrame : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandCallFrame)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Frame = 0;  // label called
};
