/*
 * Runs a condition tag: Execute either jumps straight away or creates an object, adds the trigger
 * component that matches Target, copies the settings it needs and subscribes a callback. When that
 * trigger fires, the callback asks the stored manager to move to Frame with Priority. The callback
 * refers back to this command, so the command must outlive the trigger.
 */
#include "script/commands/ZoCommandBeginIf.h"

#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/triggers/ZoTriggerAnimEnd.h"
#include "script/triggers/ZoTriggerObjectPosition.h"
#include "script/triggers/ZoTriggerSwipe.h"
#include "script/triggers/ZoTriggerTouchAction.h"
#include "script/triggers/ZoTriggerTouchPosition.h"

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
  // For example "ZoCommandBeginIf:Touch/None:Frame12".
  return std::string("ZoCommandBeginIf:") + TargetTypeName(Target) + "/" + TriggerName(Trigger) + ":Frame" +
         std::to_string(Frame);
}

// `always` jumps at once; the other targets make a condition object under the root that jumps when it fires.
ZoResult ZoCommandBeginIf::Execute(ZoCommandManager& manager) {
  mManager = &manager;
  // Touch conditions leave a preview before the Id lookup, so an existing object of the same name
  // is not replaced there.
  if ((Target == TargetType::Touch || Target == TargetType::TouchAction) && manager.PreviewMode())
    return ZoResult::Success;
  if (Target == TargetType::Always) {
    manager.MoveFrame(Frame, Priority);
    return ZoResult::Success;
  }
  if (eng::Object* existing = manager.Find(Id)) {
    // Only an object that carries a trigger may be replaced; an ordinary object with this name is
    // kept and the command fails.
    if (!existing->GetComponent<ZoTrigger>()) return ZoResult::AlreadyDefinedError;
    eng::Destroy(existing);  // the new condition replaces it
  }
  eng::Object* obj = eng::World::Get().CreateObject(Id, manager.RootObject());
  ZoTrigger* trigger = nullptr;
  switch (Target) {
    case TargetType::Object: {
      auto* t = obj->AddComponent<ZoTriggerObjectPosition>();
      t->TargetName = TargetName;
      t->Range = Range;
      // Down sets neither this field nor the button, so it acts like None here.
      t->WhenReleased = Trigger == TriggerType::Up;
      t->TargetButton = Trigger == TriggerType::Button ? TargetButton : ZoPadManager::PadButton::NONE;
      trigger = t;
      break;
    }
    case TargetType::Touch: {
      auto* t = obj->AddComponent<ZoTriggerTouchPosition>();
      // A copy is shifted, so Range keeps its script value when the command runs again.
      eng::Rect range = Range;
      if (Stick)
        if (eng::Object* anchor = eng::World::Get().Find(TargetName)) {
          range.x += anchor->LocalPosition().x;
          range.y += anchor->LocalPosition().y;
        }
      t->Range = range;
      t->Player = Player;
      trigger = t;
      break;
    }
    case TargetType::TouchAction: {
      auto* t = obj->AddComponent<ZoTriggerTouchAction>();
      t->Action = ZoTriggerTouchAction::ActionType::Slide;
      t->Direction = Direction;
      t->Player = Player;
      // Interval counts frames at 60 a second: 30 gives 0.5 seconds.
      t->IntervalTime = static_cast<float>(Interval) / 60.0f;
      trigger = t;
      break;
    }
    case TargetType::Swipe: {
      auto* t = obj->AddComponent<ZoTriggerSwipe>();
      t->Direction = Direction;
      t->Range = Range;
      trigger = t;
      break;
    }
    case TargetType::AnimEnd: {
      auto* t = obj->AddComponent<ZoTriggerAnimEnd>();
      t->TargetName = TargetName;
      trigger = t;
      break;
    }
    // Never reached, as this target returned above; each other case sets trigger before it is used
    // below.
    case TargetType::Always: break;
  }
  trigger->AutoDestroy = AutoEnd;
  trigger->Priority = Priority;
  // The condition lives no longer than the script's objects, and so no longer than its manager.
  trigger->Trigger.Subscribe([this](ZoTrigger&) {
    // Frame and Priority are read when the trigger fires, not when it is made.
    if (mManager) mManager->MoveFrame(Frame, Priority);
  });
  obj->SetTag(ZoCommandManager::CONDITION_TAG);
  return ZoResult::Success;
}
