/*
 * Turns a parsed script, and the table of script tags, into JSON. ZoDumpScript reads a text with a
 * fresh reader and hands the reader, the log lines and the diagnostics to ZoScriptDump, which
 * builds the document and calls ZoCommandFields for each command. The small helpers at the top fix
 * how floats, vectors, enums and optional values are written. ZoTagTable stands apart and needs no
 * script. The log is shared by the whole program, and ZoDumpScript clears it before reading.
 */
#include "tools/zoscript/ZoScriptDump.h"

#include <charconv>
#include <cstdlib>

#include "engine/Log.h"
#include "script/ZoScriptTags.h"
#include "script/ZoScriptValue.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/commands/ZoCommandBeginDrag.h"
#include "script/commands/ZoCommandBeginIf.h"
#include "script/commands/ZoCommandBeginIfVar.h"
#include "script/commands/ZoCommandBeginMove.h"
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
#include "script/commands/ZoCommandMoveFrame.h"
#include "script/commands/ZoCommandReturn.h"
#include "script/commands/ZoCommandSetPos.h"
#include "script/commands/ZoCommandShow.h"
#include "script/commands/ZoCommandShowSubtitle.h"
#include "script/commands/ZoCommandUnuse.h"
#include "script/commands/ZoCommandUse.h"
#include "script/commands/ZoCommandUseEmpty.h"
#include "script/commands/ZoCommandVar.h"
#include "script/commands/ZoCommandWait.h"

using nlohmann::json;

