// Tag `halt`: ends the script at the next tick, clears its conditions and drags, stops the music.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandHalt : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandHalt)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Result = -1;  // negative: the result stays as it is
  bool ContinueSound = false;
};
