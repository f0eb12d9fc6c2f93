// Tag `var`: sets, raises or lowers a script variable.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandVar : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandVar)
  ZoResult Execute(ZoCommandManager& manager) override;
  enum class OperatorType { Set = 0, Inc = 1, Dec = 2 };
  std::string Name;
  OperatorType Operator = OperatorType::Set;
  float Value = 0;
};
