// Tag `beginIfVar`: compares two operands now, or every frame through a condition object.
#pragma once
#include <string>

#include "script/ZoVariable.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginIfVar : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginIfVar)
  ZoResult Execute(ZoCommandManager& manager) override;

  enum class OperatorType { Equal = 0, NotEqual = 1, Greater = 2, GreaterEqual = 3 };

  std::string Id;  // empty: compare now
  ZoVariable Lhs;
  ZoVariable Rhs;
  OperatorType Operator = OperatorType::Equal;
  int Frame = 0;
  int Priority = 0;
  int SubFrame = 0;  // the label called when Frame is 0

  // The comparison of an operator (exact float comparison).
  static bool Compare(OperatorType op, float lhs, float rhs);

 private:
  ZoCommandManager* mManager = nullptr;
};
