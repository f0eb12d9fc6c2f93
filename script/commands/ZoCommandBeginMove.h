// A position tween from a start to an end position; no tag builds it.
#pragma once
#include <string>

#include "engine/Math.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginMove : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginMove)
  ZoResult Execute(ZoCommandManager& manager) override;

  enum AttrFlag { UseFromPos = 1 };

  std::string Id;
  int Attr = 0;  // AttrFlag
  eng::Vec3 FromPos;
  eng::Vec3 ToPos;
  int Duration = 0;  // frames
};
