// Tag `beginDrag`: lets the player drag the object.
#pragma once
#include <string>

#include "engine/Math.h"
#include "script/commands/ZoCommand.h"

class ZoCommandBeginDrag : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandBeginDrag)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  // Range is copied to the drag control whatever this flag says.
  bool UseRange = false;
  eng::Rect Range;
  bool Rewind = false;
  // Reaches the drag control as ScaleFactor, separate from MoveScale.
  float Factor = 1;
  // Becomes OnlyGrab on the drag control.
  bool Grab = false;
  eng::Rect GrabRange;
  bool UseAudioClip = false;
  std::string AudioClipName;
  int Player = 1;
  float MoveScale = 1;
};
