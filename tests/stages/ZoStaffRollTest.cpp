// The credits roll over credits texts of the test's own: pages, "EOP", empty entries, the fades, a restart
// after the end, and a template without labels.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "core/ZospDatabase.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/SpriteUtil.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "tests/stages/StageObjects.h"

namespace {

using stagetest::StageObjects;

constexpr int PAGE_FRAMES = 330;  // 1 s in, 3 s shown, 1 s out, 0.5 s hidden
constexpr int SHOWN = 90;         // frames into a page: fully faded in

class Roll {
 public:
  // Replaces the text table by `credits` (id, text) before the fixture makes its roll, and steps to the
  // roll's first page (or 60 frames past its making when nothing is shown).
  // `language` is set once the game has booted (the boot sets its own).
  explicit Roll(const std::vector<std::pair<int, std::string>>& credits,
                ZoLocalization::Language language = ZoLocalization::Language::Chinese_Simplified)
      : mStage("calls", "calls") {
    mLanguage = ZoLocalization::language;
    ZoLocalization::language = language;
    ZospDatabase db;
    for (const auto& [id, text] : credits) {
      TextMasterEntity e;
      e.id = id;
      e.japanese = e.english = e.chineseTraditional = e.chineseSimplified = e.korean = text;
      db.TextMaster3.push_back(e);
    }
    ZoText::Instance().Load(db);
    for (int i = 0; i < 200 && !StageObjects::Find("roll"); ++i) mStage.Step();
    for (int i = 0; i < 60 && Page() == std::array<std::string, 4>{}; ++i) mStage.Step();
  }
  ~Roll() {
    ZoLocalization::language = mLanguage;
    ZoText::Instance().Load();
  }
  bool Ok() const { return mStage.Ok() && StageObjects::Find("roll"); }

  static std::array<std::string, 4> Page() {
    std::array<std::string, 4> texts;
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = StageObjects::Shown("roll", "l" + std::to_string(i));
    return texts;
  }
  static float Alpha() {
    eng::Object* label = StageObjects::Find("roll")->FindChild("l0");
    return SpriteUtil::GetVerticesColor(label).a;
  }
  void Steps(int n) { mStage.Steps(n); }

 private:
  StageObjects mStage;
  ZoLocalization::Language mLanguage;
};

using Page = std::array<std::string, 4>;

TEST(ZoStaffRoll, EmptyFirstEntryEndsTheRollAtOnce) {
  Roll roll({});
  ASSERT_TRUE(roll.Ok());
  roll.Steps(PAGE_FRAMES);
  EXPECT_EQ(Roll::Page(), Page{});
}

struct PagesCase {
  const char* name;
  std::vector<std::pair<int, std::string>> credits;
  std::vector<Page> pages;  // each page as shown; then the roll has ended
};

class ZoStaffRollPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(ZoStaffRollPages, PagesAsShown) {
  const PagesCase& c = GetParam();
  Roll roll(c.credits);
  ASSERT_TRUE(roll.Ok());
  roll.Steps(SHOWN);
  for (size_t k = 0; k < c.pages.size(); ++k) {
    EXPECT_EQ(Roll::Page(), c.pages[k]) << "page " << k;
    EXPECT_FLOAT_EQ(Roll::Alpha(), 1) << "page " << k;
    roll.Steps(PAGE_FRAMES);
  }
  EXPECT_EQ(Roll::Page(), c.pages.back()) << "no page after the last; its labels stay as they were";
  EXPECT_FLOAT_EQ(Roll::Alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Credits, ZoStaffRollPages,
    ::testing::Values(
        // A full page needs no "EOP"; the next page starts at the entry after the last label.
        PagesCase{"FullPages", {{2000, "a"}, {2001, "b"}, {2002, "c"}, {2003, "d"}, {2004, "e"}},
                  {{"a", "b", "c", "d"}, {"e", "", "", ""}}},
        // "EOP" after three names blanks the fourth label; the next page starts after the "EOP".
        PagesCase{"EopAfterThreeNames", {{2000, "a"}, {2001, "b"}, {2002, "c"}, {2003, "EOP"}, {2004, "d"}},
                  {{"a", "b", "c", ""}, {"d", "", "", ""}}},
        // An empty entry ends its page; the roll goes on at the entry after it, which has a text.
        PagesCase{"EmptyEntryInsideAPage", {{2000, "a"}, {2002, "b"}, {2003, "c"}},
                  {{"a", "", "", ""}, {"b", "c", "", ""}}}),
    [](const ::testing::TestParamInfo<PagesCase>& info) { return std::string(info.param.name); });

TEST(ZoStaffRoll, FadesInStaysAndFadesOut) {
  Roll roll({{2000, "a"}});
  ASSERT_TRUE(roll.Ok());
  EXPECT_LT(Roll::Alpha(), 0.1f);
  roll.Steps(30);
  EXPECT_NEAR(Roll::Alpha(), 0.5f, 0.1f);
  roll.Steps(60);
  EXPECT_FLOAT_EQ(Roll::Alpha(), 1);
  roll.Steps(180);
  EXPECT_NEAR(Roll::Alpha(), 0.5f, 0.1f);
  roll.Steps(40);
  EXPECT_FLOAT_EQ(Roll::Alpha(), 0);
}

// Restarted after the end, the roll reads the same (empty) entry again and ends at once.
TEST(ZoStaffRoll, RestartAfterTheEndEndsAtOnce) {
  Roll roll({{2000, "a"}, {2001, "EOP"}});
  ASSERT_TRUE(roll.Ok());
  roll.Steps(PAGE_FRAMES + 10);
  StageObjects::Call("roll", "StartStaffRoll");
  roll.Steps(SHOWN);
  EXPECT_EQ(Roll::Page(), (Page{"a", "", "", ""}));
  EXPECT_FLOAT_EQ(Roll::Alpha(), 0);
}

// Written horizontally, the names and their fade go to each label's text mesh.
TEST(ZoStaffRoll, HorizontalLanguageFadesTheTextMeshes) {
  Roll roll({{2000, "Director"}, {2001, "The cat next door"}}, ZoLocalization::Language::English);
  ASSERT_TRUE(roll.Ok());
  roll.Steps(SHOWN + 60);
  eng::Object* rollObject = StageObjects::Find("roll");
  const char* names[] = {"Director", "The cat next door", "", ""};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* sprite = rollObject->FindChild("l" + std::to_string(i))->GetComponent<SpriteTextCustom>();
    EXPECT_EQ(sprite->Text, "");
    ZoTextMesh* mesh = ZoUtil::GetZoTextMesh(sprite);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->TextMesh(), nullptr);
    EXPECT_EQ(mesh->TextMesh()->Text, names[i]);
    EXPECT_FLOAT_EQ(mesh->TextMesh()->Color.a, 1);
  }
  roll.Steps(150);
  auto* sprite = rollObject->FindChild("l0")->GetComponent<SpriteTextCustom>();
  EXPECT_LT(ZoUtil::GetZoTextMesh(sprite)->TextMesh()->Color.a, 0.6f);
}

TEST(ZoStaffRoll, NoLabelsIsLoggedOnceAndRollsNothing) {
  Roll roll({{2000, "a"}});
  ASSERT_TRUE(roll.Ok());
  StageObjects::Call("rollNoLabels", "StartStaffRoll");
  roll.Steps(SHOWN);
  EXPECT_EQ(StageObjects::Logged("E ZoStaffRoll: no Sprites on 'rollNoLabels'"), 1);
}

}  // namespace
