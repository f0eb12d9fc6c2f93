// Tag `endDrag`: ends the dragging of the object.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandEndDrag : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandEndDrag)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
};
