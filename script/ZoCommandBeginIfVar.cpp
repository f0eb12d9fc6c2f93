#include "script/ZoCommandBeginIfVar.h"

#include "script/ZoCommandManager.h"

bool ZoCommandBeginIfVar::Compare(OperatorType op, float lhs, float rhs) {
  switch (op) {
    case OperatorType::Equal: return lhs == rhs;
    case OperatorType::NotEqual: return lhs != rhs;
    case OperatorType::Greater: return lhs > rhs;
    case OperatorType::GreaterEqual: return lhs >= rhs;
  }
  return false;
}

// Without an id the comparison runs now: a jump to Frame, else a call of SubFrame. The per-frame
// condition object (with an id) comes with the condition classes.
ZoResult ZoCommandBeginIfVar::Execute(ZoCommandManager& manager) {
  mManager = &manager;
  if (!Id.empty()) return ZoResult::Success;
  if (Compare(Operator, manager.GetEvalValue(Lhs), manager.GetEvalValue(Rhs))) {
    if (Frame > 0) manager.MoveFrame(Frame, Priority);
    else if (SubFrame > 0) manager.CallFrame(SubFrame);
  }
  return ZoResult::Success;
}
