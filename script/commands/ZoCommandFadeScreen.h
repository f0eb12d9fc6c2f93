// Tag `fadeScreen`: fades the stage picture from or to white with the script's "_fader" object.
#pragma once
#include <string>

#include "script/commands/ZoCommand.h"

class ZoCommandFadeScreen : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandFadeScreen)
  ZoResult Execute(ZoCommandManager& manager) override;

  enum class FadeKind { FadeIn = 0, FadeOut = 1, FadeEnd = 2 };

  FadeKind Kind = FadeKind::FadeIn;
  int Duration = 0;  // frames
};
