#include "script/ZoScriptReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/commands/ZoCommandBeginDrag.h"
#include "script/commands/ZoCommandBeginIf.h"
#include "script/commands/ZoCommandBeginIfVar.h"
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/commands/ZoCommandBeginMoveTr.h"
#include "script/commands/ZoCommandBeginMoveTr2.h"
#include "script/commands/ZoCommandBeginSound.h"
#include "script/commands/ZoCommandBeginTimer.h"
#include "script/commands/ZoCommandCallFrame.h"
#include "script/commands/ZoCommandDrawRect.h"
#include "script/commands/ZoCommandDrawText.h"
#include "script/commands/ZoCommandEndDrag.h"
#include "script/commands/ZoCommandEndIf.h"
#include "script/commands/ZoCommandEndMove.h"
#include "script/commands/ZoCommandEndSound.h"
#include "script/commands/ZoCommandFadeScreen.h"
#include "script/commands/ZoCommandFrame.h"
#include "script/commands/ZoCommandFunction.h"
#include "script/commands/ZoCommandHalt.h"
#include "script/commands/ZoCommandHide.h"
#include "script/commands/ZoCommandHideSubtitle.h"
#include "script/commands/ZoCommandReturn.h"
#include "script/commands/ZoCommandSetPos.h"
#include "script/commands/ZoCommandShow.h"
#include "script/commands/ZoCommandShowSubtitle.h"
#include "script/commands/ZoCommandUnuse.h"
#include "script/commands/ZoCommandUse.h"
#include "script/commands/ZoCommandUseEmpty.h"
#include "script/commands/ZoCommandVar.h"
#include "script/commands/ZoCommandWait.h"

namespace {
constexpr float UNSET_FLOAT = -3.40282347e+38f;  // "absent" value of unset float attributes

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with "," group separators (after a first digit), an optional "." and fraction; the digits and the
// point are appended to `out`. False when there is no digit at all.
bool ScanMantissa(std::string_view& s, std::string& out) {
  bool any = false;
  while (!s.empty() && (IsDigit(s.front()) || (s.front() == ',' && any))) {
    if (s.front() != ',') {
      out += s.front();
      any = true;
    }
    s.remove_prefix(1);
  }
  if (!s.empty() && s.front() == '.') {
    out += '.';
    s.remove_prefix(1);
    while (!s.empty() && IsDigit(s.front())) {
      out += s.front();
      any = true;
      s.remove_prefix(1);
    }
  }
  return any;
}

bool ToFloat(const std::string& cleaned, float& out) {
  const char* b = cleaned.data();
  const char* e = b + cleaned.size();
  auto r = std::from_chars(b, e, out);
  if (r.ec == std::errc() && r.ptr == e) return true;
  if (r.ec != std::errc::result_out_of_range) return false;
  double d = 0;
  auto rd = std::from_chars(b, e, d);
  if (rd.ptr != e) return false;
  out = static_cast<float>(d);  // beyond the float range: infinity or zero
  return true;
}

// The float attribute rule: white space, a leading sign, group separators, a decimal point, an exponent.
bool ParseFloatStrict(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  std::string cleaned;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    if (s.front() == '-') cleaned += '-';
    s.remove_prefix(1);
  }
  if (!ScanMantissa(s, cleaned)) return false;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    cleaned += 'e';
    s.remove_prefix(1);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
      cleaned += s.front();
      s.remove_prefix(1);
    }
    if (s.empty() || !IsDigit(s.front())) return false;
    while (!s.empty() && IsDigit(s.front())) {
      cleaned += s.front();
      s.remove_prefix(1);
    }
  }
  if (!s.empty()) return false;
  return ToFloat(cleaned, out);
}

// A vector part in the invariant format: white space, a leading or a trailing sign, group separators and
// a decimal point; no exponent.
bool ParseNumberPart(std::string_view text, float& out) {
  std::string_view s = Trim(text);
  bool negative = false, signed_ = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    signed_ = true;
    s.remove_prefix(1);
    s = Trim(s);
  }
  std::string cleaned;
  if (!ScanMantissa(s, cleaned)) return false;
  s = Trim(s);
  if (!signed_ && !s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
    s = Trim(s);
  }
  if (!s.empty()) return false;
  if (!ToFloat(cleaned, out)) return false;
  if (negative) out = -out;
  return true;
}

