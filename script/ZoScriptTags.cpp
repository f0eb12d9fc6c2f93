/*
 * Builds the list of script tags once, on first use, and answers lookups by name from a hash index
 * over that list. A row joins a tag name, a function that makes its command and its attributes.
 * Each attribute carries a Store closure that hides the field's type, so a caller can fill a
 * command without knowing its class. Small typed helpers (Text, Int, Keyword and so on) produce
 * these closures through the Attr builder. The index and the Parts of useAndShow point into the
 * list, so it must not change once built.
 */
#include "script/ZoScriptTags.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <type_traits>

#include "input/ZoPadManager.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptValue.h"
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

using T = ZoAttrType;

// ---- building the table ----

// A field's value out of what was read, by the field's type (a std::string field is assigned in place).
template <class F>
F FieldValue(const ZoAttrValue& v) {
  // A present but empty attribute gives an engaged, empty string and a missing one gives nullopt,
  // which is the whole difference between OptionalText and Text. The text is copied because the
  // view is valid during the store only.
  if constexpr (std::is_same_v<F, std::optional<std::string>>)
    return v.Present ? std::optional<std::string>(v.Text) : std::nullopt;
  else if constexpr (std::is_same_v<F, bool>) return v.Bool;
  else if constexpr (std::is_same_v<F, int>) return v.Int;
  else if constexpr (std::is_same_v<F, float>) return v.Float;
  else if constexpr (std::is_same_v<F, eng::Vec3>) return v.Vector;
  else if constexpr (std::is_same_v<F, eng::Vec2>) return {v.Vector.x, v.Vector.y};
  else if constexpr (std::is_same_v<F, eng::Color>) return v.Color;
  else if constexpr (std::is_same_v<F, eng::Rect>) return v.Rect;
  else if constexpr (std::is_same_v<F, SpriteAnchor>) return v.Anchor;
  else if constexpr (std::is_same_v<F, ZoVariable>) return v.Operand;
  else {
    // Enum fields share the Int member: a keyword's value or the button bits are cast back to the
    // field's own enum. The condition depends on F, so the assert fires when a field of an
    // unsupported type is used, not for the template as such. A new field type needs its own
    // branch above.
    static_assert(std::is_enum_v<F>, "no attribute type reads into this field");
    return static_cast<F>(v.Int);
  }
}

// The cast is unchecked. It holds as long as a row's Tag<C> and its attributes name the same C;
// the conversion to ZoTagAttribute drops C, so the compiler does not notice a row that mixes two
// command classes.
template <class C>
C& CommandOf(ZoTagTarget& t) {
  return static_cast<C&>(*t.Command);
}

