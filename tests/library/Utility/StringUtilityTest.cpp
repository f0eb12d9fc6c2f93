/*
 * Pins down the text helpers by exact results: printing nested values, splitting, cutting
 * substrings, replacing and joining. Positions start at 1 and lengths beyond the text are cut to
 * fit, while a start below 1 or a negative length throws. The expected strings are the contract,
 * so a change in separators, order or rounding off at the ends shows up here.
 */
#include "library/Utility/StringUtility.h"

#include <gtest/gtest.h>

namespace {
using Quarvo::Utility::StringUtility;
using Value = StringUtility::Value;

TEST(StringUtilityTest, TextFormsNestAndDropTheTrailingSeparator) {
  Value dict = Value::object();
  dict["b"] = Value::array({2, 3});
  dict["a"] = 1;
  // Null prints as nothing after its colon, so the key stays visible as "n:".
  dict["n"] = nullptr;
  EXPECT_EQ(StringUtility::ToStringDictionary(dict), "[b:[2,3],a:1,n:]");  // insertion order
  EXPECT_EQ(StringUtility::ToStringList(Value::array()), "[]");
  EXPECT_EQ(StringUtility::ToStringDictionary(Value::object()), "[]");
  EXPECT_EQ(StringUtility::ToStringList(Value::array({"x", Value::object({{"k", "v"}})})), "[x,[k:v]]");
  EXPECT_EQ(StringUtility::ToString(Value::array({1, 2, 3}), ", "), "1, 2, 3");
  EXPECT_EQ(StringUtility::ToString(Value::array(), ", "), "");
}

TEST(StringUtilityTest, SplitKeepsEmptyParts) {
  EXPECT_EQ(StringUtility::SplitCommaToList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(StringUtility::SplitCommaToList(","), (std::vector<std::string>{"", ""}));
  // Empty text gives no parts at all, although otherwise there is one part more than there are
  // commas: "," gives two.
  EXPECT_TRUE(StringUtility::SplitCommaToList("").empty());
}

// Positions and lengths count code points: "你好" is two, not six.
TEST(StringUtilityTest, SubstringsCountCodePoints) {
  // Mid("abcdef", 2, 3) starts at the second character and gives "bcd". A length of 10 from
  // position 5 stops at the end with "ef", and a start of 7, just past the six characters, gives
  // "" without an error.
  struct Case {
    std::string got, want;
  } cases[] = {
      {StringUtility::Mid("abcdef", 2, 3), "bcd"},   {StringUtility::Mid("abcdef", 5, 10), "ef"},
      {StringUtility::Mid("abcdef", 7), ""},          {StringUtility::Mid("abcdef", 6), "f"},
      {StringUtility::Mid("abcdef", 1, 0), ""},       {StringUtility::Left("abc", 5), "abc"},
      {StringUtility::Left("abc", 0), ""},            {StringUtility::Right("abcdef", 2), "ef"},
      {StringUtility::Mid("你好世界", 2, 2), "好世"}, {StringUtility::Left("你好世界", 1), "你"},
      {StringUtility::Right("再见！", 1), "！"},      {StringUtility::Mid("", 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(StringUtilityTest, BadArgumentsCarryTheirMessages) {
  // Runs f and returns the text of its exception, so that one comparison checks both that it
  // throws and why. Another exception type is not caught here and fails the test.
  auto message = [](auto f) {
    try {
      f();
    } catch (const std::invalid_argument& e) {
      // Copied into a string, because what() points into an exception that ends with the handler.
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(message([] { StringUtility::Mid("abc", 0, 1); }), StringUtility::START_MESSAGE);
  EXPECT_EQ(message([] { StringUtility::Mid("abc", 1, -1); }), StringUtility::LEN_MESSAGE);
  EXPECT_EQ(message([] { StringUtility::Left("abc", -1); }), StringUtility::LEN_MESSAGE);
  EXPECT_EQ(message([] { StringUtility::Right("abc", -1); }), StringUtility::LEN_MESSAGE);
}

TEST(StringUtilityTest, ReplaceStopsAfterCountMatches) {
  EXPECT_EQ(StringUtility::StringReplace("aXbXcX", "X", "Y", 2), "aYbYcX");
  EXPECT_EQ(StringUtility::StringReplace("aXbXcX", "X", "Y", -1), "aYbYcY");
  // Zero means no replacement, whereas a negative count means no limit.
  EXPECT_EQ(StringUtility::StringReplace("aXbXcX", "X", "Y", 0), "aXbXcX");
  // The last argument set to true ignores case, so "x" matches as well as "X".
  EXPECT_EQ(StringUtility::StringReplace("axbXcx", "X", "Y", -1, true), "aYbYcY");
  EXPECT_EQ(StringUtility::StringReplace("axbXcx", "X", "Y", -1, false), "axbYcx");
  EXPECT_EQ(StringUtility::StringReplace("aaaa", "aa", "b", -1), "bb");  // matches do not overlap
  // An empty search text would match everywhere; the input comes back unchanged instead.
  EXPECT_EQ(StringUtility::StringReplace("abc", "", "Y", -1), "abc");
}

TEST(StringUtilityTest, JoinUsesTheConverterOrTheItemsText) {
  EXPECT_EQ(StringUtility::JoinString<int>({1, 2, 3}, "-"), "1-2-3");
  EXPECT_EQ(StringUtility::JoinString<int>({1, 2}, "+", [](const int& i) { return "#" + std::to_string(i); }), "#1+#2");
  EXPECT_EQ(StringUtility::JoinString<std::string>({"a", "b"}, ""), "ab");
}
}  // namespace
