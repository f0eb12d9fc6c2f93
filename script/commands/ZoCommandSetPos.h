// Tag `setPos`: sets the world position of an object.
#pragma once
#include <string>

#include "engine/Math.h"
#include "script/commands/ZoCommand.h"

class ZoCommandSetPos : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandSetPos)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  eng::Vec3 Position;
};
