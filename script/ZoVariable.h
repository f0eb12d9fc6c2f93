// A script operand: an immediate float, or a reference to a named script variable.
#pragma once
#include <string>

class ZoVariable {
 public:
  enum class VarType { Immediate = 0, Variable = 1 };

  ZoVariable() = default;
  explicit ZoVariable(float value) : Value(value) {}
  explicit ZoVariable(std::string name) : Type(VarType::Variable), VarName(std::move(name)) {}

  VarType Type = VarType::Immediate;
  float Value = 0;      // 0 for a reference
  std::string VarName;  // empty for an immediate
};