// An attribute of a tag that builds a C, with the read rules that can be added to it.
template <class C>
class Attr {
 public:
  // Starts a chain with Read at Always and no Store. Into or By has to come next: the presence and
  // bit rules wrap the Store they find, and calling an empty std::function throws. The chain
  // methods work on temporaries and pass the same object along, so it is meant to be written as
  // one expression.
  Attr(std::string_view name, ZoAttrType type, ZoAttrValue def = {}) {
    // Kept as a view, not copied, so the name must outlive the table; the rows use string
    // literals. The same goes for the keyword words.
    mA.Name = name;
    mA.Type = type;
    mA.Default = std::move(def);
  }
  // Stores into a field of the command.
  template <class F>
  Attr&& Into(F C::*field) && {
    // Strings take their own branch because FieldValue has none for them; assign copies the
    // characters straight into the field without building a temporary string.
    if constexpr (std::is_same_v<F, std::string>)
      mA.Store = [field](ZoTagTarget& t, const ZoAttrValue& v) { (CommandOf<C>(t).*field).assign(v.Text); };
    else
      mA.Store = [field](ZoTagTarget& t, const ZoAttrValue& v) { CommandOf<C>(t).*field = FieldValue<F>(v); };
    return std::move(*this);
  }
  // Stores with a function of the command and the value.
  template <class S>
  Attr&& By(S store) && {
    // For values that do not map onto one field, such as a vector spread over three floats. Like
    // Into, it replaces a Store set earlier instead of adding to it.
    mA.Store = [store](ZoTagTarget& t, const ZoAttrValue& v) { store(CommandOf<C>(t), v); };
    return std::move(*this);
  }
  // Read only when present.
  Attr&& IfPresent() && {
    mA.Read = ZoAttrRead::IfPresent;
    return std::move(*this);
  }
  // Read only when present and the attribute before it was not read.
  Attr&& OrElse() && {
    // Depends on the position in the row: it has to follow directly after the attribute it
    // replaces. In beginMove, to="1,2,0" with pos="3,4,0" stores 1,2,0 and pos is skipped; with
    // pos alone, pos is stored.
    mA.Read = ZoAttrRead::OrElse;
    return std::move(*this);
  }
  // Also sets `flag` to whether the attribute is present (or, with `whenPresent` false, absent).
  Attr&& MarksPresence(bool C::*flag, bool whenPresent = true) && {
    // Tells DefaultText that no written value equals a missing attribute. Leave Read at Always
    // with this rule: under IfPresent the store would not run for a missing attribute, and the
    // flag would not be set for that case.
    mA.PresenceCounts = true;
    // The earlier Store is moved into the closure before the closure replaces it, so both run, the
    // value first and then the flag. With `whenPresent` false the flag is inverted: a missing
    // startVal gives Present false, and false == false sets UniVelocity to true.
    mA.Store = [store = std::move(mA.Store), flag, whenPresent](ZoTagTarget& t, const ZoAttrValue& v) {
      store(t, v);
      CommandOf<C>(t).*flag = v.Present == whenPresent;
    };
    return std::move(*this);
  }
  // Also sets `bit` in `bits` when read.
  Attr&& SetsBit(int C::*bits, int bit) && {
    // Wraps the earlier Store as MarksPresence does. The bit is or-ed in, so several attributes
    // can mark the same field: pos and color on a beginMoveEx leave both UsePosition and UseColor
    // set. It says "given in the script" only together with IfPresent or OrElse, since an
    // attribute that is always read would set it every time.
    mA.Store = [store = std::move(mA.Store), bits, bit](ZoTagTarget& t, const ZoAttrValue& v) {
      store(t, v);
      CommandOf<C>(t).*bits |= bit;
    };
    return std::move(*this);
  }
  template <class E>
  Attr&& Words(std::initializer_list<std::pair<std::string_view, E>> words) && {
    // Enumerators are kept as int so that one attribute type can hold the words of any enum;
    // FieldValue casts them back. If two words share a value, DefaultText writes the one listed
    // first.
    for (const auto& [word, value] : words) mA.Words.emplace_back(word, static_cast<int>(value));
    return std::move(*this);
  }
  // Implicit, so that a row's braces can list helpers of different kinds and still form one vector
  // of ZoTagAttribute. It empties the builder, which is why it too is limited to temporaries.
  operator ZoTagAttribute() && { return std::move(mA); }

 private:
  ZoTagAttribute mA;
};

ZoAttrValue DefaultBool(bool b) {
  // The Default helpers set just the member that matches the attribute type and leave the others
  // at their initial values. Present stays false, which is what a store should see for a missing
  // attribute.
  ZoAttrValue v;
  v.Bool = b;
  return v;
}
ZoAttrValue DefaultInt(int i) {
  ZoAttrValue v;
  v.Int = i;
  return v;
}
ZoAttrValue DefaultFloat(float f) {
  ZoAttrValue v;
  v.Float = f;
  return v;
}
ZoAttrValue DefaultColor(eng::Color c) {
  ZoAttrValue v;
  v.Color = c;
  return v;
}
ZoAttrValue DefaultOperand(float f) {
  ZoAttrValue v;
  v.Operand = ZoVariable(f);
  return v;
}

