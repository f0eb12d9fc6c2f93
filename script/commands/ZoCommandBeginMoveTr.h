// Tag `beginMoveTr`: moves the object at a constant or growing velocity for a time.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandBeginMoveTr : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginMoveTr)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  float StartX = 0, StartY = 0, StartZ = 0;
  float DeltaX = 0, DeltaY = 0, DeltaZ = 0;
  int Duration = 0;  // frames
  bool IgnoreZ = false;
  bool UniVelocity = false;
};