namespace {

// A float as the shortest decimal that reads back as it (0.1f prints 0.1, not 0.10000000149).
json F(float v) {
  // Without a precision, to_chars writes the shortest digits that identify the float, far fewer
  // than 64 characters, which leaves room for the terminator strtod needs. Widening the float
  // straight to double would keep its binary error and print it; going through text gives the
  // double nearest to the short decimal.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  *r.ptr = '\0';
  return std::strtod(buf, nullptr);
}
json V3(eng::Vec3 v) { return json::array({F(v.x), F(v.y), F(v.z)}); }
json V2(eng::Vec2 v) { return json::array({F(v.x), F(v.y)}); }
json C(eng::Color c) { return json::array({F(c.r), F(c.g), F(c.b), F(c.a)}); }
json Rc(eng::Rect r) { return {{"x", F(r.x)}, {"y", F(r.y)}, {"width", F(r.width)}, {"height", F(r.height)}}; }
// The key tells the two kinds of operand apart: a variable named count gives {"variable":
// "count"}, while the number 12 gives {"value": 12.0}.
json Op(const ZoVariable& v) {
  if (v.Type == ZoVariable::VarType::Variable) return {{"variable", v.VarName}};
  return {{"value", F(v.Value)}};
}
// An absent string becomes null, so it stays distinct from one that is present but empty.
json Opt(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
const char* Anchor(SpriteAnchor a) {
  switch (a) {
    case SpriteAnchor::Minimum: return "Minimum";
    case SpriteAnchor::Maximum: return "Maximum";
    // Values other than the two named ones come out as Middle. The enum helpers below use default
    // the same way, so a newly added enum value would be written under the default name until it
    // gets its own case.
    default: return "Middle";
  }
}
const char* VarOp(ZoCommandVar::OperatorType o) {
  switch (o) {
    case ZoCommandVar::OperatorType::Inc: return "Inc";
    case ZoCommandVar::OperatorType::Dec: return "Dec";
    default: return "Set";
  }
}
const char* IfVarOp(ZoCommandBeginIfVar::OperatorType o) {
  switch (o) {
    case ZoCommandBeginIfVar::OperatorType::NotEqual: return "NotEqual";
    case ZoCommandBeginIfVar::OperatorType::Greater: return "Greater";
    case ZoCommandBeginIfVar::OperatorType::GreaterEqual: return "GreaterEqual";
    // Equal has no case of its own and is also what an unlisted operator would print.
    default: return "Equal";
  }
}
const char* Fade(ZoCommandFadeScreen::FadeKind k) {
  switch (k) {
    case ZoCommandFadeScreen::FadeKind::FadeOut: return "FadeOut";
    case ZoCommandFadeScreen::FadeKind::FadeEnd: return "FadeEnd";
    default: return "FadeIn";
  }
}

// Gives null when the command is not a T, which lets each test in ZoCommandFields double as the
// declaration of the typed pointer.
template <class T>
const T* As(const ZoCommand& c) {
  return dynamic_cast<const T*>(&c);
}

}  // namespace

// The first matching cast returns. Since dynamic_cast also accepts derived classes, a command
// class derived from another one listed here must be tested before its base, or it would be
// written with the base's fields. The nested braces become a JSON object because each inner pair
// starts with a string. nlohmann::json keeps object keys sorted, so the order of the pairs here
// does not affect the output.
json ZoCommandFields(const ZoCommand& c) {
  // A null ResName means the script gave none; the dump does not substitute the id, so the
  // difference stays visible.
  if (auto* x = As<ZoCommandUse>(c)) return {{"Id", x->Id}, {"ResName", Opt(x->ResName)}, {"Parent", x->Parent}};
  if (auto* x = As<ZoCommandUseEmpty>(c)) return {{"Id", x->Id}, {"Parent", x->Parent}};
  if (auto* x = As<ZoCommandUnuse>(c)) return {{"Id", x->Id}};
  if (auto* x = As<ZoCommandShow>(c))
    return {{"Id", x->Id}, {"UsePosition", x->UsePosition}, {"Position", V3(x->Position)}};
  if (auto* x = As<ZoCommandHide>(c)) return {{"Id", x->Id}};
  if (auto* x = As<ZoCommandSetPos>(c)) return {{"Id", x->Id}, {"Position", V3(x->Position)}};
  if (auto* x = As<ZoCommandDrawRect>(c))
    return {{"Id", x->Id},           {"Position", V3(x->Position)},   {"Size", V2(x->Size)},
            {"Color", C(x->Color)},  {"AnchorX", Anchor(x->AnchorX)}, {"AnchorY", Anchor(x->AnchorY)}};
  // Text and TextId are both written as stored, whichever of them is in use.
  if (auto* x = As<ZoCommandDrawText>(c))
    return {{"Id", x->Id},
            {"Parent", x->Parent},
            {"Text", x->Text},
            {"TextId", x->TextId},
            {"Position", V3(x->Position)},
            {"Font", x->Font},
            {"Size", x->Size},
            {"Color", C(x->Color)},
            {"Vertical", x->Vertical},
            {"AnchorX", Anchor(x->AnchorX)},
            {"AnchorY", Anchor(x->AnchorY)},
            {"UseLocalizeHorizontal", x->UseLocalizeHorizontal},
            {"FillTextWidth", F(x->FillTextWidth)}};
  if (auto* x = As<ZoCommandFunction>(c))
    return {{"Id", x->Id}, {"FuncName", x->FuncName}, {"Value", Opt(x->Value)}};
  // Both indices can be a number or a variable, so they are written through Op and not as plain
  // numbers.
  if (auto* x = As<ZoCommandBeginAnim>(c))
    return {{"Id", x->Id}, {"AnimIndex", Op(x->AnimIndex)}, {"FrameIndex", Op(x->FrameIndex)}};
  if (auto* x = As<ZoCommandBeginTimer>(c)) return {{"Id", x->Id}, {"Duration", x->Duration}};
  if (auto* x = As<ZoCommandBeginMoveEx>(c))
    return {{"Id", x->Id},           {"Attr", x->Attr},           {"Position", V3(x->Position)},
            {"Scale", V3(x->Scale)}, {"Rotation", V3(x->Rotation)}, {"Color", C(x->Color)},
            {"Duration", x->Duration}, {"IgnoreZ", x->IgnoreZ}};
  if (auto* x = As<ZoCommandEndMove>(c)) return {{"Id", x->Id}};
  if (auto* x = As<ZoCommandBeginMove>(c))
    return {{"Id", x->Id}, {"Attr", x->Attr}, {"FromPos", V3(x->FromPos)}, {"ToPos", V3(x->ToPos)},
            {"Duration", x->Duration}};
  if (auto* x = As<ZoCommandBeginMoveTr>(c))
    return {{"Id", x->Id},           {"StartX", F(x->StartX)},   {"StartY", F(x->StartY)},
            {"StartZ", F(x->StartZ)}, {"DeltaX", F(x->DeltaX)},  {"DeltaY", F(x->DeltaY)},
            {"DeltaZ", F(x->DeltaZ)}, {"Duration", x->Duration}, {"IgnoreZ", x->IgnoreZ},
            {"UniVelocity", x->UniVelocity}};
  if (auto* x = As<ZoCommandBeginMoveTr2>(c))
    return {{"Id", x->Id},         {"StartX", F(x->StartX)}, {"StartY", F(x->StartY)},
            {"StartZ", F(x->StartZ)}, {"EndX", F(x->EndX)},   {"EndY", F(x->EndY)},
            {"ForceX", F(x->ForceX)}, {"ForceY", F(x->ForceY)}, {"ConditionX", x->ConditionX}};
  if (auto* x = As<ZoCommandFrame>(c)) return {{"Count", x->Count}};
  if (auto* x = As<ZoCommandWait>(c)) return {{"Count", x->Count}};
  if (auto* x = As<ZoCommandCallFrame>(c)) return {{"Frame", x->Frame}};
  if (auto* x = As<ZoCommandReturn>(c)) return {{"Count", x->Count}};
  if (auto* x = As<ZoCommandHalt>(c)) return {{"Result", x->Result}, {"ContinueSound", x->ContinueSound}};
  // Value is a plain float here, unlike the operands of ZoCommandBeginIfVar, which may name a
  // variable.
  if (auto* x = As<ZoCommandVar>(c))
    return {{"Name", x->Name}, {"Operator", VarOp(x->Operator)}, {"Value", F(x->Value)}};
  if (auto* x = As<ZoCommandMoveFrame>(c)) return {{"Frame", x->Frame}};
  // Fields are written for all target types alike, including those a given target may not use, so
  // the object has the same keys for each condition.
  if (auto* x = As<ZoCommandBeginIf>(c))
    return {{"Id", x->Id},
            {"Target", ZoCommandBeginIf::TargetTypeName(x->Target)},
            {"Trigger", ZoCommandBeginIf::TriggerName(x->Trigger)},
            {"TargetName", x->TargetName},
            {"Frame", x->Frame},
            {"Range", Rc(x->Range)},
            {"Stick", x->Stick},
            {"Direction", V3(x->Direction)},
            {"AutoEnd", x->AutoEnd},
            {"Priority", x->Priority},
            {"Interval", x->Interval},
            {"Player", x->Player},
            {"TargetButton", ZoScriptValue::ButtonName(static_cast<int>(x->TargetButton))}};
  // Lhs and Rhs go through Op, so a comparison of a variable with 3 shows {"variable": ...} on one
  // side and {"value": 3.0} on the other.
  if (auto* x = As<ZoCommandBeginIfVar>(c))
    return {{"Id", x->Id},           {"Lhs", Op(x->Lhs)},           {"Rhs", Op(x->Rhs)},
            {"Operator", IfVarOp(x->Operator)}, {"Frame", x->Frame}, {"Priority", x->Priority},
            {"SubFrame", x->SubFrame}};
  if (auto* x = As<ZoCommandEndIf>(c)) return {{"Id", x->Id}, {"Priority", x->Priority}};
  if (auto* x = As<ZoCommandBeginSound>(c))
    return {{"Track", x->Track},     {"SoundName", x->SoundName}, {"Looping", x->Looping},
            {"Volume", F(x->Volume)}, {"Pitch", F(x->Pitch)},      {"FadeTime", F(x->FadeTime)}};
  if (auto* x = As<ZoCommandEndSound>(c)) return {{"Track", x->Track}, {"FadeTime", F(x->FadeTime)}};
  if (auto* x = As<ZoCommandFadeScreen>(c)) return {{"Kind", Fade(x->Kind)}, {"Duration", x->Duration}};
  if (auto* x = As<ZoCommandBeginDrag>(c))
    return {{"Id", x->Id},
            {"UseRange", x->UseRange},
            {"Range", Rc(x->Range)},
            {"Rewind", x->Rewind},
            {"Factor", F(x->Factor)},
            {"Grab", x->Grab},
            {"GrabRange", Rc(x->GrabRange)},
            {"UseAudioClip", x->UseAudioClip},
            {"AudioClipName", x->AudioClipName},
            {"Player", x->Player},
            {"MoveScale", F(x->MoveScale)}};
  if (auto* x = As<ZoCommandEndDrag>(c)) return {{"Id", x->Id}};
  if (auto* x = As<ZoCommandShowSubtitle>(c))
    return {{"TextId", x->TextId}, {"Immediate", x->Immediate}, {"FadeTime", F(x->FadeTime)}};
  if (auto* x = As<ZoCommandHideSubtitle>(c)) return {{"Immediate", x->Immediate}, {"FadeTime", F(x->FadeTime)}};
  // A command class without a branch above gives an empty object, not an error; its class name and
  // line still appear in the dump.
  return json::object();
}

// Works on a reader whose read failed as well: without a command manager the two flags are false
// and the command and frame lists are empty, while log, diagnostics and error are still filled in.
// The keys are the same in both cases.
json ZoScriptDump(const ZoScriptReader& reader, const std::vector<std::string>& log,
                  const std::vector<ZoScriptReader::Diagnostic>& diagnostics) {
  json out = json::object();
  const auto& mgr = reader.CommandManager();
  out["useTrimWindow"] = mgr ? mgr->UseTrimWindow() : false;
  out["useYuragi"] = mgr ? mgr->UseYuragi() : false;
  json commands = json::array();
  if (mgr) {
    const auto& list = mgr->CommandList();
    for (size_t i = 0; i < list.size(); ++i) {
      // Lines are matched to commands by index, with 0 for a command that has no recorded line.
      const int line = i < reader.CommandLines().size() ? reader.CommandLines()[i] : 0;
      commands.push_back({{"class", list[i]->ClassName()}, {"line", line}, {"fields", ZoCommandFields(*list[i])}});
    }
  }
  out["commands"] = commands;
  json frames = json::array();
  // Each entry is a pair such as [30, 12] for label 30 with index 12. Pairs keep the labels as
  // numbers, whereas the keys of a JSON object would have to be strings.
  if (mgr)
    for (const auto& [label, index] : mgr->FrameMap()) frames.push_back(json::array({label, index}));
  out["frames"] = frames;
  out["log"] = log;
  json notes = json::array();
  for (const auto& d : diagnostics) notes.push_back({{"line", d.line}, {"message", d.message}});
  out["diagnostics"] = notes;
  // An empty error text is written as null, so a consumer can test for failure without comparing
  // strings.
  out["error"] = reader.ReadError().empty() ? json(nullptr) : json(reader.ReadError());
  return out;
}

json ZoDumpScript(const std::string& file, const std::string& text) {
  ZoScriptReader reader;
  std::vector<ZoScriptReader::Diagnostic> diagnostics;
  // The diagnostics list has to be attached before the read that fills it.
  reader.SetDiagnostics(&diagnostics);
  // Clearing first limits the dumped log to the lines of this read; whatever was logged earlier is
  // lost.
  eng::Log::Clear();
  // The result is not tested, because a failure shows up as the "error" value of the dump.
  reader.ReadFromText(text, file);
  return ZoScriptDump(reader, eng::Log::Lines(), diagnostics);
}

// Lists the registered tags with their parts and attributes, independent of any script.
json ZoTagTable() {
  json tags = json::array();
  for (const ZoScriptTag& tag : ZoScriptTags::All()) {
    json parts = json::array();
    // Parts are written by name only, without descending into them, so a part's own attributes are
    // not repeated under this tag.
    for (const ZoScriptTag* p : tag.Parts) parts.push_back(p->Name);
    json attributes = json::array();
    for (const ZoTagAttribute& a : tag.Attributes) {
      json words = json::array();
      // Only the words an attribute accepts are listed; the values they map to are left out.
      for (const auto& [word, value] : a.Words) words.push_back(word);
      // The default is optional, and null in the output means the attribute has none, as opposed
      // to an empty default text.
      const auto def = a.DefaultText();
      // Read modes other than IfPresent and OrElse are written as "always", including one added
      // later without a branch here.
      const char* read = a.Read == ZoAttrRead::IfPresent ? "if present"
                         : a.Read == ZoAttrRead::OrElse  ? "or else"
                                                         : "always";
      attributes.push_back({{"name", a.Name},
                            {"type", a.TypeName()},
                            {"read", read},
                            {"default", def ? json(*def) : json(nullptr)},
                            {"words", words}});
    }
    tags.push_back({{"tag", tag.Name}, {"parts", parts}, {"attributes", attributes}});
  }
  return tags;
}