// The attribute types, each stored into a field of its type.
template <class C>
Attr<C> Text(std::string_view name, std::string C::*field) {
  return Attr<C>(name, T::Text).Into(field);
}
template <class C>
Attr<C> OptionalText(std::string_view name, std::optional<std::string> C::*field) {
  // Still read when absent: the store then runs with Present false and resets the field to
  // nullopt.
  return Attr<C>(name, T::OptionalText).Into(field);
}
template <class C>
Attr<C> Bool(std::string_view name, bool def, bool C::*field) {
  return Attr<C>(name, T::Bool, DefaultBool(def)).Into(field);
}
template <class C>
Attr<C> Int(std::string_view name, int def, int C::*field) {
  return Attr<C>(name, T::Int, DefaultInt(def)).Into(field);
}
template <class C>
Attr<C> Float(std::string_view name, float def, float C::*field) {
  return Attr<C>(name, T::Float, DefaultFloat(def)).Into(field);
}
template <class C>
Attr<C> Vector3(std::string_view name, eng::Vec3 C::*field) {
  return Attr<C>(name, T::Vector3).Into(field);
}
template <class C>
Attr<C> Vector2(std::string_view name, eng::Vec2 C::*field) {
  return Attr<C>(name, T::Vector2).Into(field);
}
template <class C>
Attr<C> Color(std::string_view name, eng::Color C::*field, eng::Color def = {1, 1, 1, 1}) {
  // Opaque white unless the row passes another default, as drawText does with black.
  return Attr<C>(name, T::Color, DefaultColor(def)).Into(field);
}
template <class C>
Attr<C> Rect(std::string_view name, eng::Rect C::*field) {
  return Attr<C>(name, T::Rect).Into(field);
}
template <class C>
Attr<C> CenterRect(std::string_view name, eng::Rect C::*field) {
  // Fills the same kind of field as Rect; the two differ in how the text is written, not in what
  // is stored. That lets range and crange of beginIf share one field.
  return Attr<C>(name, T::CenterRect).Into(field);
}
template <class C>
Attr<C> Anchor(std::string_view name, SpriteAnchor C::*field) {
  return Attr<C>(name, T::Anchor).Into(field);
}
template <class C>
Attr<C> Operand(std::string_view name, float def, ZoVariable C::*field) {
  return Attr<C>(name, T::Operand, DefaultOperand(def)).Into(field);
}
template <class C, class E>
Attr<C> Keyword(std::string_view name, E def, E C::*field, std::initializer_list<std::pair<std::string_view, E>> words) {
  // The default is passed as an enumerator and needs no word of its own: beginIf's trigger
  // defaults to None, which a script cannot spell and gets by leaving the attribute out.
  return Attr<C>(name, T::Keyword, DefaultInt(static_cast<int>(def))).Into(field).Words(words);
}
template <class C>
Attr<C> Button(std::string_view name, ZoPadManager::PadButton C::*field) {
  return Attr<C>(name, T::Button, DefaultInt(static_cast<int>(ZoPadManager::PadButton::ANY_BUTTON))).Into(field);
}

template <class C>
ZoScriptTag Tag(std::string_view name, std::vector<ZoTagAttribute> attributes) {
  // Checked in debug builds, and for rows made through Tag; the two rows written out with braces
  // do not pass here. The longest rows, drawText and beginIf, have 13 attributes against the limit
  // of 16.
  assert(attributes.size() <= ZoScriptTag::MAX_ATTRIBUTES);
  // The lambda captures nothing, so it converts to the plain function pointer Make. Its return
  // type is spelled out because make_unique<C> yields a unique_ptr<C>, and the pointer type needs
  // the base class exactly.
  return {name, []() -> std::unique_ptr<ZoCommand> { return std::make_unique<C>(); }, std::move(attributes), {}};
}

// An attribute of the root tag: a switch of the whole script.
ZoTagAttribute Switch(std::string_view name, bool def, void (*set)(ZoCommandManager&, bool)) {
  ZoTagAttribute a;
  a.Name = name;
  a.Type = T::Bool;
  a.Default = DefaultBool(def);
  // Writes to the manager and leaves t.Command alone, which is null for the root tag. Being read
  // always, a switch is applied even when missing: without notrim the value is false and
  // SetUseTrimWindow gets true; without yuragi SetUseYuragi gets true.
  a.Store = [set](ZoTagTarget& t, const ZoAttrValue& v) { set(t.Manager, v.Bool); };
  return a;
}

// ---- the table ----

