// Tag `beginMoveTr2`: throws the object along a parabola until a bound is passed.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandBeginMoveTr2 : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginMoveTr2)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  float StartX = 0, StartY = 0, StartZ = 0;
  float EndX = 0, EndY = 0;
  float ForceX = 0, ForceY = 0;
  bool ConditionX = false;
};
