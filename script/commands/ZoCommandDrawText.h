// Tag `drawText`: a new glyph-text object (or a text mesh in a horizontal language) at a local position.
#pragma once
#include <string>

#include "engine/Math.h"
#include "presentation/SpriteAnchor.h"
#include "script/commands/ZoCommand.h"

class ZoCommandDrawText : public ZoCommand {
 public:
  ZO_COMMAND_CLASS(ZoCommandDrawText)
  ZoResult Execute(ZoCommandManager& manager) override;

  static constexpr float UNSET = -3.40282347e+38f;  // FillTextWidth not given

  std::string Id;
  std::string Parent;
  std::string Text;  // empty: the text of TextId
  int TextId = 0;
  eng::Vec3 Position;
  int Font = 0;  // 0: Brenel, else Ostrel
  int Size = 0;
  eng::Color Color;
  bool Vertical = false;
  SpriteAnchor AnchorX = SpriteAnchor::Middle;
  SpriteAnchor AnchorY = SpriteAnchor::Middle;
  bool UseLocalizeHorizontal = false;
  float FillTextWidth = UNSET;
};