std::vector<ZoScriptTag> BuildTable() {
  using Use = ZoCommandUse;
  using Show = ZoCommandShow;
  using Rc = ZoCommandDrawRect;
  using Tx = ZoCommandDrawText;
  using Mv = ZoCommandBeginMoveEx;
  using Tr = ZoCommandBeginMoveTr;
  using Tr2 = ZoCommandBeginMoveTr2;
  using Anim = ZoCommandBeginAnim;
  using Fn = ZoCommandFunction;
  using Var = ZoCommandVar;
  using If = ZoCommandBeginIf;
  using IfVar = ZoCommandBeginIfVar;
  using Snd = ZoCommandBeginSound;
  using EndSnd = ZoCommandEndSound;
  using Fade = ZoCommandFadeScreen;
  using Drag = ZoCommandBeginDrag;
  using Sub = ZoCommandShowSubtitle;
  using HideSub = ZoCommandHideSubtitle;

  // The order inside a row is the reading order, and OrElse relies on it. beginMove and
  // beginMoveEx build the same command but differ in meaning: posAdd shares the Position field
  // with pos and sets UsePositionAdd instead of UsePosition, and as its alternative it cannot set
  // both bits on one element. The row order has no effect on lookup, as names are unique, but it
  // is the order in which All() lists the tags.
  std::vector<ZoScriptTag> tags = {
      {"zoscript",
       nullptr,
       {Switch("notrim", false, [](ZoCommandManager& m, bool on) { m.SetUseTrimWindow(!on); }),
        Switch("yuragi", true, [](ZoCommandManager& m, bool on) { m.SetUseYuragi(on); })},
       {}},
      Tag<Use>("use", {Text("id", &Use::Id), OptionalText("res", &Use::ResName), Text("parent", &Use::Parent)}),
      {"useAndShow", nullptr, {}, {}},  // use, then show: its parts are filled in below
      Tag<ZoCommandUseEmpty>("useEmpty",
                             {Text("id", &ZoCommandUseEmpty::Id), Text("parent", &ZoCommandUseEmpty::Parent)}),
      Tag<ZoCommandUnuse>("unuse", {Text("id", &ZoCommandUnuse::Id)}),
      Tag<Show>("show", {Text("id", &Show::Id), Vector3("pos", &Show::Position).MarksPresence(&Show::UsePosition)}),
      Tag<ZoCommandHide>("hide", {Text("id", &ZoCommandHide::Id)}),
      Tag<ZoCommandSetPos>("setPos", {Text("id", &ZoCommandSetPos::Id), Vector3("pos", &ZoCommandSetPos::Position)}),
      Tag<Rc>("drawRect", {Text("id", &Rc::Id), Vector3("pos", &Rc::Position), Vector2("size", &Rc::Size),
                           Color("color", &Rc::Color), Anchor("anchorx", &Rc::AnchorX),
                           Anchor("anchory", &Rc::AnchorY)}),
      Tag<Tx>("drawText",
              {Text("id", &Tx::Id), Text("parent", &Tx::Parent), Vector3("pos", &Tx::Position),
               Int("size", 12, &Tx::Size),
               // Absent: black; present, the colour rule, so an empty value is white.
               Color("color", &Tx::Color, {0, 0, 0, 1}), Text("text", &Tx::Text), Int("textId", 0, &Tx::TextId),
               Int("font", 0, &Tx::Font), Bool("vertical", false, &Tx::Vertical), Anchor("anchorx", &Tx::AnchorX),
               Anchor("anchory", &Tx::AnchorY), Bool("useLocalizeHorizontal", false, &Tx::UseLocalizeHorizontal),
               Float("fillTextWidth", Tx::UNSET, &Tx::FillTextWidth)}),
      Tag<Mv>("beginMove",
              {Text("id", &Mv::Id), Vector3("to", &Mv::Position).IfPresent().SetsBit(&Mv::Attr, Mv::UsePosition),
               Vector3("pos", &Mv::Position).OrElse().SetsBit(&Mv::Attr, Mv::UsePosition),
               Bool("ignorez", true, &Mv::IgnoreZ), Int("duration", 0, &Mv::Duration)}),
      Tag<Mv>("beginMoveEx",
              {Text("id", &Mv::Id), Vector3("pos", &Mv::Position).IfPresent().SetsBit(&Mv::Attr, Mv::UsePosition),
               Vector3("posAdd", &Mv::Position).OrElse().SetsBit(&Mv::Attr, Mv::UsePositionAdd),
               Vector3("rot", &Mv::Rotation).IfPresent().SetsBit(&Mv::Attr, Mv::UseRotation),
               Vector3("scale", &Mv::Scale).IfPresent().SetsBit(&Mv::Attr, Mv::UseScale),
               Color("color", &Mv::Color).IfPresent().SetsBit(&Mv::Attr, Mv::UseColor),
               Bool("ignorez", true, &Mv::IgnoreZ), Int("duration", 0, &Mv::Duration)}),
      Tag<Tr>("beginMoveTr",
              {Text("id", &Tr::Id),
               // No start: the velocity stays the same throughout.
               Attr<Tr>("startVal", T::Vector3)
                   .By([](Tr& c, const ZoAttrValue& v) {
                     // Runs for a missing startVal too, then with the default vector; UniVelocity
                     // is what tells the two cases apart.
                     c.StartX = v.Vector.x;
                     c.StartY = v.Vector.y;
                     c.StartZ = v.Vector.z;
                   })
                   .MarksPresence(&Tr::UniVelocity, false),
               Attr<Tr>("deltaVal", T::Vector3).By([](Tr& c, const ZoAttrValue& v) {
                 c.DeltaX = v.Vector.x;
                 c.DeltaY = v.Vector.y;
                 c.DeltaZ = v.Vector.z;
               }),
               Bool("ignorez", true, &Tr::IgnoreZ), Int("duration", 60, &Tr::Duration)}),
      Tag<Tr2>("beginMoveTr2",
               {Text("id", &Tr2::Id), Attr<Tr2>("startPos", T::Vector3).By([](Tr2& c, const ZoAttrValue& v) {
                  c.StartX = v.Vector.x;
                  c.StartY = v.Vector.y;
                  c.StartZ = v.Vector.z;
                }),
                // An end with no y bounds the throw in x.
                Attr<Tr2>("endPos", T::Vector2).By([](Tr2& c, const ZoAttrValue& v) {
                  c.EndX = v.Vector.x;
                  c.EndY = v.Vector.y;
                  // Tests the value and not the way it was written: "300,0" sets ConditionX just
                  // as an end without a y does, so an end at height 0 cannot be asked for as a
                  // bound in y.
                  c.ConditionX = v.Vector.y == 0;
                }),
                Attr<Tr2>("force", T::Vector2).By([](Tr2& c, const ZoAttrValue& v) {
                  c.ForceX = v.Vector.x;
                  c.ForceY = v.Vector.y;
                })}),
      Tag<ZoCommandEndMove>("endMove", {Text("id", &ZoCommandEndMove::Id)}),
      Tag<Anim>("beginAnim",
                {Text("id", &Anim::Id), Operand("anim", -1, &Anim::AnimIndex), Operand("frame", -1, &Anim::FrameIndex)}),
      Tag<ZoCommandBeginTimer>("beginTimer", {Text("id", &ZoCommandBeginTimer::Id),
                                              Int("duration", 0, &ZoCommandBeginTimer::Duration)}),
      Tag<Fn>("function", {Text("id", &Fn::Id), Text("func", &Fn::FuncName), OptionalText("value", &Fn::Value)}),
      Tag<ZoCommandFrame>("frame", {Int("count", 0, &ZoCommandFrame::Count)}),
      Tag<ZoCommandWait>("wait", {Int("count", 0, &ZoCommandWait::Count)}),
      Tag<ZoCommandCallFrame>("call", {Int("count", 0, &ZoCommandCallFrame::Frame)}),
      Tag<ZoCommandReturn>("return", {Int("count", 0, &ZoCommandReturn::Count)}),
      Tag<ZoCommandHalt>("halt", {Int("result", -1, &ZoCommandHalt::Result),
                                  Bool("continueSound", false, &ZoCommandHalt::ContinueSound)}),
      Tag<Var>("var", {Text("name", &Var::Name), Float("value", 0, &Var::Value),
                       Keyword("op", Var::OperatorType::Set, &Var::Operator,
                               {{"set", Var::OperatorType::Set},
                                {"inc", Var::OperatorType::Inc},
                                {"dec", Var::OperatorType::Dec}})}),
      Tag<If>("beginIf",
              {Text("id", &If::Id), Int("goto", 0, &If::Frame),
               Keyword("target", If::TargetType::Object, &If::Target,
                       {{"object", If::TargetType::Object},
                        {"touch", If::TargetType::Touch},
                        {"touchaction", If::TargetType::TouchAction},
                        {"swipe", If::TargetType::Swipe},
                        {"animend", If::TargetType::AnimEnd},
                        {"always", If::TargetType::Always}}),
               Keyword("trigger", If::TriggerType::None, &If::Trigger,
                       {{"down", If::TriggerType::Down}, {"up", If::TriggerType::Up}, {"button", If::TriggerType::Button}}),
               Text("name", &If::TargetName), Rect("range", &If::Range).IfPresent(),
               CenterRect("crange", &If::Range).OrElse(), Vector3("direction", &If::Direction),
               Int("player", 1, &If::Player), Bool("autoEnd", true, &If::AutoEnd), Int("priority", 0, &If::Priority),
               Int("interval", 0, &If::Interval), Button("button", &If::TargetButton)}),
      Tag<IfVar>("beginIfVar",
                 {Text("id", &IfVar::Id), Int("goto", 0, &IfVar::Frame), Int("call", 0, &IfVar::SubFrame),
                  Int("priority", 0, &IfVar::Priority), Operand("lhs", 0, &IfVar::Lhs), Operand("rhs", 0, &IfVar::Rhs),
                  Keyword("op", IfVar::OperatorType::Equal, &IfVar::Operator,
                          {{"eq", IfVar::OperatorType::Equal},
                           {"neq", IfVar::OperatorType::NotEqual},
                           {"gt", IfVar::OperatorType::Greater},
                           {"gte", IfVar::OperatorType::GreaterEqual}})}),
      Tag<ZoCommandEndIf>("endIf", {Text("id", &ZoCommandEndIf::Id), Int("priority", -1, &ZoCommandEndIf::Priority)}),
      Tag<Snd>("beginSound", {Int("track", 0, &Snd::Track), Text("name", &Snd::SoundName),
                              Bool("loop", false, &Snd::Looping), Float("volume", 1, &Snd::Volume),
                              Float("pitch", 1, &Snd::Pitch), Float("fade", 0, &Snd::FadeTime)}),
      Tag<EndSnd>("endSound", {Int("track", -1, &EndSnd::Track), Float("fade", 1, &EndSnd::FadeTime)}),
      Tag<Fade>("fadeScreen", {Keyword("kind", Fade::FadeKind::FadeIn, &Fade::Kind,
                                       {{"fadein", Fade::FadeKind::FadeIn},
                                        {"fadeout", Fade::FadeKind::FadeOut},
                                        {"fadeend", Fade::FadeKind::FadeEnd}}),
                               Int("duration", 0, &Fade::Duration)}),
      Tag<Drag>("beginDrag",
                {Text("id", &Drag::Id), Rect("range", &Drag::Range).MarksPresence(&Drag::UseRange),
                 Text("audioclip", &Drag::AudioClipName).MarksPresence(&Drag::UseAudioClip),
                 Bool("rewind", false, &Drag::Rewind), Float("factor", 1, &Drag::Factor),
                 Bool("grab", false, &Drag::Grab), Rect("grabRange", &Drag::GrabRange), Int("player", 1, &Drag::Player),
                 Float("moveScale", 1, &Drag::MoveScale)}),
      Tag<ZoCommandEndDrag>("endDrag", {Text("id", &ZoCommandEndDrag::Id)}),
      Tag<Sub>("showSubtitle", {Int("textId", -1, &Sub::TextId), Bool("immediate", false, &Sub::Immediate),
                                Float("fade", Sub::UNSET, &Sub::FadeTime)}),
      Tag<HideSub>("hideSubtitle",
                   {Bool("immediate", false, &HideSub::Immediate), Float("fade", HideSub::UNSET, &HideSub::FadeTime)}),
  };

  // useAndShow reads as use, then show; it knows the attributes of both.
  auto find = [&tags](std::string_view name) -> ZoScriptTag& {
    // A plain scan, because ZoScriptTags::Find cannot be used here: it goes through All(), whose
    // static list is still being initialised by this very function, and entering that
    // initialisation again is undefined.
    for (auto& t : tags)
      if (t.Name == name) return t;
    // Reached only if a name looked up below has no row. With asserts off the first row is
    // returned, as a reference has to refer to something.
    assert(false);
    return tags.front();
  };
  // From here on the vector must not grow: `both`, and the pointers stored in Parts, refer to its
  // elements, and a reallocation would leave them dangling. Add new rows to the initialiser above.
  ZoScriptTag& both = find("useAndShow");
  for (const char* part : {"use", "show"}) {
    const ZoScriptTag& p = find(part);
    both.Parts.push_back(&p);
    // The merged list is id, res, parent, pos: the id of show is skipped because use already
    // brought one. It serves to recognise names. Its stores belong to two command classes, the one
    // of pos casting to ZoCommandShow, so they must run through Parts and not against a single
    // command.
    for (const auto& a : p.Attributes)
      if (both.IndexOf(a.Name) < 0) both.Attributes.push_back(a);
  }
  // Returned without a copy or by a move, both of which keep the elements where they are, so the
  // pointers in Parts stay valid. Returning a copy would break them.
  return tags;
}

