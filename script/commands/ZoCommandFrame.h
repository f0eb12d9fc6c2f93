// Tag `frame`: the commands after it run when the frame counter reaches Count.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandFrame : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandFrame)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Count = 0;  // frame label
};
