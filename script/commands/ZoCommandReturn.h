// Tag `return`: back to the command after the latest `call`, with the counter it had then.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandReturn : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandReturn)
  ZoResult Execute(ZoCommandManager& manager) override;
  int Count = 0;  // read, not used
};
