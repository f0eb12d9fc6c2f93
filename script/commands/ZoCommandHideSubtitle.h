// Tag `hideSubtitle`: hides the subtitle overlay.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandHideSubtitle : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandHideSubtitle)
  ZoResult Execute(ZoCommandManager& manager) override;

  static constexpr float UNSET = -3.40282347e+38f;  // FadeTime not given: 0.2 s

  bool Immediate = false;
  float FadeTime = UNSET;  // milliseconds
};