// Splits at "," into at most `max` parts; the last part keeps any further commas.
std::vector<std::string_view> Split(std::string_view s, size_t max) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < max) {
    size_t c = s.find(',');
    if (c == std::string_view::npos) break;
    parts.push_back(s.substr(0, c));
    s.remove_prefix(c + 1);
  }
  parts.push_back(s);
  return parts;
}

// Parts of a vector: a bad part gives 0; `parsed` counts the parts that read.
void ParseParts(std::string_view text, size_t max, float* out, size_t n, bool* fellBack) {
  auto parts = Split(text, max);
  for (size_t i = 0; i < parts.size() && i < n; ++i) {
    float v = 0;
    if (!ParseNumberPart(parts[i], v)) {
      v = 0;
      if (fellBack) *fellBack = true;
    }
    out[i] = v;
  }
}

struct ButtonEntry {
  const char* name;
  int value;
};
constexpr ButtonEntry BUTTONS[] = {
    {"NONE", 0},         {"UP", 1},          {"DOWN", 2},        {"LEFT", 4},          {"RIGHT", 8},
    {"POSITIVE", 256},   {"NEGATIVE", 512},  {"X", 1024},        {"Y", 2048},          {"L", 4096},
    {"R", 8192},         {"ZL", 16384},      {"ZR", 32768},      {"PLUS", 16777216},   {"MINUS", 33554432},
    {"ANY_BUTTON", 1073741824},
};

