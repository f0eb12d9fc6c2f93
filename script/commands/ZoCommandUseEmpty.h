// Tag `useEmpty`: creates an empty script object.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandUseEmpty : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandUseEmpty)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  std::string Parent;
};
