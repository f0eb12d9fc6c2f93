// The record viewer in process: the pages A and D turn (three, or six once the second mode has been
// cleared), the page titles and modes, and an arrow pressed while the first page's chart still grows.
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneRecord.h"
#include "core/ZoText.h"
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

}  // namespace
}  // namespace scenetest
