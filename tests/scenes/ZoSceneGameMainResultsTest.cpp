// The end of a capped Pelmora run played in process: the interim comment's picture (score, verdict) after stage 5, the final
// result's growing radar chart, its verdict texts, and the way back to the main menu.
#include <nlohmann/json.hpp>

#include "core/ZoApplication.h"
#include "core/ZoDesignParams.h"
#include "core/ZoLocalization.h"
#include "core/ZoText.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoTextMesh.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoIntermitResultImage.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneFinalResult.h"
#include "scenes/ZoSceneMainMenu.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

class ZoSceneGameMainResultsTest : public InProcessTest {
 protected:
  // The text a label shows: its glyph text, or the text mesh that replaces it in a horizontal language.
  static std::string LabelText(eng::Object* root, const std::string& path) {
    eng::Object* label = root ? ZoUtil::FindChild(root, path) : nullptr;
    SpriteTextCustom* sprite = label ? label->GetComponent<SpriteTextCustom>() : nullptr;
    if (!sprite) return "<no label " + path + ">";
    ZoTextMesh* text = ZoUtil::GetZoTextMesh(sprite);
    GlyphTextMesh* mesh = text ? text->TextMesh() : nullptr;
    return ZoLocalization::IsVerticalWritingLanguage() || !mesh ? sprite->Text : mesh->Text;
  }
  // A catalogue of the five test stages alone, with categories chosen so that the run's rates are
  // 1/2, 2/3, 0, 3/4, 1/2 and 1/3 (stages 1, 3 and 4 succeed).
  std::string SmallCatalogue() {
    nlohmann::json db = nlohmann::json::parse(Slurp(std::string(PELMORA_SOURCE_DIR) + "/resources/MasterData/MasterData.json"));
    const char* names[ZoConst::ScoreCategoryCount] = {"makenai", "omoiyari", "tokekomu", "oyakume", "witSa", "ouyou"};
    const std::vector<std::vector<int>> categories = {{0, 1, 3}, {1, 2, 3, 5}, {1, 3, 5}, {3, 4}, {0, 2, 4, 5}};
    nlohmann::json rows = nlohmann::json::array();
    for (auto& row : db["StageMaster"]) {
      const int id = row["uniqueId"].get<int>();
      if (id < 1 || id > 5) continue;
      for (int c = 0; c < ZoConst::ScoreCategoryCount; ++c) row[names[c]] = false;
      for (int c : categories[static_cast<size_t>(id - 1)]) row[names[c]] = true;
      rows.push_back(row);
    }
    db["StageMaster"] = rows;
    fs::create_directories(mDir / "catalogue/MasterData");
    std::ofstream(mDir / "catalogue/MasterData/MasterData.json") << db.dump();
    return (mDir / "catalogue").string();
  }
};

