/*
 * Compares two operands that may be numbers or script variables. Both paths jump through the
 * manager with Frame and Priority; the object path hands the operands, a plain comparison function
 * and the manager to a ZoTriggerVar, whose callback points back to this command, so the command
 * must outlive the trigger.
 */
#include "script/commands/ZoCommandBeginIfVar.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/triggers/ZoTriggerVar.h"

bool ZoCommandBeginIfVar::Compare(OperatorType op, float lhs, float rhs) {
  switch (op) {
    case OperatorType::Equal: return lhs == rhs;
    case OperatorType::NotEqual: return lhs != rhs;
    case OperatorType::Greater: return lhs > rhs;
    case OperatorType::GreaterEqual: return lhs >= rhs;
  }
  return false;
}

namespace {
bool IsEqual(float l, float r) { return l == r; }
bool IsNotEqual(float l, float r) { return l != r; }
bool IsGreater(float l, float r) { return l > r; }
bool IsGreaterEqual(float l, float r) { return l >= r; }

// Must agree with Compare for each operator, or a tag would behave differently with and without an
// id.
ZoTriggerVar::Condition ConditionOf(ZoCommandBeginIfVar::OperatorType op) {
  switch (op) {
    case ZoCommandBeginIfVar::OperatorType::Equal: return IsEqual;
    case ZoCommandBeginIfVar::OperatorType::NotEqual: return IsNotEqual;
    case ZoCommandBeginIfVar::OperatorType::Greater: return IsGreater;
    case ZoCommandBeginIfVar::OperatorType::GreaterEqual: return IsGreaterEqual;
  }
  return IsEqual;
}
}  // namespace

// Without an id the comparison runs now: a jump to Frame, else a call of SubFrame. With an id a condition
// object compares every frame and jumps to Frame (also 0) while it holds.
ZoResult ZoCommandBeginIfVar::Execute(ZoCommandManager& manager) {
  mManager = &manager;
  if (!Id.empty()) {
    // Any object of this name blocks the command, even an earlier condition; nothing is replaced.
    if (manager.Find(Id)) return ZoResult::AlreadyDefinedError;
    eng::Object* obj = eng::World::Get().CreateObject(Id, manager.RootObject());
    auto* t = obj->AddComponent<ZoTriggerVar>();
    t->Lhs = Lhs;
    t->Rhs = Rhs;
    t->CommandManager = &manager;
    t->Cond = ConditionOf(Operator);
    t->Priority = Priority;
    t->Trigger.Subscribe([this](ZoTrigger&) {
      if (mManager) mManager->MoveFrame(Frame, Priority);
    });
    obj->SetTag(ZoCommandManager::CONDITION_TAG);
    return ZoResult::Success;
  }
  if (Compare(Operator, manager.GetEvalValue(Lhs), manager.GetEvalValue(Rhs))) {
    // A false comparison, or a true one with both labels at 0 or below, still returns Success.
    if (Frame > 0) manager.MoveFrame(Frame, Priority);
    else if (SubFrame > 0) manager.CallFrame(SubFrame);
  }
  return ZoResult::Success;
}
