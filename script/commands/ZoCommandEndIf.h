// Tag `endIf`: removes one condition, or every condition (of one priority) in the scene.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandEndIf : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandEndIf)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;    // empty or "all": every condition
  int Priority = -1;  // negative: any priority
};
