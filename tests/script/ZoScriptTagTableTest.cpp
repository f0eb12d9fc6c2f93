// The tag table against what reads by it: every attribute it lists reaches the dump, its defaults are what
// an absent attribute reads as, and the dump and the check report the same remarks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/ZoScriptTags.h"
#include "tests/script/ScriptTestUtil.h"
#include "tools/zoscript/ZoScriptCheck.h"
#include "tools/zoscript/ZoScriptDump.h"

namespace {

using nlohmann::json;
using T = ZoAttrType;

// A value of the attribute's type that is not its default.
std::string Sample(const ZoTagAttribute& a) {
  switch (a.Type) {
    case T::Text:
    case T::OptionalText: return "zz";
    case T::Bool: return a.Default.Bool ? "false" : "true";
    case T::Int: return a.Default.Int == 7 ? "8" : "7";
    case T::Float: return a.Default.Float == 2.5f ? "3.5" : "2.5";
    case T::Vector3: return "1,2,3";
    case T::Vector2: return "4,5";
    case T::Color: return "0.25,0.5,0.75,0.5";
    case T::Rect: return "1,2,31,42";
    case T::CenterRect: return "10,20,30,40";
    case T::Anchor: return "min";
    case T::Operand: return "$zz";
    case T::Keyword:
      for (const auto& [word, value] : a.Words)
        if (value != a.Default.Int) return std::string(word);
      return "";
    case T::Button: return "UP";
  }
  return "";
}

// A script of one element of the tag with these attributes (the root tag: the root itself).
std::string ScriptOf(const ZoScriptTag& tag, const std::string& attributes) {
  const bool root = !tag.Make && tag.Parts.empty();
  if (root) return "<" + std::string(tag.Name) + attributes + "/>";
  return "<zoscript>\n<" + std::string(tag.Name) + attributes + "/>\n</zoscript>\n";
}

std::string Attribute(std::string_view name, const std::string& value) {
  return " " + std::string(name) + "=\"" + value + "\"";
}

// What a read built: the switches and the commands with their fields.
json Built(const json& dump) {
  return {{"useTrimWindow", dump["useTrimWindow"]}, {"useYuragi", dump["useYuragi"]}, {"commands", dump["commands"]}};
}

class TagTableTest : public scripttest::ScriptFixture {};

TEST_F(TagTableTest, EveryTagIsFoundByItsExactNameAlone) {
  for (const ZoScriptTag& tag : ZoScriptTags::All()) {
    EXPECT_EQ(ZoScriptTags::Find(tag.Name), &tag) << tag.Name;
    std::string other(tag.Name);
    other[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(other[0])));
    EXPECT_EQ(ZoScriptTags::Find(other), nullptr) << other;
    EXPECT_EQ(ZoScriptTags::Find(std::string(tag.Name) + "x"), nullptr) << tag.Name;
    EXPECT_EQ(ZoScriptTags::Find(tag.Name.substr(1)), nullptr) << tag.Name;
    for (size_t i = 0; i < tag.Attributes.size(); ++i)
      EXPECT_EQ(tag.IndexOf(tag.Attributes[i].Name), static_cast<int>(i)) << tag.Name << " " << tag.Attributes[i].Name;
  }
  EXPECT_EQ(ZoScriptTags::Find(""), nullptr);
}

TEST_F(TagTableTest, EveryAttributeReachesTheDumpAndPassesTheCheck) {
  for (const ZoScriptTag& tag : ZoScriptTags::All()) {
    const json bare = ZoDumpScript("t.xml", ScriptOf(tag, ""));
    ASSERT_EQ(bare["error"], nullptr) << tag.Name;
    for (const ZoTagAttribute& a : tag.Attributes) {
      const std::string text = ScriptOf(tag, Attribute(a.Name, Sample(a)));
      const json dump = ZoDumpScript("t.xml", text);
      const std::string what = std::string(tag.Name) + " " + std::string(a.Name) + "=" + Sample(a);
      EXPECT_NE(Built(dump), Built(bare)) << what << ": the attribute changes nothing the dump shows";
      EXPECT_EQ(dump["diagnostics"], json::array()) << what;
      EXPECT_EQ(dump["error"], nullptr) << what;
      for (const auto& p : ZoCheckScript("t.xml", text))
        EXPECT_EQ(p.message.find("'" + std::string(a.Name) + "'"), std::string::npos) << what << ": " << p.message;
    }
  }
}

