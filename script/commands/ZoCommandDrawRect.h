// Tag `drawRect`: a plain coloured rectangle (a SpriteSimple), created when missing, at a local position.
#pragma once
#include <string>

#include "engine/Math.h"
#include "presentation/SpriteAnchor.h"
#include "script/commands/ZoCommand.h"

class ZoCommandDrawRect : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandDrawRect)
  ZoResult Execute(ZoCommandManager& manager) override;

  std::string Id;
  eng::Vec3 Position;
  eng::Vec2 Size;
  eng::Color Color;
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;
};
