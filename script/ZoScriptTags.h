// The tag table: every tag a script may use, each with its attributes in reading order, their types and
// defaults, and where each value goes. It is the only list of them: the reader reads by it, `zoscript
// check` names unknown attributes by it (through the reader), `zoscript tags` prints it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "presentation/SpriteAnchor.h"
#include "script/ZoVariable.h"

class ZoCommand;
class ZoCommandManager;

// The value rule of an attribute (ZoScriptValue has the parsers).
enum class ZoAttrType {
  Text,          // the text as written
  OptionalText,  // the same, and absent is not the empty text
  Bool,
  Int,
  Float,
  Vector3,
  Vector2,
  Color,
  Rect,        // "x1,y1,x2,y2"
  CenterRect,  // "cx,cy,width,height"
  Anchor,      // "min", "max"; anything else the middle
  Operand,     // a float, or "$name" of a script variable
  Keyword,     // one of the attribute's words
  Button,      // pad-button names or a number; one that is neither stops the read
};

// When an attribute is read.
enum class ZoAttrRead {
  Always,     // absent: its default
  IfPresent,  // absent: not read, the command keeps its own value
  OrElse,     // an alternative of the attribute before it: read only when present and that one was not read
};

// One attribute as read, handed to its store: whether it was there, and its value in the member of its type.
struct ZoAttrValue {
  bool Present = false;   // on the element, even with an empty value
  std::string_view Text;  // Text, OptionalText; "" when absent. Valid during the store only.
  bool Bool = false;
  int Int = 0;  // Int; Keyword: the word's value; Button: the button bits
  float Float = 0;
  eng::Vec3 Vector;  // Vector3, Vector2 (z 0)
  eng::Color Color;
  eng::Rect Rect;  // Rect, CenterRect
  SpriteAnchor Anchor = SpriteAnchor::Middle;
  ZoVariable Operand;
};

// What a store writes to: the command being built (null for a tag that builds none) and the script's manager.
struct ZoTagTarget {
  ZoCommand* Command;
  ZoCommandManager& Manager;
};

struct ZoTagAttribute {
  std::string_view Name;
  ZoAttrType Type = ZoAttrType::Text;
  ZoAttrRead Read = ZoAttrRead::Always;
  ZoAttrValue Default;  // the value of an absent attribute, and what a text that does not parse falls back to
  std::vector<std::pair<std::string_view, int>> Words;  // Keyword: its words and their values
  bool PresenceCounts = false;  // the store looks at Present, so an empty value is not the same as none
  std::function<void(ZoTagTarget&, const ZoAttrValue&)> Store;

  // The default written as script text, which reads as an absent attribute; nullopt when none does (read
  // only when present, presence counts, or a keyword default that has no word).
  std::optional<std::string> DefaultText() const;
  // "int", "vector3", ...
  const char* TypeName() const;
};

struct ZoScriptTag {
  static constexpr size_t MAX_ATTRIBUTES = 16;

  std::string_view Name;
  std::unique_ptr<ZoCommand> (*Make)() = nullptr;  // null: builds no command (the root tag's switches)
  std::vector<ZoTagAttribute> Attributes;          // in reading order
  std::vector<const ZoScriptTag*> Parts;           // read as these tags in turn, one command each (useAndShow)

  // Position of the attribute in Attributes; -1 when the tag has none of that name (names are case-sensitive).
  int IndexOf(std::string_view attribute) const;
  // The same for a NUL-terminated name, read no further than its end.
  int IndexOf(const char* attribute) const;
};

class ZoScriptTags {
 public:
  // Every tag, in table order.
  static const std::vector<ZoScriptTag>& All();
  // The tag of an element name (case-sensitive); null for an unknown tag.
  static const ZoScriptTag* Find(std::string_view name);
  // The same for a NUL-terminated name, read no further than its end.
  static const ZoScriptTag* Find(const char* name);
};
