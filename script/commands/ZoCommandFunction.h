// Tag `function`: calls a method by name on every component of an object, with the optional string value.
#pragma once
#include <string>
#include <optional>

#include "script/commands/ZoCommand.h"

class ZoCommandFunction : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandFunction)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  std::string FuncName;
  std::optional<std::string> Value;  // absent: no argument
};
