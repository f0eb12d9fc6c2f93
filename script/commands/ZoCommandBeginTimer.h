// Tag `beginTimer`: a tween without channels on the object, which an animend condition waits for.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandBeginTimer : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginTimer)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  int Duration = 0;  // frames
};