bool ParseIntStrict(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
    if (v > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

// ---- value parsers ----

bool ZoScriptReader::ParseBool(std::string_view text, bool def, bool* fellBack) {
  if (text.empty()) return def;
  std::string_view s = Trim(text);
  if (EqualsNoCase(s, "true")) return true;
  if (EqualsNoCase(s, "false")) return false;
  if (fellBack) *fellBack = true;
  return def;
}

int ZoScriptReader::ParseInt(std::string_view text, int def, bool* fellBack) {
  if (text.empty()) return def;
  int v = 0;
  if (ParseIntStrict(text, v)) return v;
  if (fellBack) *fellBack = true;
  return def;
}

float ZoScriptReader::ParseFloat(std::string_view text, float def, bool* fellBack) {
  if (text.empty()) return def;
  float v = 0;
  if (ParseFloatStrict(text, v)) return v;
  if (fellBack) *fellBack = true;
  return def;
}

eng::Vec3 ZoScriptReader::ParseVector3(std::string_view text, bool* fellBack) {
  eng::Vec3 v;
  if (!text.empty()) ParseParts(text, 3, &v.x, 3, fellBack);
  return v;
}

eng::Vec2 ZoScriptReader::ParseVector2(std::string_view text, bool* fellBack) {
  eng::Vec3 v = ParseVector3(text, fellBack);
  return {v.x, v.y};
}

eng::Color ZoScriptReader::ParseColor(std::string_view text, bool* fellBack) {
  eng::Color c{1, 1, 1, 1};
  if (!text.empty()) ParseParts(text, 4, &c.r, 4, fellBack);
  return c;
}

eng::Rect ZoScriptReader::ParseRect(std::string_view text, bool* fellBack) {
  if (text.empty()) return {};
  if (Split(text, 4).size() != 4) {
    if (fellBack) *fellBack = true;
    return {};
  }
  float p[4] = {0, 0, 0, 0};
  ParseParts(text, 4, p, 4, fellBack);
  return {p[0], p[1], p[2] - p[0], p[3] - p[1]};
}

eng::Rect ZoScriptReader::ParseCenterRect(std::string_view text, bool* fellBack) {
  if (text.empty()) return {};
  if (Split(text, 4).size() != 4) {
    if (fellBack) *fellBack = true;
    return {};
  }
  float p[4] = {0, 0, 0, 0};
  ParseParts(text, 4, p, 4, fellBack);
  return {p[0] - p[2] / 2, p[1] - p[3] / 2, p[2], p[3]};
}

SpriteAnchor ZoScriptReader::ParseAnchor(std::string_view text, bool* fellBack) {
  if (text == "min") return SpriteAnchor::Minimum;
  if (text == "max") return SpriteAnchor::Maximum;
  if (!text.empty() && fellBack) *fellBack = true;
  return SpriteAnchor::Middle;
}

ZoVariable ZoScriptReader::ParseVar(std::string_view text, float def, bool* fellBack) {
  if (text.empty()) return ZoVariable(def);
  float v = 0;
  if (ParseFloatStrict(text, v)) return ZoVariable(v);
  if (text.front() == '$') return ZoVariable(std::string(text.substr(1)));
  if (fellBack) *fellBack = true;
  return ZoVariable(def);
}

bool ZoScriptReader::ParseButton(std::string_view text, int& out) {
  std::string_view s = Trim(text);
  if (s.empty()) return false;
  int v = 0;
  if (ParseIntStrict(s, v)) {
    out = v;
    return true;
  }
  int bits = 0;
  for (std::string_view part : Split(s, std::string_view::npos)) {
    part = Trim(part);
    int pv = 0;
    bool found = false;
    for (const auto& b : BUTTONS)
      if (part == b.name) {
        pv = b.value;
        found = true;
        break;
      }
    if (!found && !ParseIntStrict(part, pv)) return false;
    bits |= pv;
  }
  out = bits;
  return true;
}

std::string ZoScriptReader::ButtonName(int value) {
  for (const auto& b : BUTTONS)
    if (b.value == value) return b.name;
  return std::to_string(value);
}

bool ZoScriptReader::TryParseVec3(eng::Vec3& out, std::string_view text) {
  out = {};
  if (text.empty()) return false;
  auto parts = Split(text, 3);
  if (parts.size() < 2) return false;
  float v[3] = {0, 0, 0};
  for (size_t i = 0; i < parts.size(); ++i)
    if (!ParseNumberPart(parts[i], v[i])) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool ZoScriptReader::TryParseRect(eng::Rect& out, std::string_view text) {
  out = {};
  if (text.empty()) return false;
  auto parts = Split(text, 4);
  if (parts.size() != 4) return false;
  float v[4];
  for (size_t i = 0; i < 4; ++i)
    if (!ParseNumberPart(parts[i], v[i])) return false;
  out = {v[0], v[1], v[2] - v[0], v[3] - v[1]};
  return true;
}

// ---- the tag table ----

struct ZoScriptReader::TagInfo {
  const char* name;
  void (ZoScriptReader::*handler)();
  std::vector<std::string> attributes;
};

const std::vector<ZoScriptReader::TagInfo>& ZoScriptReader::Tags() {
  using R = ZoScriptReader;
  static const std::vector<TagInfo> tags = {
      {"zoscript", &R::OnZoScript, {"notrim", "yuragi"}},
      {"use", &R::OnTagUse, {"id", "res", "parent"}},
      {"useAndShow", &R::OnTagUseAndShow, {"id", "res", "parent", "pos"}},
      {"useEmpty", &R::OnTagUseEmpty, {"id", "parent"}},
      {"unuse", &R::OnTagUnuse, {"id"}},
      {"show", &R::OnTagShow, {"id", "pos"}},
      {"hide", &R::OnTagHide, {"id"}},
      {"setPos", &R::OnTagSetPos, {"id", "pos"}},
      {"drawRect", &R::OnTagDrawRect, {"id", "pos", "size", "color", "anchorx", "anchory"}},
      {"drawText", &R::OnTagDrawText,
       {"id", "parent", "pos", "size", "color", "text", "textId", "font", "vertical", "anchorx", "anchory",
        "useLocalizeHorizontal", "fillTextWidth"}},
      {"beginMove", &R::OnTagBeginMove, {"id", "to", "pos", "ignorez", "duration"}},
      {"beginMoveEx", &R::OnTagBeginMoveEx, {"id", "pos", "posAdd", "rot", "scale", "color", "ignorez", "duration"}},
      {"beginMoveTr", &R::OnTagBeginMoveTr, {"id", "startVal", "deltaVal", "ignorez", "duration"}},
      {"beginMoveTr2", &R::OnTagBeginMoveTr2, {"id", "startPos", "endPos", "force"}},
      {"endMove", &R::OnTagEndMove, {"id"}},
      {"beginAnim", &R::OnTagBeginAnim, {"id", "anim", "frame"}},
      {"beginTimer", &R::OnTagBeginTimer, {"id", "duration"}},
      {"function", &R::OnTagFunction, {"id", "func", "value"}},
      {"frame", &R::OnTagFrame, {"count"}},
      {"wait", &R::OnTagWait, {"count"}},
      {"call", &R::OnTagCall, {"count"}},
      {"return", &R::OnTagReturn, {"count"}},
      {"halt", &R::OnTagHalt, {"result", "continueSound"}},
      {"var", &R::OnTagVar, {"name", "value", "op"}},
      {"beginIf", &R::OnTagBeginIf,
       {"id", "goto", "target", "trigger", "name", "range", "crange", "direction", "player", "autoEnd", "priority",
        "interval", "button"}},
      {"beginIfVar", &R::OnTagBeginIfVar, {"id", "goto", "call", "priority", "lhs", "rhs", "op"}},
      {"endIf", &R::OnTagEndIf, {"id", "priority"}},
      {"beginSound", &R::OnTagBeginSound, {"track", "name", "loop", "volume", "pitch", "fade"}},
      {"endSound", &R::OnTagEndSound, {"track", "fade"}},
      {"fadeScreen", &R::OnTagFadeScreen, {"kind", "duration"}},
      {"beginDrag", &R::OnTagBeginDrag,
       {"id", "range", "audioclip", "rewind", "factor", "grab", "grabRange", "player", "moveScale"}},
      {"endDrag", &R::OnTagEndDrag, {"id"}},
      {"showSubtitle", &R::OnTagShowSubtitle, {"textId", "immediate", "fade"}},
      {"hideSubtitle", &R::OnTagHideSubtitle, {"immediate", "fade"}},
  };
  return tags;
}

const std::vector<std::string>* ZoScriptReader::KnownAttributes(std::string_view tag) {
  for (const auto& t : Tags())
    if (tag == t.name) return &t.attributes;
  return nullptr;
}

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
  mLineStarts.clear();
  mLineStarts.push_back(0);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') mLineStarts.push_back(i + 1);
  ReadCore(text);
  return mReadError.empty();
}

int ZoScriptReader::LineOf(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  auto it = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), static_cast<size_t>(offset));
  return static_cast<int>(it - mLineStarts.begin());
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

void ZoScriptReader::Add(std::unique_ptr<ZoCommand> command) {
  mCommandLines.push_back(mLine);
  mCommandMgr->AddCommand(std::move(command));
}

void ZoScriptReader::ReadCore(const std::string& text) {
  mCommandMgr = std::make_shared<ZoCommandManager>();
  mCommandMgr->BeginCommand();
  mCommandLines.clear();
  mStop = false;
  mXmlReader = std::make_unique<pugi::xml_document>();
  // The tree holds what was read before a syntax error; those elements still count.
  pugi::xml_parse_result parsed = mXmlReader->load_buffer(text.data(), text.size(), pugi::parse_default);

  for (pugi::xml_node n = mXmlReader->first_child(); n && !mStop;) {
    if (n.type() == pugi::node_element) {
      mElement = n;
      mLine = LineOf(n.offset_debug());
      const TagInfo* tag = nullptr;
      for (const auto& t : Tags())
        if (std::string_view(n.name()) == t.name) {
          tag = &t;
          break;
        }
      if (!tag) {
        eng::Log::Info(std::string("unknown tag : ") + n.name());
        Note(std::string("unknown tag '") + n.name() + "'");
      } else {
        if (mDiagnostics)
          for (pugi::xml_attribute a : n.attributes())
            if (std::find(tag->attributes.begin(), tag->attributes.end(), a.name()) == tag->attributes.end())
              Note(std::string("unknown attribute '") + a.name() + "' of '" + tag->name + "'");
        (this->*tag->handler)();
      }
    }
    if (n.first_child()) {
      n = n.first_child();
    } else {
      while (n && !n.next_sibling()) n = n.parent();
      if (n) n = n.next_sibling();
    }
  }
  mElement = pugi::xml_node();
  if (mStop) return;
  if (!parsed) {
    Fail(std::string("malformed XML: ") + parsed.description(), LineOf(parsed.offset));
    return;
  }
  mCommandMgr->EndCommand();
}

// ---- attribute access ----

bool ZoScriptReader::HasAttr(const char* name) const { return !mElement.attribute(name).empty(); }

std::optional<std::string> ZoScriptReader::GetAttrAsString(const char* name) const {
  pugi::xml_attribute a = mElement.attribute(name);
  if (a.empty()) return std::nullopt;
  return std::string(a.value());
}

std::string ZoScriptReader::GetAttrText(const char* name) const { return mElement.attribute(name).value(); }

void ZoScriptReader::Checked(const char* name, bool fellBack) {
  if (fellBack) Note(std::string("value '") + GetAttrText(name) + "' of '" + name + "' fell back to the default");
}

bool ZoScriptReader::GetAttrAsBoolean(const char* name, bool def) {
  bool fb = false;
  bool v = ParseBool(GetAttrText(name), def, &fb);
  Checked(name, fb);
  return v;
}

int ZoScriptReader::GetAttrAsInt(const char* name, int def) {
  bool fb = false;
  int v = ParseInt(GetAttrText(name), def, &fb);
  Checked(name, fb);
  return v;
}

float ZoScriptReader::GetAttrAsFloat(const char* name, float def) {
  bool fb = false;
  float v = ParseFloat(GetAttrText(name), def, &fb);
  Checked(name, fb);
  return v;
}

eng::Vec3 ZoScriptReader::GetAttrAsVector3(const char* name) {
  bool fb = false;
  eng::Vec3 v = ParseVector3(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

eng::Vec2 ZoScriptReader::GetAttrAsVector2(const char* name) {
  bool fb = false;
  eng::Vec2 v = ParseVector2(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

eng::Color ZoScriptReader::GetAttrAsColor(const char* name) {
  bool fb = false;
  eng::Color v = ParseColor(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

eng::Rect ZoScriptReader::GetAttrAsRect(const char* name) {
  bool fb = false;
  eng::Rect v = ParseRect(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

eng::Rect ZoScriptReader::GetAttrAsCenterRect(const char* name) {
  bool fb = false;
  eng::Rect v = ParseCenterRect(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

SpriteAnchor ZoScriptReader::GetAttrAsAnchor(const char* name) {
  bool fb = false;
  SpriteAnchor v = ParseAnchor(GetAttrText(name), &fb);
  Checked(name, fb);
  return v;
}

ZoVariable ZoScriptReader::GetAttrAsVar(const char* name, float def) {
  bool fb = false;
  ZoVariable v = ParseVar(GetAttrText(name), def, &fb);
  Checked(name, fb);
  return v;
}

template <class E>
E ZoScriptReader::GetAttrAsKeyword(const char* name, E def, std::initializer_list<std::pair<const char*, E>> words) {
  auto attr = GetAttrAsString(name);
  if (!attr) return def;
  for (const auto& [word, value] : words)
    if (*attr == word) return value;
  Note(std::string("unknown word '") + *attr + "' of '" + name + "'");
  return def;
}

// ---- handlers ----

void ZoScriptReader::OnZoScript() {
  mCommandMgr->SetUseTrimWindow(!GetAttrAsBoolean("notrim", false));
  mCommandMgr->SetUseYuragi(GetAttrAsBoolean("yuragi", true));
}

void ZoScriptReader::OnTagUse() {
  auto c = std::make_unique<ZoCommandUse>();
  c->Id = GetAttrText("id");
  c->ResName = GetAttrAsString("res");
  c->Parent = GetAttrText("parent");
  Add(std::move(c));
}

void ZoScriptReader::OnTagUseAndShow() {
  OnTagUse();
  OnTagShow();
}

void ZoScriptReader::OnTagUseEmpty() {
  auto c = std::make_unique<ZoCommandUseEmpty>();
  c->Id = GetAttrText("id");
  c->Parent = GetAttrText("parent");
  Add(std::move(c));
}

void ZoScriptReader::OnTagUnuse() {
  auto c = std::make_unique<ZoCommandUnuse>();
  c->Id = GetAttrText("id");
  Add(std::move(c));
}

void ZoScriptReader::OnTagShow() {
  auto c = std::make_unique<ZoCommandShow>();
  c->Id = GetAttrText("id");
  c->UsePosition = HasAttr("pos");
  c->Position = GetAttrAsVector3("pos");
  Add(std::move(c));
}

void ZoScriptReader::OnTagHide() {
  auto c = std::make_unique<ZoCommandHide>();
  c->Id = GetAttrText("id");
  Add(std::move(c));
}

void ZoScriptReader::OnTagSetPos() {
  auto c = std::make_unique<ZoCommandSetPos>();
  c->Id = GetAttrText("id");
  c->Position = GetAttrAsVector3("pos");
  Add(std::move(c));
}

void ZoScriptReader::OnTagDrawRect() {
  auto c = std::make_unique<ZoCommandDrawRect>();
  c->Id = GetAttrText("id");
  c->Position = GetAttrAsVector3("pos");
  c->Size = GetAttrAsVector2("size");
  c->Color = GetAttrAsColor("color");
  c->AnchorX = GetAttrAsAnchor("anchorx");
  c->AnchorY = GetAttrAsAnchor("anchory");
  Add(std::move(c));
}

void ZoScriptReader::OnTagDrawText() {
  auto c = std::make_unique<ZoCommandDrawText>();
  c->Id = GetAttrText("id");
  c->Parent = GetAttrText("parent");
  c->Position = GetAttrAsVector3("pos");
  c->Size = GetAttrAsInt("size", 12);
  // Absent: black; present: the colour rule, so an empty value is white.
  c->Color = HasAttr("color") ? GetAttrAsColor("color") : eng::Color{0, 0, 0, 1};
  c->Text = GetAttrText("text");
  c->TextId = GetAttrAsInt("textId", 0);
  c->Font = GetAttrAsInt("font", 0);
  c->Vertical = GetAttrAsBoolean("vertical", false);
  c->AnchorX = GetAttrAsAnchor("anchorx");
  c->AnchorY = GetAttrAsAnchor("anchory");
  c->UseLocalizeHorizontal = GetAttrAsBoolean("useLocalizeHorizontal", false);
  c->FillTextWidth = GetAttrAsFloat("fillTextWidth", UNSET_FLOAT);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginMove() {
  auto c = std::make_unique<ZoCommandBeginMoveEx>();
  c->Id = GetAttrText("id");
  if (HasAttr("to")) {
    c->Position = GetAttrAsVector3("to");
    c->Attr |= ZoCommandBeginMoveEx::UsePosition;
  } else if (HasAttr("pos")) {
    c->Position = GetAttrAsVector3("pos");
    c->Attr |= ZoCommandBeginMoveEx::UsePosition;
  }
  c->IgnoreZ = GetAttrAsBoolean("ignorez", true);
  c->Duration = GetAttrAsInt("duration", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginMoveEx() {
  auto c = std::make_unique<ZoCommandBeginMoveEx>();
  c->Id = GetAttrText("id");
  if (HasAttr("pos")) {
    c->Position = GetAttrAsVector3("pos");
    c->Attr |= ZoCommandBeginMoveEx::UsePosition;
  } else if (HasAttr("posAdd")) {
    c->Position = GetAttrAsVector3("posAdd");
    c->Attr |= ZoCommandBeginMoveEx::UsePositionAdd;
  }
  if (HasAttr("rot")) {
    c->Rotation = GetAttrAsVector3("rot");
    c->Attr |= ZoCommandBeginMoveEx::UseRotation;
  }
  if (HasAttr("scale")) {
    c->Scale = GetAttrAsVector3("scale");
    c->Attr |= ZoCommandBeginMoveEx::UseScale;
  }
  if (HasAttr("color")) {
    c->Color = GetAttrAsColor("color");
    c->Attr |= ZoCommandBeginMoveEx::UseColor;
  }
  c->IgnoreZ = GetAttrAsBoolean("ignorez", true);
  c->Duration = GetAttrAsInt("duration", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginMoveTr() {
  auto c = std::make_unique<ZoCommandBeginMoveTr>();
  c->Id = GetAttrText("id");
  const eng::Vec3 start = GetAttrAsVector3("startVal");
  const eng::Vec3 delta = GetAttrAsVector3("deltaVal");
  c->StartX = start.x;
  c->StartY = start.y;
  c->StartZ = start.z;
  c->DeltaX = delta.x;
  c->DeltaY = delta.y;
  c->DeltaZ = delta.z;
  c->IgnoreZ = GetAttrAsBoolean("ignorez", true);
  c->Duration = GetAttrAsInt("duration", 60);
  c->UniVelocity = !HasAttr("startVal");
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginMoveTr2() {
  auto c = std::make_unique<ZoCommandBeginMoveTr2>();
  c->Id = GetAttrText("id");
  const eng::Vec3 start = GetAttrAsVector3("startPos");
  const eng::Vec2 end = GetAttrAsVector2("endPos");
  const eng::Vec2 force = GetAttrAsVector2("force");
  c->StartX = start.x;
  c->StartY = start.y;
  c->StartZ = start.z;
  c->EndX = end.x;
  c->EndY = end.y;
  c->ConditionX = end.y == 0;
  c->ForceX = force.x;
  c->ForceY = force.y;
  Add(std::move(c));
}

void ZoScriptReader::OnTagEndMove() {
  auto c = std::make_unique<ZoCommandEndMove>();
  c->Id = GetAttrText("id");
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginAnim() {
  auto c = std::make_unique<ZoCommandBeginAnim>();
  c->Id = GetAttrText("id");
  c->AnimIndex = GetAttrAsVar("anim", -1);
  c->FrameIndex = GetAttrAsVar("frame", -1);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginTimer() {
  auto c = std::make_unique<ZoCommandBeginTimer>();
  c->Id = GetAttrText("id");
  c->Duration = GetAttrAsInt("duration", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagFunction() {
  auto c = std::make_unique<ZoCommandFunction>();
  c->Id = GetAttrText("id");
  c->FuncName = GetAttrText("func");
  c->Value = GetAttrAsString("value");
  Add(std::move(c));
}

void ZoScriptReader::OnTagFrame() {
  auto c = std::make_unique<ZoCommandFrame>();
  c->Count = GetAttrAsInt("count", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagWait() {
  auto c = std::make_unique<ZoCommandWait>();
  c->Count = GetAttrAsInt("count", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagCall() {
  auto c = std::make_unique<ZoCommandCallFrame>();
  c->Frame = GetAttrAsInt("count", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagReturn() {
  auto c = std::make_unique<ZoCommandReturn>();
  c->Count = GetAttrAsInt("count", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagHalt() {
  auto c = std::make_unique<ZoCommandHalt>();
  c->Result = GetAttrAsInt("result", -1);
  c->ContinueSound = GetAttrAsBoolean("continueSound", false);
  Add(std::move(c));
}

void ZoScriptReader::OnTagVar() {
  using Op = ZoCommandVar::OperatorType;
  auto c = std::make_unique<ZoCommandVar>();
  c->Name = GetAttrText("name");
  c->Value = GetAttrAsFloat("value", 0);
  c->Operator = GetAttrAsKeyword<Op>("op", Op::Set, {{"set", Op::Set}, {"inc", Op::Inc}, {"dec", Op::Dec}});
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginIf() {
  using T = ZoCommandBeginIf::TargetType;
  using G = ZoCommandBeginIf::TriggerType;
  auto c = std::make_unique<ZoCommandBeginIf>();
  c->Id = GetAttrText("id");
  c->Frame = GetAttrAsInt("goto", 0);
  c->Target = GetAttrAsKeyword<T>("target", T::Object,
                                  {{"object", T::Object},
                                   {"touch", T::Touch},
                                   {"touchaction", T::TouchAction},
                                   {"swipe", T::Swipe},
                                   {"animend", T::AnimEnd},
                                   {"always", T::Always}});
  c->Trigger = GetAttrAsKeyword<G>("trigger", G::None, {{"down", G::Down}, {"up", G::Up}, {"button", G::Button}});
  c->TargetName = GetAttrText("name");
  if (HasAttr("range")) c->Range = GetAttrAsRect("range");
  else if (HasAttr("crange")) c->Range = GetAttrAsCenterRect("crange");
  c->Direction = GetAttrAsVector3("direction");
  c->Player = GetAttrAsInt("player", 1);
  c->AutoEnd = GetAttrAsBoolean("autoEnd", true);
  c->Priority = GetAttrAsInt("priority", 0);
  c->Interval = GetAttrAsInt("interval", 0);
  const std::string button = GetAttrText("button");
  if (button.empty()) {
    c->TargetButton = ZoPadManager::PadButton::ANY_BUTTON;
  } else {
    int bits = 0;
    if (!ParseButton(button, bits)) {
      Fail("unknown button '" + button + "'", mLine);
      return;
    }
    c->TargetButton = static_cast<ZoPadManager::PadButton>(bits);
    eng::Log::Info("Button :" + ButtonName(bits));
  }
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginIfVar() {
  using Op = ZoCommandBeginIfVar::OperatorType;
  auto c = std::make_unique<ZoCommandBeginIfVar>();
  c->Id = GetAttrText("id");
  c->Frame = GetAttrAsInt("goto", 0);
  c->SubFrame = GetAttrAsInt("call", 0);
  c->Priority = GetAttrAsInt("priority", 0);
  c->Lhs = GetAttrAsVar("lhs", 0);
  c->Rhs = GetAttrAsVar("rhs", 0);
  c->Operator = GetAttrAsKeyword<Op>(
      "op", Op::Equal,
      {{"eq", Op::Equal}, {"neq", Op::NotEqual}, {"gt", Op::Greater}, {"gte", Op::GreaterEqual}});
  Add(std::move(c));
}

void ZoScriptReader::OnTagEndIf() {
  auto c = std::make_unique<ZoCommandEndIf>();
  c->Id = GetAttrText("id");
  c->Priority = GetAttrAsInt("priority", -1);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginSound() {
  auto c = std::make_unique<ZoCommandBeginSound>();
  c->Track = GetAttrAsInt("track", 0);
  c->SoundName = GetAttrText("name");
  c->Looping = GetAttrAsBoolean("loop", false);
  c->Volume = GetAttrAsFloat("volume", 1);
  c->Pitch = GetAttrAsFloat("pitch", 1);
  c->FadeTime = GetAttrAsFloat("fade", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagEndSound() {
  auto c = std::make_unique<ZoCommandEndSound>();
  c->Track = GetAttrAsInt("track", -1);
  c->FadeTime = GetAttrAsFloat("fade", 1);
  Add(std::move(c));
}

void ZoScriptReader::OnTagFadeScreen() {
  using K = ZoCommandFadeScreen::FadeKind;
  auto c = std::make_unique<ZoCommandFadeScreen>();
  c->Kind = GetAttrAsKeyword<K>("kind", K::FadeIn,
                                {{"fadein", K::FadeIn}, {"fadeout", K::FadeOut}, {"fadeend", K::FadeEnd}});
  c->Duration = GetAttrAsInt("duration", 0);
  Add(std::move(c));
}

void ZoScriptReader::OnTagBeginDrag() {
  auto c = std::make_unique<ZoCommandBeginDrag>();
  c->Id = GetAttrText("id");
  c->UseRange = HasAttr("range");
  c->Range = GetAttrAsRect("range");
  c->UseAudioClip = HasAttr("audioclip");
  c->AudioClipName = GetAttrText("audioclip");
  c->Rewind = GetAttrAsBoolean("rewind", false);
  c->Factor = GetAttrAsFloat("factor", 1);
  c->Grab = GetAttrAsBoolean("grab", false);
  c->GrabRange = GetAttrAsRect("grabRange");
  c->Player = GetAttrAsInt("player", 1);
  c->MoveScale = GetAttrAsFloat("moveScale", 1);
  Add(std::move(c));
}

void ZoScriptReader::OnTagEndDrag() {
  auto c = std::make_unique<ZoCommandEndDrag>();
  c->Id = GetAttrText("id");
  Add(std::move(c));
}

void ZoScriptReader::OnTagShowSubtitle() {
  auto c = std::make_unique<ZoCommandShowSubtitle>();
  c->TextId = GetAttrAsInt("textId", -1);
  c->Immediate = GetAttrAsBoolean("immediate", false);
  c->FadeTime = GetAttrAsFloat("fade", UNSET_FLOAT);
  Add(std::move(c));
}

void ZoScriptReader::OnTagHideSubtitle() {
  auto c = std::make_unique<ZoCommandHideSubtitle>();
  c->Immediate = GetAttrAsBoolean("immediate", false);
  c->FadeTime = GetAttrAsFloat("fade", UNSET_FLOAT);
  Add(std::move(c));
}