// The tags by name: open addressing on a hash of the name, kept at most a third full.
class TagIndex {
 public:
  explicit TagIndex(const std::vector<ZoScriptTag>& tags) {
    // With 128 slots this allows 42 tags (126 <= 128); the table has 34. SIZE has to stay a power
    // of two when raised, since MASK stands in for the modulo.
    assert(tags.size() * 3 <= SIZE);
    for (const auto& t : tags) {
      uint32_t h = BASIS;
      for (char c : t.Name) h = Step(h, c);
      // On a collision the next free slot is taken, wrapping at the end: after slot 127 comes (127
      // + 1) & 127 = 0. Slots hold pointers into `tags`, which must therefore outlive the index.
      size_t i = h & MASK;
      while (mSlots[i]) i = (i + 1) & MASK;
      mSlots[i] = &t;
    }
  }
  const ZoScriptTag* Find(std::string_view name) const {
    uint32_t h = BASIS;
    for (char c : name) h = Step(h, c);
    return Find(name, h);
  }
  // Hashes and measures a NUL-terminated name in one pass.
  const ZoScriptTag* Find(const char* name) const {
    // Has to hash exactly as the constructor does, with the same start value and Step, or names
    // that are in the table would not be found.
    uint32_t h = BASIS;
    size_t n = 0;
    for (; name[n]; ++n) h = Step(h, name[n]);
    return Find(std::string_view(name, n), h);
  }

