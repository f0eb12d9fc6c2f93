/*
 * Checks how a text is chosen by language, how its line breaks are decoded and how posting
 * messages are put together from numbered texts. The fixture loads a small table into the shared
 * text instance before each test. The current language is a static setting, so it is saved first
 * and restored afterwards.
 */
#include "core/ZoText.h"

#include <gtest/gtest.h>

#include "core/ZoLocalization.h"
#include "engine/Log.h"

namespace {

using L = ZoLocalization::Language;

class ZoTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    mSaved = ZoLocalization::language;
    // Each text names its own id, so a message shows which texts it was built from.
    std::string json = R"({"TextMaster1": [)";
    const int ids[] = {21000, 21001, 21002, 21010, 21042, 21060, 21082, 20053, 23010, 23012, 23032, 23041, 23100};
    for (int id : ids) {
      const std::string t = "[" + std::to_string(id) + "]";
      // Five entries per text, in the order Japanese, English, Traditional Chinese, Simplified
      // Chinese, Korean. The trailing comma is valid because more rows follow.
      json += R"({"id": )" + std::to_string(id) + R"(, "text": [")" + t + R"(", ")" + t + R"(", ")" + t + R"(", ")" + t +
              R"(", ")" + t + R"("]},)";
    }
    // The formats exist only in the Simplified Chinese entry, so the message test has to set that
    // language. Text 1 holds a backslash and an n, not a line break; the lookup turns them into
    // one.
    json += R"({"id": 23000, "text": ["", "", "", "A{0}|{1}|{2}|{3}", ""]},
               {"id": 23002, "text": ["", "", "", "C{0}|{1}", ""]},
               {"id": 23003, "text": ["", "", "", "D{0}|{1}|{2}{{x}}", ""]},
               {"id": 1, "text": ["ja\\nja", "en", "tw", "cn", "ko"]}]})";
    ZospDatabase db;
    std::string error;
    ASSERT_TRUE(ZospDatabase::Parse(json, db, error)) << error;
    ASSERT_TRUE(ZoText::Instance().Load(db));
  }
  void TearDown() override {
    ZoLocalization::language = mSaved;
    eng::Log::SetEcho(true);
  }
  L mSaved = L::Japanese;
};

TEST_F(ZoTextTest, LanguageChoiceAndLineBreaks) {
  struct Case {
    L language;
    const char* vertical;    // GetText(id)
    const char* horizontal;  // GetTextOfHorizontalLabel(id)
  };
  // With English set, GetText still gives the Japanese text, and only the horizontal label gives
  // the English one.
  const Case cases[] = {
      {L::English, "ja\nja", "en"},
      {L::Chinese_Simplified, "cn", "cn"},
      {L::Japanese, "ja\nja", "ja\nja"},
      {L::Korean, "ko", "ko"},
  };
  for (const Case& c : cases) {
    ZoLocalization::language = c.language;
    EXPECT_EQ(ZoText::GetText(1), c.vertical);
    EXPECT_EQ(ZoText::GetTextOfHorizontalLabel(1), c.horizontal);
  }
  eng::Log::Clear();
  EXPECT_EQ(ZoText::GetText(999999, L::English), "");
  EXPECT_TRUE(eng::Log::Contains("I get text:"));
}

TEST_F(ZoTextTest, LocalizationFixedToSimplifiedChinese) {
  ZoLocalization::SetLocalizeLanguage();
  EXPECT_EQ(ZoLocalization::language, L::Chinese_Simplified);
  EXPECT_STREQ(ZoLocalization::GetResourceFileNamePrefix(), "_zh-cn");
  // Calls without an argument read the static language set above; an argument overrides it.
  EXPECT_TRUE(ZoLocalization::IsVerticalWritingLanguage());
  EXPECT_FALSE(ZoLocalization::IsVerticalWritingLanguage(L::English));
  EXPECT_STREQ(ZoLocalization::GetResourceFileNamePrefix(L::Chinese_Traditional), "_zh-tw");
}

TEST_F(ZoTextTest, PostingMessagesUseTheTextsOfTheirType) {
  ZoLocalization::language = L::Chinese_Simplified;
  // The first argument picks the format 23000 + type, so 0, 2 and 3 give A, C and D. Text 23100 is
  // appended after the filled format, and type 7 gives an empty message.
  EXPECT_EQ(ZoText::BuildTwitterMessage(0, 85, 2, 3, 2), "A85|[21002]|[21042]|[23012][23100]");
  EXPECT_EQ(ZoText::BuildTwitterMessage(0, 100, 2, 5, 0), "A100|[21002]|[21060]|[23010][23100]");
  EXPECT_EQ(ZoText::BuildTwitterMessage(2, 0, 0, 1, 2), "C[21082]|[23032][23100]");
  EXPECT_EQ(ZoText::BuildTwitterMessage(3, 42, 0, 1, 1), "D42|[20053]|[23041]{x}[23100]");
  EXPECT_EQ(ZoText::BuildTwitterMessage(7, 1, 1, 1, 1), "");
}

}  // namespace
