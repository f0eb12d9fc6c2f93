// The record viewer in process: the pages A and D turn (three, or six once the second mode has been
// cleared), the page titles and modes, and an arrow pressed while the first page's chart still grows.
#include <nlohmann/json.hpp>

#include "core/ZoText.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneRecord.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

class ZoSceneRecordTest : public InProcessTest {
 protected:
  static ZoSceneRecord* Viewer() {
    for (ZoSceneRecord* s : eng::World::Get().FindComponents<ZoSceneRecord>())
      if (!s->GetObject()->Doomed()) return s;
    return nullptr;
  }
  static std::string Label(const std::string& path) {
    auto* label = ZoUtil::GetComponentInChild<SpriteTextCustom>(Viewer()->GetObject(), path);
    return label ? label->Text : "";
  }
  // The viewer on a record with the Recent rows empty and the others counted up, or beyond every category's
  // stage count (`full`).
  void BootViewer(bool secondModeCleared, bool full = false) {
    ZoSaveData::Record record;
    for (int row = 0; row < 6; ++row)
      for (int c = 0; c < 6 && row % 3 != 0; ++c)
        record.Scores[static_cast<size_t>(row)][static_cast<size_t>(c)] =
            static_cast<uint8_t>(full ? 200 : (c % 3 + 1) * (row + 1));
    record.GameClearCount[0] = 1;
    record.GameClearCount[1] = secondModeCleared ? 1 : 0;
    WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(record));
    Boot("ZoSceneRecord", 0, {});
    ASSERT_TRUE(StepUntil([] { return Viewer() && Viewer()->RecordView(); }, 30));
  }
  void WaitFadeIn() {
    ASSERT_TRUE(StepUntil(Fading, 60));
    ASSERT_TRUE(StepUntil([] { return !Fading(); }, 200));
    Steps(3);
  }
};

TEST_F(ZoSceneRecordTest, ArrowsTurnThreePagesRoundWithoutASecondModeClear) {
  BootViewer(false);
  WaitFadeIn();
  ASSERT_NE(Viewer(), nullptr);
  EXPECT_EQ(Viewer()->PageCount(), 3);
  const struct {
    const char* key;
    int page;
  } steps[] = {{"D", 1}, {"D", 2}, {"D", 0}, {"A", 2}, {"A", 1}};
  for (const auto& s : steps) {
    Tap(s.key);
    Steps(2);
    EXPECT_EQ(Viewer()->Page, s.page) << s.key;
    EXPECT_EQ(Label("navi/title"), ZoText::GetTextOfHorizontalLabel(20070 + s.page % 3)) << s.key;
    EXPECT_EQ(Viewer()->RecordView()->GameMode(), ZoConst::GameMode::Pelmora) << s.key;
  }
  EXPECT_GE(Count("I audio play one shot:se_cursor"), 5) << "each arrow plays its push sound";
}

TEST_F(ZoSceneRecordTest, TheSecondModesPagesFollowItsFirstClear) {
  BootViewer(true);
  WaitFadeIn();
  EXPECT_EQ(Viewer()->PageCount(), 6);
  Tap("A");
  Steps(2);
  EXPECT_EQ(Viewer()->Page, 5);
  EXPECT_EQ(Viewer()->RecordView()->GameMode(), ZoConst::GameMode::Dolvani);
  EXPECT_EQ(Label("navi/title"), ZoText::GetTextOfHorizontalLabel(20072));
  Steps(10);
  ExpectScreenLooksLike("record_second_mode_worst");
  for (int page : {0, 1, 2, 3}) {
    Tap("D");
    Steps(2);
    EXPECT_EQ(Viewer()->Page, page);
    EXPECT_EQ(Viewer()->RecordView()->GameMode(), page < 3 ? ZoConst::GameMode::Pelmora : ZoConst::GameMode::Dolvani);
  }
}

// The first page grows its chart over a second; D during the growth shows the next page complete at once
// and the growth does not carry on over it.
TEST_F(ZoSceneRecordTest, AnArrowDuringTheFirstGrowthShowsTheNewPageComplete) {
  BootViewer(false, true);
  ASSERT_TRUE(Viewer()->RecordView()->ChartAnimating());
  Steps(10);
  ASSERT_TRUE(Viewer()->RecordView()->ChartAnimating());
  Tap("D");
  Step();
  EXPECT_EQ(Viewer()->Page, 1);
  EXPECT_FALSE(Viewer()->RecordView()->ChartAnimating());
  Steps(30);
  for (int c = 0; c < 6; ++c)
    EXPECT_EQ(Label("recordView/chart/score" + std::to_string(c)), "100") << "category " << c;
}

class ZoSceneRecordReplayTest : public SceneReplayTest {
 protected:
  // The shown language's text of `id` in the master data.
  static std::string ShownText(int id) {
    const auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
    for (const char* list : {"TextMaster1", "TextMaster2"})
      for (const auto& row : db[list])
        if (row["id"].get<int>() == id) return row["text"][3].get<std::string>();
    return "";
  }
};

// The built game started on the viewer with and without a second-mode clear: A from the first page shows
// the last page, the second mode's worst run or the first mode's.
TEST_F(ZoSceneRecordReplayTest, AFromTheFirstPageShowsTheLastPage) {
  for (const bool cleared : {false, true}) {
    ZoSaveData::Record record;
    record.GameClearCount[0] = 1;
    record.GameClearCount[1] = cleared ? 1 : 0;
    WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(record));
    Result r = Run(At(150, "tap A"), 200, "", "--start-scene ZoSceneRecord");
    ASSERT_EQ(r.status, 0) << r.log;
    // The mode's name follows the page: the second mode's shows only when its page is reached.
    const std::string secondMode = "I get text:" + ShownText(20002);
    EXPECT_EQ(r.log.find(secondMode) != std::string::npos, cleared) << r.log;
    EXPECT_NE(r.log.find("I get text:" + ShownText(20072)), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("\nE "), std::string::npos) << r.log;
  }
}

}  // namespace
}  // namespace scenetest
