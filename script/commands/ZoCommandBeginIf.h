// Tag `beginIf`: a condition object that jumps the script when the player acts or a tween ends.
#pragma once
#include <string>

#include "engine/Math.h"
#include "input/ZoPadManager.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginIf : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginIf)
  ZoResult Execute(ZoCommandManager& manager) override;
  // "ZoCommandBeginIf:" + target + "/" + trigger + ":Frame" + frame.
  std::string ToString() const override;

  enum class TargetType { Object = 0, Touch = 1, TouchAction = 2, Swipe = 3, AnimEnd = 4, Always = 5 };
  enum class TriggerType { None = 0, Down = 1, Up = 2, Button = 3 };
  static const char* TargetTypeName(TargetType t);
  static const char* TriggerName(TriggerType t);

  std::string Id;
  TargetType Target = TargetType::Object;
  TriggerType Trigger = TriggerType::None;
  std::string TargetName;
  int Frame = 0;
  eng::Rect Range;
  bool Stick = false;  // set by nothing
  eng::Vec3 Direction;
  bool AutoEnd = true;
  int Priority = 0;
  int Interval = 0;  // frames
  int Player = 1;
  ZoPadManager::PadButton TargetButton = ZoPadManager::PadButton::ANY_BUTTON;

 private:
  ZoCommandManager* mManager = nullptr;
};
