// Tag `endSound`: stops one looping channel, or every one, with a fade.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandEndSound : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandEndSound)
  ZoResult Execute(ZoCommandManager& manager) override;

  int Track = -1;  // negative: every channel
  float FadeTime = 1;  // seconds
};
