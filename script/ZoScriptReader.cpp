/*
 * Turns XML script text into a ZoCommandManager filled in document order. ReadCore walks the tree,
 * ReadElement finds the tag for an element, and ReadTag makes the command and stores each value
 * that ReadValue leaves in mValue. Unknown tags and words only leave a remark and reading goes on,
 * while Fail ends the walk through mStop. EndCommand runs only after a complete read, so a failed
 * one leaves a manager with the commands read so far but an empty frame map.
 */
#include "script/ZoScriptReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "script/ZoScriptValue.h"
#include "script/commands/ZoCommand.h"

namespace {

// The '\n' in a text, eight bytes at a time.
int CountNewlines(std::string_view s) {
  constexpr uint64_t ONES = 0x0101010101010101ull, HIGHS = 0x8080808080808080ull;
  int n = 0;
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    w ^= ONES * '\n';                                              // a newline byte becomes 0
    // Adding 0x7F to the low seven bits sets the high bit unless they are all 0, and cannot carry
    // into the next byte (0x7F + 0x7F = 0xFE). So 0x00 becomes 0x7F and is marked, 0x01 becomes
    // 0x80 and is not.
    const uint64_t zero = ~(((w & ~HIGHS) + ~HIGHS) | w) & HIGHS;  // the high bit of each zero byte, exactly
    n += static_cast<int>(((zero >> 7) * ONES) >> 56);             // one bit a byte: their sum, in the top byte
  }
  for (; i < s.size(); ++i) n += s[i] == '\n';
  return n;
}

}  // namespace

// ---- reading ----

bool ZoScriptReader::ReadFromResName(const std::string& path) {
  auto asset = eng::Resources::LoadText(path);
  if (!asset) {
    eng::Log::Error("script file not found.");
    mReadError = "script file not found: " + path;
    return false;
  }
  return ReadFromText(asset->text, path);
}

bool ZoScriptReader::ReadFromText(const std::string& text, const std::string& sourceName) {
  mSource = sourceName;
  mReadError.clear();
  // LineOf counts in this text, so it works only during the read; the text is let go before
  // returning.
  mText = text;
  mLineFrom = 0;
  mLineAt = 1;
  ReadCore(text);
  mText = {};
  return mReadError.empty();
}

void ZoScriptReader::ReadCore(const std::string& text) {
  // Each read makes a new manager; whoever shares the previous one keeps it unchanged.
  mCommandMgr = std::make_shared<ZoCommandManager>();
  mCommandMgr->BeginCommand();
  mCommandLines.clear();
  mStop = false;
  if (!mXmlReader) mXmlReader = std::make_unique<pugi::xml_document>();
  // The tree holds what was read before a syntax error; those elements still count.
  pugi::xml_parse_result parsed = mXmlReader->load_buffer(text.data(), text.size(), pugi::parse_default);

  // Document order: children first, then the next sibling of the nearest node that has one.
  for (pugi::xml_node n = mXmlReader->first_child(); n && !mStop;) {
    if (n.type() == pugi::node_element) ReadElement(n);
    pugi::xml_node next = n.first_child();
    // If a holds b and c and is followed by d, the step from c climbs to a and finds d; climbing
    // past the document ends the walk.
    while (!next && n) {
      next = n.next_sibling();
      if (!next) n = n.parent();
    }
    n = next;
  }
  // Leaving first keeps the message of the earlier failure from being replaced by the syntax
  // error.
  if (mStop) return;
  if (!parsed) {
    Fail(std::string("malformed XML: ") + parsed.description(), LineOf(parsed.offset));
    return;
  }
  mCommandMgr->EndCommand();
}

void ZoScriptReader::ReadElement(pugi::xml_node element) {
  mLine = LineOf(element.offset_debug());
  const char* name = element.name();
  const ZoScriptTag* tag = ZoScriptTags::Find(name);
  if (!tag) {
    eng::Log::Info(std::string("unknown tag : ") + name);
    Note(std::string("unknown tag '") + name + "'");
    // Its children are still visited, since the walk in ReadCore does not depend on the outcome
    // here.
    return;
  }
  if (mDiagnostics)
    for (pugi::xml_attribute a : element.attributes())
      if (tag->IndexOf(a.name()) < 0)
        Note(std::string("unknown attribute '") + a.name() + "' of '" + std::string(tag->Name) + "'");
  if (tag->Parts.empty()) {
    ReadTag(*tag, element);
    return;
  }
  // Each part reads the same element, so one element can give several commands with the same line.
  for (const ZoScriptTag* part : tag->Parts) {
    ReadTag(*part, element);
    if (mStop) return;
  }
}

