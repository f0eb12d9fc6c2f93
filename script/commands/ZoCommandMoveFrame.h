// A jump with priority 0; no tag builds it.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandMoveFrame : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandMoveFrame)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Frame = 0;
};
