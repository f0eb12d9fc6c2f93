// A capped Dolvani run chosen in the main menu after a first clear and played in process: result 2 counts as
// success and result 1 as failure, "intermit2.save" after every stage, the judging into the second mode's
// rows, the run's introduction of its rule, the interim picture of the second run, and the final result's rank
// text of the second mode.
#include <nlohmann/json.hpp>

#include "core/ZoDesignParams.h"
#include "core/ZoText.h"
#include "presentation/SpriteTextCustom.h"
#include "scenes/ZoIntermitResultImage.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneGameMain.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

using RT = ZoConst::RecordType;

// The outcomes of the test stages at run positions 1..5.
constexpr int RESULT[5] = {2, 1, 2, 2, 0};

class ZoSceneGameMainDolvaniTest : public InProcessTest {
 protected:
  // Test scripts for the catalogue's first five second-run positions.
  std::string WriteStages() {
    nlohmann::json db =
        nlohmann::json::parse(Slurp(std::string(PELMORA_SOURCE_DIR) + "/resources/MasterData/MasterData.json"));
    const fs::path dir = mDir / "dolvani/GameScripts";
    fs::create_directories(dir);
    for (const auto& row : db["StageMaster"]) {
      const int no = row["stageNo2"].get<int>();
      if (no < 1 || no > 5) continue;
      std::ofstream(dir / (ZoSceneGameMain::ScriptName(row["uniqueId"].get<int>()) + ".xml"))
          << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<zoscript>\n  <frame count=\"0\"/>\n"
             "  <var name=\"result\" value=\""
          << RESULT[no - 1] << "\"/>\n  <frame count=\"30\"/>\n  <halt/>\n</zoscript>\n";
    }
    return (mDir / "dolvani").string();
  }
};

TEST_F(ZoSceneGameMainDolvaniTest, ContraryOutcomesAreBookedIntoTheSecondRun) {
  ZoSaveData::Record before;
  before.GameClearCount[0] = 1;  // the menu offers the second run
  WriteBytes(Data() / "record.save", ZoSaveData::EncodeRecord(before));
  // A moves the cursor from the first run to the second.
  Boot("", 5, {WriteStages()}, TouchTitle() + At(MENU_READY, "tap MenuA") + At(MENU_READY + 10, "tap MenuSpace"));
  Step();
  const int saved = Count("I Intermit Data Saved.");

  // The introduction: the crowd raises its arms, Vore sits down, and that gets the success stamp and a cheer.
  ASSERT_TRUE(StepUntilLine("I audio play one shot:act_bow", 1, MENU_READY + 300));
  EXPECT_EQ(Count("I audio play one shot:act_jump"), 1);
  EXPECT_EQ(Count("I audio play one shot:sting_ok"), 0);
  Steps(60);
  EXPECT_EQ(Count("I audio play one shot:sting_ok"), 1);
  EXPECT_EQ(Count("I audio play one shot:crowd_cheer"), 1);
  ExpectScreenLooksLike("dolvani_introduction");

  ZoSaveData::Intermit intermit;
  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE("after stage " + std::to_string(k));
    ASSERT_TRUE(StepUntilLine("I Intermit Data Saved.", saved + k, MENU_READY + 2500));
    intermit.StageResults[static_cast<size_t>(k - 1)] = RESULT[k - 1] == 2;
    intermit.StageIndex = k < 5 ? k + 1 : 0;
    EXPECT_EQ(Bytes(Data() / "intermit2.save"), ZoSaveData::EncodeIntermit(intermit));
  }
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), std::vector<uint8_t>(17, 0)) << "the first run's file is left alone";

  ZoSaveData::Record record;
  std::string problem;
  ASSERT_TRUE(ZoSaveData::DecodeRecord(Bytes(Data() / "record.save"), record, problem)) << problem;
  EXPECT_EQ(record.GameClearCount[0], 1);
  EXPECT_EQ(record.GameClearCount[1], 1);
  EXPECT_EQ(record.GetScores(0, RT::Recent), ZoSaveData::ScoreRow{});
  EXPECT_EQ(record.GetScores(1, RT::Maximum), record.GetScores(1, RT::Recent));  // first clear of the mode
  EXPECT_EQ(record.GetScores(1, RT::Minimum), record.GetScores(1, RT::Recent));
  EXPECT_GT(record.GetScoreSum(1, RT::Recent), 0);

  ASSERT_TRUE(StepUntilLine("I chapter score:3"));
  EXPECT_EQ(ZoIntermitResultImage::GameMode, 1);
  EXPECT_EQ(ZoIntermitResultImage::ImageIndex, ZoDesignParams::GetParam(400));
  Steps(60);
  ZoIntermitResultImage* image = eng::World::Get().FindComponent<ZoIntermitResultImage>();
  ASSERT_NE(image, nullptr);
  eng::Object* verdict = image->GetObject()->FindPath("intermitVerdict");
  ASSERT_NE(verdict, nullptr);
  EXPECT_TRUE(verdict->ActiveSelf());
  EXPECT_EQ(verdict->GetComponent<SpriteTextCustom>()->Text, ZoText::GetText(4023)) << "the second run's verdict";

  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_result", 1, 1500));
  ZoRecordView* view = eng::World::Get().FindComponent<ZoRecordView>();
  ASSERT_NE(view, nullptr);
  // The rank text comes from the second mode's table.
  const int c2 = (view->RecordRank == 0 || view->RecordRank == 5) ? 0 : view->RecordMaxCategory;
  SpriteTextCustom* text2 = view->GetObject()->FindPath("msg/text2")->GetComponent<SpriteTextCustom>();
  ASSERT_NE(text2, nullptr);
  EXPECT_EQ(text2->Text, ZoText::Format(ZoText::GetTextOfHorizontalLabel(21071),
                                        {ZoText::GetTextOfHorizontalLabel(21100 + 10 * view->RecordRank + c2)}));
}

}  // namespace
}  // namespace scenetest
