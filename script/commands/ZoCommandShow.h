// Tag `show`: makes the object and everything below it visible, optionally placing it (world position).
#pragma once
#include <string>

#include "engine/Math.h"
#include "script/commands/ZoCommand.h"

class ZoCommandShow : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandShow)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  bool UsePosition = false;
  eng::Vec3 Position;
};