// Reads the tag's attributes in table order into one new command (or the manager's switches).
void ZoScriptReader::ReadTag(const ZoScriptTag& tag, pugi::xml_node element) {
  // The element's own attributes, each matched once to its place in the table; the first of a name counts.
  const char* texts[ZoScriptTag::MAX_ATTRIBUTES] = {};
  // texts is indexed by table position, so a tag may list at most MAX_ATTRIBUTES attributes.
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    const int i = tag.IndexOf(a.name());
    if (i >= 0 && !texts[i]) texts[i] = a.value();
  }
  std::unique_ptr<ZoCommand> command = tag.Make ? tag.Make() : nullptr;
  ZoTagTarget target{command.get(), *mCommandMgr};
  bool previousRead = false;
  for (size_t i = 0; i < tag.Attributes.size(); ++i) {
    const ZoTagAttribute& attribute = tag.Attributes[i];
    const bool present = texts[i] != nullptr;
    bool read = true;
    if (attribute.Read == ZoAttrRead::IfPresent) read = present;
    else if (attribute.Read == ZoAttrRead::OrElse) read = present && !previousRead;
    // Only the attribute directly before counts for OrElse. If A is read, a present B marked
    // OrElse is skipped, and a present C marked OrElse after it is read.
    previousRead = read;
    if (!read) continue;
    // On failure the unfinished command is destroyed with its unique_ptr and does not reach the
    // list.
    if (!ReadValue(attribute, present, present ? std::string_view(texts[i]) : std::string_view())) return;
    attribute.Store(target, mValue);
  }
  if (command) {
    // Both lists grow together, so entry i holds the line of command i.
    mCommandLines.push_back(mLine);
    mCommandMgr->AddCommand(std::move(command));
  }
}

bool ZoScriptReader::ReadValue(const ZoTagAttribute& attribute, bool present, std::string_view text) {
  using T = ZoAttrType;
  const ZoAttrValue& def = attribute.Default;
  // Only the member that fits the attribute's type is written; the others keep values from earlier
  // attributes, so Store must read the matching one.
  ZoAttrValue& v = mValue;
  v.Present = present;
  v.Text = text;
  if (!present) {
    switch (attribute.Type) {
      case T::Text:
      case T::OptionalText: break;
      case T::Bool: v.Bool = def.Bool; break;
      case T::Int:
      case T::Keyword:
      case T::Button: v.Int = def.Int; break;
      case T::Float: v.Float = def.Float; break;
      case T::Vector3:
      case T::Vector2: v.Vector = def.Vector; break;
      case T::Color: v.Color = def.Color; break;
      case T::Rect:
      case T::CenterRect: v.Rect = def.Rect; break;
      case T::Anchor: v.Anchor = def.Anchor; break;
      case T::Operand: v.Operand = def.Operand; break;
    }
    return true;
  }
  bool fellBack = false;
  switch (attribute.Type) {
    case T::Text:
    case T::OptionalText: break;
    case T::Bool: v.Bool = ZoScriptValue::ParseBool(text, def.Bool, &fellBack); break;
    case T::Int: v.Int = ZoScriptValue::ParseInt(text, def.Int, &fellBack); break;
    case T::Float: v.Float = ZoScriptValue::ParseFloat(text, def.Float, &fellBack); break;
    case T::Vector3: v.Vector = ZoScriptValue::ParseVector3(text, &fellBack); break;
    case T::Vector2: {
      const eng::Vec2 p = ZoScriptValue::ParseVector2(text, &fellBack);
      v.Vector = {p.x, p.y, 0};
      break;
    }
    case T::Color: v.Color = ZoScriptValue::ParseColor(text, &fellBack); break;
    case T::Rect: v.Rect = ZoScriptValue::ParseRect(text, &fellBack); break;
    case T::CenterRect: v.Rect = ZoScriptValue::ParseCenterRect(text, &fellBack); break;
    case T::Anchor: v.Anchor = ZoScriptValue::ParseAnchor(text, &fellBack); break;
    case T::Operand: v.Operand = ZoScriptValue::ParseVar(text, def.Operand.Value, &fellBack); break;
    case T::Keyword: {
      auto word = std::find_if(attribute.Words.begin(), attribute.Words.end(),
                               [text](const auto& w) { return w.first == text; });
      if (word != attribute.Words.end()) {
        v.Int = word->second;
      } else {
        v.Int = def.Int;
        Note("unknown word '" + std::string(text) + "' of '" + std::string(attribute.Name) + "'");
      }
      break;
    }
    case T::Button:
      // Empty text keeps the default, but an unknown button is the one value here that stops the
      // whole read.
      v.Int = def.Int;
      if (text.empty()) break;
      if (!ZoScriptValue::ParseButton(text, v.Int)) {
        Fail("unknown button '" + std::string(text) + "'", mLine);
        return false;
      }
      eng::Log::Info("Button :" + ZoScriptValue::ButtonName(v.Int));
      break;
  }
  if (fellBack)
    Note("value '" + std::string(text) + "' of '" + std::string(attribute.Name) + "' fell back to the default");
  return true;
}

// ---- lines and remarks ----

int ZoScriptReader::LineOf(ptrdiff_t offset) {
  if (offset < 0) return 0;
  const size_t to = std::min(static_cast<size_t>(offset), mText.size());
  if (to < mLineFrom) {
    mLineFrom = 0;
    mLineAt = 1;
  }
  mLineAt += CountNewlines(mText.substr(mLineFrom, to - mLineFrom));
  mLineFrom = to;
  return mLineAt;
}

bool ZoScriptReader::Fail(const std::string& what, int line) {
  mReadError = what + " (" + mSource + ":" + std::to_string(line) + ")";
  eng::Log::Error("script: " + mReadError);
  mStop = true;
  return false;
}

void ZoScriptReader::Note(const std::string& message) {
  if (mDiagnostics) mDiagnostics->push_back({mLine, message});
}