 private:
  const ZoScriptTag* Find(std::string_view name, uint32_t h) const {
    // An empty slot ends the search, so an unknown name costs a few steps; without one free slot
    // the loop would not end. Names are compared because different names can share a slot: an
    // empty name starts at 2166136261 & 127 = 69 and is rejected by whatever it meets there.
    for (size_t i = h & MASK; mSlots[i]; i = (i + 1) & MASK)
      if (mSlots[i]->Name == name) return mSlots[i];
    return nullptr;
  }

  static constexpr size_t SIZE = 128, MASK = SIZE - 1;
  static constexpr uint32_t BASIS = 2166136261u;  // FNV-1a
  // The cast keeps a byte of 0x80 or above from being sign-extended where char is signed, which
  // would flip the upper bits of the hash as well. The product wraps modulo 2^32, as unsigned
  // arithmetic does.
  static uint32_t Step(uint32_t h, char c) { return (h ^ static_cast<unsigned char>(c)) * 16777619u; }
  const ZoScriptTag* mSlots[SIZE] = {};
};

const TagIndex& Index() {
  // Built on the first lookup. Calling All() for the argument completes the list first, so it is
  // also destroyed after the index that points into it.
  static const TagIndex index(ZoScriptTags::All());
  return index;
}

// A float as the shortest text that reads back as it.
std::string FloatText(float f) {
  char buf[32];
  // Without a format or precision, to_chars writes the shortest form that round-trips and ignores
  // the locale: 1 gives "1" and 0.1f gives "0.1". 32 characters are enough for any float, and no
  // NUL is written, so the end comes from r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

}  // namespace

