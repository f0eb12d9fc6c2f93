// The value rules of script attributes: how the text of each attribute type reads, and its fall-backs.
#pragma once
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "presentation/SpriteAnchor.h"
#include "script/ZoVariable.h"

class ZoScriptValue {
 public:
  // Parsers on the attribute text; `fellBack` is set when a non-empty text did not parse and a default was
  // used (a vector or a colour: the part that did not parse reads 0).
  static bool ParseBool(std::string_view text, bool def, bool* fellBack = nullptr);
  static int ParseInt(std::string_view text, int def, bool* fellBack = nullptr);
  static float ParseFloat(std::string_view text, float def, bool* fellBack = nullptr);
  static eng::Vec3 ParseVector3(std::string_view text, bool* fellBack = nullptr);
  static eng::Vec2 ParseVector2(std::string_view text, bool* fellBack = nullptr);
  static eng::Color ParseColor(std::string_view text, bool* fellBack = nullptr);
  static eng::Rect ParseRect(std::string_view text, bool* fellBack = nullptr);
  static eng::Rect ParseCenterRect(std::string_view text, bool* fellBack = nullptr);
  static SpriteAnchor ParseAnchor(std::string_view text, bool* fellBack = nullptr);
  static ZoVariable ParseVar(std::string_view text, float def, bool* fellBack = nullptr);
  // A pad-button name, a decimal number or a comma-separated list of names (bits or-ed); false when not.
  static bool ParseButton(std::string_view text, int& out);
  // The name of a button value, or its number when it is not one name.
  static std::string ButtonName(int value);
  // Strict forms, used by no tag: every required part must parse.
  static bool TryParseVec3(eng::Vec3& out, std::string_view text);
  static bool TryParseRect(eng::Rect& out, std::string_view text);
};
