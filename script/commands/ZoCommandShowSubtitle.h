// Tag `showSubtitle`: shows a text of the text table on the subtitle overlay.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandShowSubtitle : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandShowSubtitle)
  ZoResult Execute(ZoCommandManager& manager) override;

  static constexpr float UNSET = -3.40282347e+38f;  // FadeTime not given: 0.2 s

  int TextId = -1;
  bool Immediate = false;
  float FadeTime = UNSET;  // milliseconds
};
