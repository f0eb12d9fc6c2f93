// Tag `use`: creates a script object from a template or a texture, under the root or a named parent.
#pragma once
#include <string>
#include <optional>

#include "script/commands/ZoCommand.h"

class ZoCommandUse : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandUse)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  std::optional<std::string> ResName;  // absent: the id is the resource name
  std::string Parent;                  // empty: under the root
};
