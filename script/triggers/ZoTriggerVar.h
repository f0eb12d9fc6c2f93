// Condition `beginIfVar` with an id: compares two operands at every frame in which script time runs and
// fires while the comparison holds. Without a comparison the condition removes itself.
#pragma once
#include "script/ZoVariable.h"
#include "script/triggers/ZoTrigger.h"

class ZoCommandManager;

class ZoTriggerVar : public ZoTrigger {
 public:
  using Condition = bool (*)(float lhs, float rhs);

  ZoCommandManager* CommandManager = nullptr;  // the manager of the creating command
  ZoVariable Lhs;
  ZoVariable Rhs;
  Condition Cond = nullptr;

 protected:
  void OnFrame() override;
};
