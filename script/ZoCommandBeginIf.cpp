/*
 * Carries out a conditional jump command: Execute stores the manager and, for the Always target,
 * asks it for a jump to Frame; the other targets succeed without asking for one. The two name
 * tables serve ToString, which gives for example "ZoCommandBeginIf:Touch/Down:Frame30".
 */
#include "script/ZoCommandBeginIf.h"

#include "script/ZoCommandManager.h"

const char* ZoCommandBeginIf::TargetTypeName(TargetType t) {
  switch (t) {
    case TargetType::Object: return "Object";
    case TargetType::Touch: return "Touch";
    case TargetType::TouchAction: return "TouchAction";
    case TargetType::Swipe: return "Swipe";
    case TargetType::AnimEnd: return "AnimEnd";
    case TargetType::Always: return "Always";
  }
  return "Object";
}

const char* ZoCommandBeginIf::TriggerName(TriggerType t) {
  switch (t) {
    case TriggerType::None: return "None";
    case TriggerType::Down: return "Down";
    case TriggerType::Up: return "Up";
    case TriggerType::Button: return "Button";
  }
  return "None";
}

std::string ZoCommandBeginIf::ToString() const {
  return std::string("ZoCommandBeginIf:") + TargetTypeName(Target) + "/" + TriggerName(Trigger) + ":Frame" +
         std::to_string(Frame);
}

// `always` jumps at once; the condition objects of the other targets come with the condition classes.
ZoResult ZoCommandBeginIf::Execute(ZoCommandManager& manager) {
  mManager = &manager;
  if ((Target == TargetType::Touch || Target == TargetType::TouchAction) && manager.PreviewMode())
    return ZoResult::Success;
  // MoveFrame only records the request; the jump happens at the start of the next tick, and a
  // pending request of higher priority keeps its place.
  if (Target == TargetType::Always) manager.MoveFrame(Frame, Priority);
  return ZoResult::Success;
}