TEST_F(TagTableTest, AWrittenDefaultReadsAsAnAbsentAttribute) {
  int written = 0;
  for (const ZoScriptTag& tag : ZoScriptTags::All()) {
    const json bare = Built(ZoDumpScript("t.xml", ScriptOf(tag, "")));
    for (const ZoTagAttribute& a : tag.Attributes) {
      const auto def = a.DefaultText();
      if (!def) continue;
      ++written;
      const json dump = ZoDumpScript("t.xml", ScriptOf(tag, Attribute(a.Name, *def)));
      EXPECT_EQ(Built(dump), bare) << tag.Name << " " << a.Name << "=\"" << *def << "\"";
      EXPECT_EQ(dump["diagnostics"], json::array()) << tag.Name << " " << a.Name;
    }
  }
  EXPECT_GT(written, 0);
}

// One element per line: an unknown attribute on every tag, a value that does not read for every attribute
// whose type has a fall-back, and an unknown tag.
TEST_F(TagTableTest, DumpAndCheckReportTheSameRemarks) {
  std::string text = "<zoscript>\n";
  std::vector<std::string> expected;
  int line = 1;
  for (const ZoScriptTag& tag : ZoScriptTags::All()) {
    if (!tag.Make && tag.Parts.empty()) continue;  // the root is the first line
    text += "<" + std::string(tag.Name) + " bogus=\"1\"/>\n";
    ++line;
    expected.push_back(std::to_string(line) + " unknown attribute 'bogus' of '" + std::string(tag.Name) + "'");
    for (const ZoTagAttribute& a : tag.Attributes) {
      if (a.Type == T::Text || a.Type == T::OptionalText || a.Type == T::Button) continue;
      text += "<" + std::string(tag.Name) + Attribute(a.Name, "?!") + "/>\n";
      ++line;
      expected.push_back(std::to_string(line) + (a.Type == T::Keyword ? " unknown word '?!' of '"
                                                                       : " value '?!' of '") +
                         std::string(a.Name) + (a.Type == T::Keyword ? "'" : "' fell back to the default"));
    }
  }
  text += "<Frame/>\n</zoscript>\n";
  expected.push_back(std::to_string(line + 1) + " unknown tag 'Frame'");

  const json dump = ZoDumpScript("t.xml", text);
  std::vector<std::string> fromDump;
  for (const auto& d : dump["diagnostics"])
    fromDump.push_back(std::to_string(d["line"].get<int>()) + " " + d["message"].get<std::string>());
  const auto problems = ZoCheckScript("t.xml", text);
  ASSERT_GE(problems.size(), fromDump.size());
  std::vector<std::string> fromCheck;
  for (size_t i = 0; i < fromDump.size(); ++i)
    fromCheck.push_back(std::to_string(problems[i].line) + " " + problems[i].message);
  EXPECT_EQ(fromCheck, fromDump);
  // Every remark the table implies, in order; useAndShow's bad pos is reported by its show part.
  size_t at = 0;
  for (const auto& e : expected) {
    while (at < fromDump.size() && fromDump[at] != e) ++at;
    EXPECT_LT(at, fromDump.size()) << "not reported: " << e;
  }
}

TEST_F(TagTableTest, ABadButtonStopsTheDumpAndTheCheckAlike) {
  const std::string text = "<zoscript>\n<frame count=\"1\"/>\n<beginIf id=\"c\" button=\"nope\"/>\n</zoscript>\n";
  const json dump = ZoDumpScript("t.xml", text);
  const auto problems = ZoCheckScript("t.xml", text);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(dump["error"], problems.back().message);
  EXPECT_EQ(dump["error"], "unknown button 'nope' (t.xml:3)");
  EXPECT_EQ(dump["commands"].size(), 1u);
}

}  // namespace
