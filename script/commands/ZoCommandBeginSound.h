// Tag `beginSound`: a one-shot sound, or looped music on channel 0 or 1.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandBeginSound : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginSound)
  ZoResult Execute(ZoCommandManager& manager) override;

  int Track = 0;
  std::string SoundName;
  bool Looping = false;
  float Volume = 1;
  float Pitch = 1;
  float FadeTime = 0;  // seconds
};
