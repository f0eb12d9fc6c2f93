// Tag `beginAnim`: starts an animation or holds a frame of the object'\''s sprite.
#pragma once
#include <string>

#include "script/ZoVariable.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginAnim : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginAnim)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  ZoVariable AnimIndex{-1.0f};
  ZoVariable FrameIndex{-1.0f};
};
