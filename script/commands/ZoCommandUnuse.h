// Tag `unuse`: destroys one object, or with id "all" every script object whose name does not start with "_".
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandUnuse : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandUnuse)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
};
