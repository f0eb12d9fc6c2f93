// Tags `beginMove` and `beginMoveEx`: sets or tweens local position, scale, rotation and sprite colour.
#pragma once
#include <string>

#include "engine/Math.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginMoveEx : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginMoveEx)
  ZoResult Execute(ZoCommandManager& manager) override;

  // The same values as the tween channels.
  enum UseFlags { UsePosition = 1, UsePositionAdd = 2, UseScale = 4, UseRotation = 8, UseColor = 16 };

  std::string Id;
  int Attr = 0;  // UseFlags
  eng::Vec3 Position;  // target, or offset with UsePositionAdd
  eng::Vec3 Scale;
  eng::Vec3 Rotation;  // Euler degrees
  eng::Color Color;
  int Duration = 0;  // frames; 0 or less: at once
  bool IgnoreZ = false;
};
