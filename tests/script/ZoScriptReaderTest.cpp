/*
 * Checks how script text becomes values and how script elements become commands. The first group
 * calls the static parsers directly with tables of texts, covering both lenient forms that fall
 * back to a default and strict ones that report failure. The second group feeds whole scripts to
 * the fixture's reader, then looks at the command list, the frame map, the root switches, the log
 * and the read error. Many cases turn on the difference between an absent attribute, an empty one
 * and one that cannot be read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "script/ZoScriptReader.h"
#include "script/ZoScriptValue.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/commands/ZoCommandBeginIf.h"
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/commands/ZoCommandBeginMoveTr.h"
#include "script/commands/ZoCommandBeginMoveTr2.h"
#include "script/commands/ZoCommandDrawText.h"
#include "script/commands/ZoCommandFrame.h"
#include "script/commands/ZoCommandShow.h"
#include "script/commands/ZoCommandShowSubtitle.h"
#include "script/commands/ZoCommandUse.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

using R = ZoScriptValue;

TEST(ScriptValueParsers, Bool) {
  // Empty text gives the default without counting as a fall-back; only text that cannot be read
  // sets the flag. Digits are not booleans: "0" with a default of true stays true, and "1" with a
  // default of false stays false.
  struct Case { const char* text; bool def; bool expected; bool fellBack; } cases[] = {
      {"", true, true, false},      {"true", false, true, false}, {"FALSE", true, false, false},
      {" TrUe ", false, true, false}, {"0", true, true, true},     {"1", false, false, true},
      {"yes", false, false, true},
  };
  for (auto c : cases) {
    bool fb = false;
    EXPECT_EQ(R::ParseBool(c.text, c.def, &fb), c.expected) << c.text;
    EXPECT_EQ(fb, c.fellBack) << c.text;
  }
}

TEST(ScriptValueParsers, Int) {
  // A fraction, a thousands comma or an overflow gives the default of 12 instead of a truncated
  // number. 2147483648 is one past the largest 32-bit value, while -2147483648 is still in range.
  struct Case { const char* text; int expected; bool fellBack; } cases[] = {
      {"", 12, false},     {"7", 7, false},        {" -3 ", -3, false},        {"+4", 4, false},
      {"1.5", 12, true},   {"1,000", 12, true},    {"2147483648", 12, true},   {"-2147483648", INT32_MIN, false},
      {"x", 12, true},
  };
  for (auto c : cases) {
    bool fb = false;
    EXPECT_EQ(R::ParseInt(c.text, 12, &fb), c.expected) << c.text;
    EXPECT_EQ(fb, c.fellBack) << c.text;
  }
}

TEST(ScriptValueParsers, Float) {
  // Unlike integers, floats accept thousands commas, and they also take exponents. A trailing sign
  // is refused here, though a vector part accepts it.
  struct Case { const char* text; float expected; bool fellBack; } cases[] = {
      {"", 9, false},         {"1.5", 1.5f, false},   {" -2 ", -2, false},   {"1e2", 100, false},
      {"1,000.5", 1000.5f, false}, {".5", 0.5f, false}, {"5.", 5, false},    {"1.5.2", 9, true},
      {"abc", 9, true},       {"2-", 9, true},        {"1e", 9, true},
  };
  for (auto c : cases) {
    bool fb = false;
    EXPECT_EQ(R::ParseFloat(c.text, 9, &fb), c.expected) << c.text;
    EXPECT_EQ(fb, c.fellBack) << c.text;
  }
}

TEST(ScriptValueParsers, Vector3) {
  // Each part is read by itself, and a missing or unreadable one becomes 0 without spoiling the
  // others. Only the first two commas separate: the rest of "1,2,3,4" is "3,4", which reads as 34.
  // A trailing minus negates, so "2-" is -2, and an exponent is not accepted, so "1e2" gives 0.
  struct Case { const char* text; eng::Vec3 expected; } cases[] = {
      {"", {0, 0, 0}},           {"5", {5, 0, 0}},          {"1,2,3", {1, 2, 3}},
      {"1,2,3,4", {1, 2, 34}},   {"1,x,3", {1, 0, 3}},      {" 1 , 2- ,+3", {1, -2, 3}},
      {"1e2,0,0", {0, 0, 0}},    {"-0.5,.25", {-0.5f, 0.25f, 0}},
  };
  for (auto c : cases) EXPECT_EQ(R::ParseVector3(c.text), c.expected) << c.text;
  EXPECT_EQ(R::ParseVector2("3,4,5"), eng::Vec2(3, 4));
}

TEST(ScriptValueParsers, Color) {
  // Missing and unreadable differ: a component left out is 1, but one that cannot be read is 0. So
  // "a,0.5" gives red 0 and green 0.5, with blue and alpha at 1.
  struct Case { const char* text; eng::Color expected; } cases[] = {
      {"", {1, 1, 1, 1}}, {"0.5", {0.5f, 1, 1, 1}}, {"a,0.5", {0, 0.5f, 1, 1}}, {"0,0,0,0.25", {0, 0, 0, 0.25f}},
  };
  for (auto c : cases) EXPECT_EQ(R::ParseColor(c.text), c.expected) << c.text;
}

TEST(ScriptValueParsers, Rectangles) {
  // Plain text holds two corners, which are turned into a position and a size: "10,20,30,60" is
  // 30-10=20 wide and 60-20=40 high. Reversed corners keep a negative size. The centre form holds
  // a centre and a size, so x is 0-100/2=-50. Fewer than four parts give the zero rectangle, while
  // an unreadable part alone counts as 0.
  struct Case { const char* text; bool centre; eng::Rect expected; } cases[] = {
      {"", false, {}},
      {"10,20,30,60", false, {10, 20, 20, 40}},
      {"1,2,3", false, {}},
      {"0,0,100,50", true, {-50, -25, 100, 50}},
      {"30,20,10,0", false, {30, 20, -20, -20}},
      {"0,0,x,10", false, {0, 0, 0, 10}},
  };
  for (auto c : cases)
    EXPECT_EQ(c.centre ? R::ParseCenterRect(c.text) : R::ParseRect(c.text), c.expected) << c.text;
}

TEST(ScriptValueParsers, AnchorAndOperand) {
  // The words match in exact case, and other text, even "MAX", means Middle.
  EXPECT_EQ(R::ParseAnchor("min"), SpriteAnchor::Minimum);
  EXPECT_EQ(R::ParseAnchor("max"), SpriteAnchor::Maximum);
  EXPECT_EQ(R::ParseAnchor("MAX"), SpriteAnchor::Middle);
  EXPECT_EQ(R::ParseAnchor(""), SpriteAnchor::Middle);

  // The dollar sign alone decides the kind. Without it "pose" is a number that cannot be read and
  // takes the default of -1, and a bare "$" is still a variable, with an empty name.
  struct Case { const char* text; ZoVariable::VarType type; float value; const char* name; } cases[] = {
      {"$pose", ZoVariable::VarType::Variable, 0, "pose"},
      {"2", ZoVariable::VarType::Immediate, 2, ""},
      {"pose", ZoVariable::VarType::Immediate, -1, ""},
      {"$", ZoVariable::VarType::Variable, 0, ""},
      {"", ZoVariable::VarType::Immediate, -1, ""},
  };
  for (auto c : cases) {
    ZoVariable v = R::ParseVar(c.text, -1);
    EXPECT_EQ(v.Type, c.type) << c.text;
    EXPECT_EQ(v.Value, c.value) << c.text;
    EXPECT_EQ(v.VarName, c.name) << c.text;
  }
}

TEST(ScriptValueParsers, StrictForms) {
  eng::Vec3 v;
  // The strict vector needs at least two readable parts and takes a missing z as 0. The strict
  // rectangle needs all four, and like the lenient one turns corners into a size.
  EXPECT_FALSE(R::TryParseVec3(v, ""));
  EXPECT_FALSE(R::TryParseVec3(v, "5"));
  EXPECT_FALSE(R::TryParseVec3(v, "1,x"));
  EXPECT_TRUE(R::TryParseVec3(v, "1,2"));
  EXPECT_EQ(v, eng::Vec3(1, 2, 0));
  eng::Rect r;
  EXPECT_FALSE(R::TryParseRect(r, "1,2,3"));
  EXPECT_TRUE(R::TryParseRect(r, "1,2,4,6"));
  EXPECT_EQ(r, eng::Rect(1, 2, 3, 4));
}

TEST(ScriptValueParsers, Buttons) {
  // Names combine as bits: UP is 1 and DOWN is 2, so both give 3. A number is taken as it is.
  // Names are case-sensitive, and a single unknown one fails the whole text.
  struct Case { const char* text; bool ok; int value; } cases[] = {
      {"UP", true, 1}, {"UP,DOWN", true, 3}, {" LEFT , RIGHT ", true, 12}, {"5", true, 5},
      {"ANY_BUTTON", true, 1073741824}, {"x", false, 0}, {"up", false, 0}, {"UP,nope", false, 0},
  };
  for (auto c : cases) {
    int v = 0;
    EXPECT_EQ(R::ParseButton(c.text, v), c.ok) << c.text;
    // The value is compared only on success, so nothing is promised about the output after a
    // failure.
    if (c.ok) EXPECT_EQ(v, c.value) << c.text;
  }
  EXPECT_EQ(R::ButtonName(1), "UP");
  // A combined value has no single name and is printed as a number.
  EXPECT_EQ(R::ButtonName(3), "3");
}

// A plain decimal takes a short way; it must read as the general rule reads the same number padded.
TEST(ScriptValueParsers, PlainDecimalsReadAsTheGeneralRule) {
  // The samples sit at edges where two ways of reading could part: signed zeros, a missing digit
  // on either side of the point, seven against eight digits, leading zeros, and a number just past
  // the largest float.
  const char* plain[] = {"0",   "-0",        "7",        "-7",         "1.5",     "-1.5",  ".25",   "-.25",
                         "5.",  "1234567",   "12345678", "16777217",   "0.1",     "-0.3",  "00012", "3.4028236e38"};
  for (const char* p : plain) {
    const std::string padded = std::string(" ") + p + " ";
    const float a = R::ParseFloat(p, 99), b = R::ParseFloat(padded, 99);
    // Equality treats -0 and 0 as the same, so the sign needs a comparison of its own.
    EXPECT_EQ(std::signbit(a), std::signbit(b)) << p;
    EXPECT_EQ(a, b) << p;
    const eng::Vec3 u = R::ParseVector3(p), v = R::ParseVector3(padded);
    EXPECT_EQ(std::signbit(u.x), std::signbit(v.x)) << p;
    EXPECT_EQ(u, v) << p;
    EXPECT_EQ(R::ParseVar(p, 99).Value, R::ParseVar(padded, 99).Value) << p;
  }
  // 16777217 is 2^24+1, the first whole number a float cannot hold, and it rounds to 16777216.
  EXPECT_EQ(R::ParseFloat("16777217", 0), 16777216.0f);
  EXPECT_TRUE(std::signbit(R::ParseFloat("-0", 1)));
}

class ReaderTest : public scripttest::ScriptFixture {
 protected:
  // Returns the manager after a failed read too, so that tests can look at what was built before
  // the error. Each call leaves only the commands of its own text, not those of an earlier one.
  ZoCommandManager& Read(const std::string& text, bool ok = true) {
    EXPECT_EQ(mReader.ReadFromText(text), ok) << mReader.ReadError();
    return *mReader.CommandManager();
  }
  template <class T>
  T* Cmd(size_t i) {
    // The result is null both for an index past the end and for a command of another class, so a
    // non-null result proves position and type together.
    auto& list = mReader.CommandManager()->CommandList();
    return i < list.size() ? dynamic_cast<T*>(list[i].get()) : nullptr;
  }
};

TEST_F(ReaderTest, RootSwitches) {
  // The switches are set by a zoscript element, at whatever depth it stands, and stay false when
  // there is none. The "0" for yuragi is not a readable boolean, so the default of true holds; it
  // does not switch it off.
  struct Case { const char* text; bool trim; bool yuragi; } cases[] = {
      {"<zoscript notrim=\"TRUE\" yuragi=\"0\"/>", false, true},
      {"<zoscript/>", true, true},
      {"<other><frame/></other>", false, false},
      {"<zoscript yuragi=\"false\"/>", true, false},
      {"<a><zoscript notrim=\"true\"/><zoscript/></a>", true, true},  // a second one overrides the first
  };
  for (auto c : cases) {
    ZoCommandManager& m = Read(c.text);
    EXPECT_EQ(m.UseTrimWindow(), c.trim) << c.text;
    EXPECT_EQ(m.UseYuragi(), c.yuragi) << c.text;
  }
}

TEST_F(ReaderTest, ElementsAtAnyDepthInDocumentOrder) {
  ZoCommandManager& m = Read(
      "<?xml version=\"1.0\"?><!-- c --><zoscript><frame count=\"1\"><use id=\"a\">text</use></frame>"
      "<group><frame count=\"2\"/></group></zoscript>");
  ASSERT_EQ(m.CommandList().size(), 3u);
  EXPECT_NE(Cmd<ZoCommandFrame>(0), nullptr);
  EXPECT_NE(Cmd<ZoCommandUse>(1), nullptr);
  EXPECT_EQ(Cmd<ZoCommandFrame>(2)->Count, 2);
  // An unknown element is only logged, and its children are still read: the frame inside group is
  // the third command.
  EXPECT_TRUE(eng::Log::Contains("I unknown tag : group"));
}

TEST_F(ReaderTest, TagsAreCaseSensitive) {
  ZoCommandManager& m = Read("<zoscript><Frame count=\"3\"/></zoscript>");
  EXPECT_TRUE(m.CommandList().empty());
  EXPECT_EQ(std::count(eng::Log::Lines().begin(), eng::Log::Lines().end(), "I unknown tag : Frame"), 1);
}

TEST_F(ReaderTest, FrameMapKeepsFirstAppearanceAndLaterIndex) {
  ZoCommandManager& m =
      Read("<zoscript><frame count=\"10\"/><frame count=\"5\"/><frame count=\"10\"/><frame count=\"7\"/></zoscript>");
  // Each pair is a frame number and the index of its command. Frame 10 stands at indices 0 and 2:
  // the pair keeps the place of the first and takes the index of the last, giving {10,2} at the
  // front.
  EXPECT_EQ(m.FrameMap(), (std::vector<std::pair<int, int>>{{10, 2}, {5, 1}, {7, 3}}));
}

TEST_F(ReaderTest, UseAndShowBuildsTwoCommands) {
  ZoCommandManager& m = Read("<zoscript><useAndShow id=\"a\" res=\"b\" pos=\"\"/></zoscript>");
  ASSERT_EQ(m.CommandList().size(), 2u);
  EXPECT_EQ(*Cmd<ZoCommandUse>(0)->ResName, "b");
  EXPECT_TRUE(Cmd<ZoCommandShow>(1)->UsePosition);  // present and empty: the origin
  EXPECT_EQ(Cmd<ZoCommandShow>(1)->Position, eng::Vec3());
  Read("<use id=\"a\"/>");
  // An absent res stays unset, so it can be told from an empty one.
  EXPECT_FALSE(Cmd<ZoCommandUse>(0)->ResName.has_value());
}

TEST_F(ReaderTest, DrawTextColour) {
  Read("<a><drawText id=\"t\" color=\"\"/><drawText id=\"u\"/></a>");
  // An empty colour is parsed and gives white, while an absent one takes the tag's own default,
  // opaque black.
  EXPECT_EQ(Cmd<ZoCommandDrawText>(0)->Color, eng::Color(1, 1, 1, 1));
  EXPECT_EQ(Cmd<ZoCommandDrawText>(1)->Color, eng::Color(0, 0, 0, 1));
  EXPECT_EQ(Cmd<ZoCommandDrawText>(1)->Size, 12);
  EXPECT_EQ(Cmd<ZoCommandDrawText>(1)->FillTextWidth, ZoCommandDrawText::UNSET);
}

TEST_F(ReaderTest, MoveTags) {
  // Several elements give competing attributes to fix which one wins: to beats pos in beginMove,
  // and pos beats posAdd in beginMoveEx.
  Read("<a><beginMove id=\"m\" to=\"1,2,3\" pos=\"9\" duration=\"30\"/><beginMove id=\"n\"/>"
       "<beginMoveEx id=\"e\" pos=\"1\" posAdd=\"2\" scale=\"2,2,1\" color=\"1,0,0\" ignorez=\"false\"/>"
       "<beginMoveTr id=\"t\" deltaVal=\"60\"/><beginMoveTr id=\"u\" startVal=\"0,0,0\" deltaVal=\"1\"/>"
       "<beginMoveTr2 id=\"p\" startPos=\"1,2,3\" endPos=\"200\" force=\"100,300\"/>"
       "<beginMoveTr2 id=\"q\" endPos=\"0,-50\"/></a>");
  auto* m = Cmd<ZoCommandBeginMoveEx>(0);
  EXPECT_EQ(m->Position, eng::Vec3(1, 2, 3));
  // Attr holds one bit for each property the element wrote, so the move with only an id has 0.
  EXPECT_EQ(m->Attr, ZoCommandBeginMoveEx::UsePosition);
  EXPECT_TRUE(m->IgnoreZ);
  EXPECT_EQ(m->Duration, 30);
  EXPECT_EQ(Cmd<ZoCommandBeginMoveEx>(1)->Attr, 0);
  auto* e = Cmd<ZoCommandBeginMoveEx>(2);
  EXPECT_EQ(e->Attr, ZoCommandBeginMoveEx::UsePosition | ZoCommandBeginMoveEx::UseScale | ZoCommandBeginMoveEx::UseColor);
  EXPECT_EQ(e->Position, eng::Vec3(1, 0, 0));
  EXPECT_FALSE(e->IgnoreZ);
  EXPECT_EQ(e->Color, eng::Color(1, 0, 0, 1));
  // The presence of startVal decides here, not its value: "0,0,0" is enough to turn UniVelocity
  // off.
  EXPECT_TRUE(Cmd<ZoCommandBeginMoveTr>(3)->UniVelocity);
  EXPECT_EQ(Cmd<ZoCommandBeginMoveTr>(3)->Duration, 60);
  EXPECT_FALSE(Cmd<ZoCommandBeginMoveTr>(4)->UniVelocity);
  auto* p = Cmd<ZoCommandBeginMoveTr2>(5);
  EXPECT_TRUE(p->ConditionX);
  EXPECT_EQ(p->EndX, 200);
  EXPECT_EQ(p->ForceY, 300);
  EXPECT_EQ(p->StartZ, 3);
  EXPECT_FALSE(Cmd<ZoCommandBeginMoveTr2>(6)->ConditionX);
}

TEST_F(ReaderTest, OperandsAndSubtitleDefaults) {
  Read("<a><beginAnim id=\"s\" anim=\"$pose\" frame=\"pose\"/><showSubtitle/></a>");
  auto* a = Cmd<ZoCommandBeginAnim>(0);
  EXPECT_EQ(a->AnimIndex.VarName, "pose");
  // There is no dollar sign before this pose, so it is an unreadable number and not a variable.
  EXPECT_EQ(a->FrameIndex.Value, -1);
  auto* s = Cmd<ZoCommandShowSubtitle>(1);
  EXPECT_EQ(s->TextId, -1);
  EXPECT_EQ(s->FadeTime, ZoCommandShowSubtitle::UNSET);
}

TEST_F(ReaderTest, ConditionKeywordsAndRanges) {
  Read("<a><beginIf id=\"c\" target=\"swipe\" trigger=\"up\" crange=\"0,0,100,50\" range=\"1,2,3\" goto=\"30\"/>"
       "<beginIf id=\"d\" target=\"Swipe\" crange=\"0,0,100,50\" button=\"\"/></a>");
  auto* c = Cmd<ZoCommandBeginIf>(0);
  EXPECT_EQ(c->Target, ZoCommandBeginIf::TargetType::Swipe);
  EXPECT_EQ(c->Trigger, ZoCommandBeginIf::TriggerType::Up);
  EXPECT_EQ(c->Range, eng::Rect());  // range wins, and three parts give the zero rectangle
  EXPECT_EQ(c->ToString(), "ZoCommandBeginIf:Swipe/Up:Frame30");
  auto* d = Cmd<ZoCommandBeginIf>(1);
  // Keywords match in exact case: "Swipe" is not "swipe", so the target falls back to Object.
  EXPECT_EQ(d->Target, ZoCommandBeginIf::TargetType::Object);
  EXPECT_EQ(d->Range, eng::Rect(-50, -25, 100, 50));
  // An empty button means any button and is no error, unlike an unknown name.
  EXPECT_EQ(d->TargetButton, ZoPadManager::PadButton::ANY_BUTTON);
  EXPECT_EQ(d->Player, 1);
  EXPECT_TRUE(d->AutoEnd);
}

TEST_F(ReaderTest, ButtonNameIsLoggedAndABadOneStopsTheRead) {
  Read("<a><beginIf id=\"c\" button=\"UP\"/></a>");
  EXPECT_TRUE(eng::Log::Contains("I Button :UP"));
  ZoCommandManager& m = Read("<a><frame count=\"1\"/><beginIf id=\"c\" button=\"x\"/><frame count=\"2\"/></a>", false);
  // The bad element adds no command and ends the read, so only the frame before it remains. The
  // frame map stays empty because the read never finished.
  EXPECT_EQ(m.CommandList().size(), 1u);
  EXPECT_TRUE(m.FrameMap().empty());
  EXPECT_EQ(mReader.ReadError(), "unknown button 'x' ((text):1)");
}

TEST_F(ReaderTest, MalformedXmlKeepsWhatWasReadWithoutAFrameMap) {
  ZoCommandManager& m = Read("<zoscript>\n<frame count=\"1\"/>\n<use id=\"a\">\n</zoscript>", false);
  // The use counts although its closing tag is missing, since its command is added before the
  // mismatch is met.
  EXPECT_EQ(m.CommandList().size(), 2u);
  EXPECT_TRUE(m.FrameMap().empty());
  EXPECT_NE(mReader.ReadError().find("malformed XML"), std::string::npos);
  bool logged = false;
  for (const auto& l : eng::Log::Lines()) logged |= l.rfind("E script: malformed XML", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(ReaderTest, MissingResourceKeepsThePreviousManager) {
  Read("<zoscript/>");
  auto before = mReader.CommandManager();
  EXPECT_FALSE(mReader.ReadFromResName("GameScripts/does-not-exist"));
  EXPECT_TRUE(eng::Log::Contains("E script file not found."));
  // A resource that is not found leaves the earlier manager in place, the same object and not a
  // fresh empty one. A reader that has read nothing still has none.
  EXPECT_EQ(mReader.CommandManager(), before);
  ZoScriptReader fresh;
  EXPECT_FALSE(fresh.ReadFromResName("GameScripts/does-not-exist"));
  EXPECT_EQ(fresh.CommandManager(), nullptr);
}

TEST_F(ReaderTest, ReadsAResourceAndKeepsCommandLines) {
  ASSERT_TRUE(mReader.ReadFromResName("GameScripts/lines")) << mReader.ReadError();
  // One line number per command, in list order, so a line that yields two commands appears twice.
  EXPECT_EQ(mReader.CommandLines(), (std::vector<int>{2, 3, 3, 5}));
}

TEST_F(ReaderTest, DiagnosticsNameUnknownAttributesAndFallbacks) {
  std::vector<ZoScriptReader::Diagnostic> notes;
  // The reader writes into this local vector, so the vector must outlive the reads made through
  // it.
  mReader.SetDiagnostics(&notes);
  Read("<zoscript>\n<frame count=\"x\" size=\"1\"/>\n<var op=\"add\"/><show id=\"a\" pos=\"1,y\"/></zoscript>");
  std::vector<std::string> texts;
  for (auto& n : notes) texts.push_back(std::to_string(n.line) + " " + n.message);
  // Within one element, unknown attributes come before values that fell back: size is reported
  // ahead of count, though count is written first.
  EXPECT_EQ(texts, (std::vector<std::string>{"2 unknown attribute 'size' of 'frame'",
                                             "2 value 'x' of 'count' fell back to the default",
                                             "3 unknown word 'add' of 'op'",
                                             "3 value '1,y' of 'pos' fell back to the default"}));
}

}  // namespace