// ---- the table's entries ----

std::optional<std::string> ZoTagAttribute::DefaultText() const {
  // In these cases any written text would change the result: a pos on show, even one equal to the
  // default, sets UsePosition. OptionalText leaves here too; its label below just completes the
  // switch.
  if (Read != ZoAttrRead::Always || PresenceCounts || Type == T::OptionalText) return std::nullopt;
  const ZoAttrValue& d = Default;
  switch (Type) {
    case T::Text:
    case T::OptionalText:
    // An empty anchor is neither "min" nor "max" and so reads as the middle, the same as a missing
    // one.
    case T::Anchor: return "";
    case T::Bool: return d.Bool ? "true" : "false";
    case T::Int: return std::to_string(d.Int);
    case T::Float: return FloatText(d.Float);
    case T::Vector3: return FloatText(d.Vector.x) + "," + FloatText(d.Vector.y) + "," + FloatText(d.Vector.z);
    case T::Vector2: return FloatText(d.Vector.x) + "," + FloatText(d.Vector.y);
    case T::Color:
      return FloatText(d.Color.r) + "," + FloatText(d.Color.g) + "," + FloatText(d.Color.b) + "," + FloatText(d.Color.a);
    case T::Rect:
      // Back from position and size to two corners: x 10, y 20, width 30, height 40 is written
      // "10,20,40,60".
      return FloatText(d.Rect.x) + "," + FloatText(d.Rect.y) + "," + FloatText(d.Rect.x + d.Rect.width) + "," +
             FloatText(d.Rect.y + d.Rect.height);
    case T::CenterRect:
      // The same rectangle as centre and size: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40 give
      // "25,40,30,40".
      return FloatText(d.Rect.x + d.Rect.width / 2) + "," + FloatText(d.Rect.y + d.Rect.height / 2) + "," +
             FloatText(d.Rect.width) + "," + FloatText(d.Rect.height);
    case T::Operand:
      if (d.Operand.Type == ZoVariable::VarType::Variable) return "$" + d.Operand.VarName;
      return FloatText(d.Operand.Value);
    case T::Keyword:
      // Turns the value back into its word: the default Set of var's op gives "set". The default
      // None of beginIf's trigger matches no word, so the result is nullopt.
      for (const auto& [word, value] : Words)
        if (value == d.Int) return std::string(word);
      return std::nullopt;
    case T::Button: return ZoScriptValue::ButtonName(d.Int);
  }
  return std::nullopt;
}

