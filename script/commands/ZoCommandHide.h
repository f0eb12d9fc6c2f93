// Tag `hide`: makes the object and everything below it invisible.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandHide : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandHide)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
};