TEST_F(ZoSceneGameMainResultsTest, InterimPictureThenGrowingChartVerdictAndBackToTheMenu) {
  Boot("ZoSceneGameMain", 5, {SmallCatalogue(), MainRunFixture()});

  // After stage 5 (stages 1, 3 and 4 successful): block 1's picture, three of five, the Pelmora mode.
  ASSERT_TRUE(StepUntilLine("I chapter score:3"));
  EXPECT_EQ(ZoIntermitResultImage::GameMode, 0);
  EXPECT_EQ(ZoIntermitResultImage::ResultIndex, 3);
  EXPECT_EQ(ZoIntermitResultImage::ImageIndex, ZoDesignParams::GetParam(300));
  // The score at once; the verdict lands a moment later with the success sting (more than half succeeded).
  const int stings = Count("I audio play one shot:sting_ok");
  Steps(10);
  ZoIntermitResultImage* image = eng::World::Get().FindComponent<ZoIntermitResultImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(LabelText(image->GetObject(), "intermitScore"), "3/5");
  eng::Object* verdict = ZoUtil::FindChild(image->GetObject(), "intermitVerdict");
  ASSERT_NE(verdict, nullptr);
  EXPECT_FALSE(verdict->ActiveSelf());
  EXPECT_EQ(LabelText(image->GetObject(), "intermitVerdict"), ZoText::GetText(4013));
  Steps(80);
  EXPECT_TRUE(verdict->ActiveSelf());
  EXPECT_EQ(Count("I audio play one shot:sting_ok"), stings + 1);
  EXPECT_EQ(Count("I audio play one shot:crowd_groan"), 0);
  ExpectScreenLooksLike("interim_comment");

  // The chart grows for five seconds.
  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_graph", 1, 1500));
  ZoSceneFinalResult* scene = eng::World::Get().FindComponent<ZoSceneFinalResult>();
  ASSERT_NE(scene, nullptr);
  eng::Object* view = ZoUtil::FindChild(scene->GetObject(), "recordView");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(LabelText(scene->GetObject(), "navi/label"), ZoText::GetTextOfHorizontalLabel(20043));
  eng::Object* window = ZoUtil::FindChild(view, "msg/window");
  ASSERT_NE(window, nullptr);
  Steps(150);
  EXPECT_FALSE(window->ActiveSelf()) << "the verdict waits for the chart";
  ExpectScreenLooksLike("radar_chart_growing");

  // Without a tap the verdict follows the growth: the best rate 3/4 is category 3's, rank 3.
  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_result", 1, 300));
  Steps(30);
  EXPECT_TRUE(window->ActiveSelf());
  ZoRecordView* rv = view->GetComponent<ZoRecordView>();
  ASSERT_NE(rv, nullptr);
  EXPECT_EQ(LabelText(view, "mode/name"), ZoText::GetTextOfHorizontalLabel(20000));
  EXPECT_EQ(rv->RecordMaxCategory, 3);
  EXPECT_EQ(rv->RecordRank, 3);
  EXPECT_EQ(LabelText(view, "msg/text1"),
            ZoText::Format(ZoText::GetTextOfHorizontalLabel(21070), {ZoText::GetTextOfHorizontalLabel(21003)}));
  EXPECT_EQ(LabelText(view, "msg/text2"),
            ZoText::Format(ZoText::GetTextOfHorizontalLabel(21071), {ZoText::GetTextOfHorizontalLabel(21043)}));
  const char* percents[] = {"50", "66", "0", "75", "50", "33"};
  for (int i = 0; i < ZoConst::ScoreCategoryCount; ++i)
    EXPECT_EQ(LabelText(view, "chart/score" + std::to_string(i)), percents[i]) << i;
  ExpectScreenLooksLike("final_result");

  // The on-screen Space returns to the main menu.
  Tap("Space");
  ASSERT_TRUE(StepUntil(
      [] {
        ZoSceneMainMenu* menu = eng::World::Get().FindComponent<ZoSceneMainMenu>();
        return menu && menu->Enabled();
      },
      300));
  EXPECT_EQ(eng::World::Get().FindComponent<ZoSceneFinalResult>(), nullptr);
}

TEST_F(ZoSceneGameMainResultsTest, TouchDuringTheGrowthShowsTheFinalChartAndVerdictAtOnce) {
  // The chart starts growing at a fixed frame of this run; the touch comes a second into the growth.
  constexpr int TOUCH_AT = 2785;
  Boot("ZoSceneGameMain", 5, {SmallCatalogue(), MainRunFixture()},
       At(TOUCH_AT, "touch-down 427 240") + At(TOUCH_AT + 2, "touch-up 427 240"));
  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_graph", 1, TOUCH_AT));
  ASSERT_LT(Frame(), TOUCH_AT - 30) << "the run got longer: move the touch";
  ASSERT_GT(Frame(), TOUCH_AT - 250) << "the run got shorter: move the touch";
  Steps(TOUCH_AT - Frame());
  EXPECT_EQ(Count("I audio play one shot:se_result"), 0);
  Steps(3);
  EXPECT_EQ(Count("I audio play one shot:se_result"), 1) << "the verdict right after the touch";
  Steps(30);
  ExpectScreenLooksLike("final_result");
}

}  // namespace
}  // namespace scenetest
