// Tag `endMove`: removes one tween of the object, which stays where it is.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandEndMove : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandEndMove)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
};