const char* ZoTagAttribute::TypeName() const {
  // Names for display, as string literals the caller does not free. The switch has no default
  // label, so compilers that check enum switches can point out a type added without a name.
  switch (Type) {
    case T::Text: return "text";
    case T::OptionalText: return "optional text";
    case T::Bool: return "bool";
    case T::Int: return "int";
    case T::Float: return "float";
    case T::Vector3: return "vector3";
    case T::Vector2: return "vector2";
    case T::Color: return "color";
    case T::Rect: return "rect";
    case T::CenterRect: return "center rect";
    case T::Anchor: return "anchor";
    case T::Operand: return "operand";
    case T::Keyword: return "keyword";
    case T::Button: return "button";
  }
  return "?";
}

int ZoScriptTag::IndexOf(const char* attribute) const {
  for (size_t i = 0; i < Attributes.size(); ++i) {
    const std::string_view name = Attributes[i].Name;
    size_t k = 0;
    while (k < name.size() && attribute[k] == name[k]) ++k;  // stops at the attribute's end: names hold no NUL
    // Both must end together. Against the name "pos", "posAdd" matches three characters but goes
    // on with 'A', and "po" already stops at its NUL, so neither is taken for it.
    if (k == name.size() && attribute[k] == '\0') return static_cast<int>(i);
  }
  return -1;
}

int ZoScriptTag::IndexOf(std::string_view attribute) const {
  for (size_t i = 0; i < Attributes.size(); ++i) {
    const std::string_view name = Attributes[i].Name;
    // Comparing lengths first rules out prefixes and keeps the loop below within both texts.
    if (name.size() != attribute.size()) continue;
    size_t k = 0;
    while (k < name.size() && name[k] == attribute[k]) ++k;  // names are short: no call to memcmp
    if (k == name.size()) return static_cast<int>(i);
  }
  return -1;
}

const std::vector<ZoScriptTag>& ZoScriptTags::All() {
  // Built on the first call, and once even if several threads arrive together. Pointers to its
  // tags stay valid until the program shuts down, so callers may keep them.
  static const std::vector<ZoScriptTag> tags = BuildTable();
  return tags;
}

const ZoScriptTag* ZoScriptTags::Find(std::string_view name) { return Index().Find(name); }

// A literal or a char pointer picks this overload, while a std::string goes to the string_view
// one. The name must not be null, as its first character is read at once.
const ZoScriptTag* ZoScriptTags::Find(const char* name) { return Index().Find(name); }
