// A capped Pelmora run played in the game binary on fixed-outcome test stages: the resume file and the
// record after the judging, the secret, the interim comment's block score, and skipped empty positions.
#include <algorithm>
#include <bitset>

#include <nlohmann/json.hpp>

#include "core/ZoSaveData.h"
#include "scenes/ZoSceneGameMain.h"
#include "tests/scenes/SceneReplay.h"

namespace {

using scenetest::Bytes;
using scenetest::CountLines;

class ZoSceneGameMainTest : public scenetest::SceneReplayTest {
 protected:
  // Test stages 1..5 end at once with results 1, 0, 1, 1, 0; stage 1 also finds its secret.
  scenetest::Result PlayCappedRun(int cap, int frames, const std::string& extra = "") {
    return Run("", frames, "",
               "--start-scene ZoSceneGameMain --stage-count-cap " + std::to_string(cap) + extra + " --resources " +
                   std::string(PELMORA_SOURCE_DIR) + "/tests/scenes/fixtures/mainrun");
  }
  // An overlay whose catalogue lacks the rows of the given main ids.
  std::string CatalogueWithout(std::initializer_list<int> ids) {
    nlohmann::json db = nlohmann::json::parse(
        scenetest::Slurp(std::string(PELMORA_SOURCE_DIR) + "/resources/MasterData/MasterData.json"));
    auto& rows = db["StageMaster"];
    for (auto it = rows.begin(); it != rows.end();)
      it = std::find(ids.begin(), ids.end(), (*it)["uniqueId"].get<int>()) != ids.end() ? rows.erase(it) : it + 1;
    const scenetest::fs::path dir = mDir / "catalogue";
    scenetest::fs::create_directories(dir / "MasterData");
    std::ofstream(dir / "MasterData/MasterData.json") << db.dump();
    return " --resources " + dir.string();
  }
};

TEST_F(ZoSceneGameMainTest, CappedRunIsJudgedIntoTheRecord) {
  const scenetest::Result r = PlayCappedRun(5, 3400);
  ASSERT_EQ(r.status, 0) << r.log;

  ZoSaveData::Intermit expected;
  expected.StageIndex = 0;  // reset by the judging
  expected.StageResults[0] = expected.StageResults[2] = expected.StageResults[3] = true;
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), ZoSaveData::EncodeIntermit(expected));

  ZoSaveData::Record record;
  std::string problem;
  ASSERT_TRUE(ZoSaveData::DecodeRecord(Bytes(Data() / "record.save"), record, problem)) << problem;
  // Stages 1, 3 and 4 of the catalogue count for categories 5, 2 and 1.
  const ZoSaveData::ScoreRow row{0, 1, 1, 0, 0, 1};
  EXPECT_EQ(record.GetScores(0, ZoConst::RecordType::Recent), row);
  EXPECT_EQ(record.GetScores(0, ZoConst::RecordType::Maximum), row);  // first clear: copied both ways
  EXPECT_EQ(record.GetScores(0, ZoConst::RecordType::Minimum), row);
  EXPECT_TRUE(record.SecretFlags[0]);
  EXPECT_EQ(record.SecretFlags.count(), 1u);
  EXPECT_EQ(record.GameClearCount[0], 1);
  EXPECT_EQ(record.GameClearCount[1], 0);

  EXPECT_EQ(CountLines(r.log, "I chapter score:3"), 1) << r.log;
  EXPECT_EQ(CountLines(r.log, "I Record Data Saved."), 3) << r.log;  // start-up, the new secret, the judging
  EXPECT_EQ(CountLines(r.log, "I audio play one shot:se_result"), 1) << r.log;
}

TEST_F(ZoSceneGameMainTest, EmptyPositionsAreSkippedWithOneWarningEach) {
  // Positions 6 and 7 have no stage in this catalogue: they are skipped and booked as failed, and the
  // run still ends in the final result.
  const scenetest::Result r = PlayCappedRun(7, 3400, CatalogueWithout({6, 7}));
  ASSERT_EQ(r.status, 0) << r.log;
  for (int pos : {6, 7}) {
    const std::string prefix = "W ZoSceneGameMain: run position " + std::to_string(pos) + " has no stage, skipped";
    int n = 0;
    for (size_t at = r.log.find(prefix); at != std::string::npos; at = r.log.find(prefix, at + 1)) ++n;
    EXPECT_EQ(n, 1) << r.log;
  }
  ZoSaveData::Intermit out;
  std::string problem;
  ASSERT_TRUE(ZoSaveData::DecodeIntermit(Bytes(Data() / "intermit1.save"), 100, out, problem)) << problem;
  EXPECT_EQ(out.StageIndex, 0);
  EXPECT_FALSE(out.StageResults[5]);
  EXPECT_FALSE(out.StageResults[6]);
  EXPECT_EQ(CountLines(r.log, "I audio play one shot:se_graph"), 1) << r.log;
}

TEST(ZoSceneGameMainRules, StageCountsAndScriptNames) {
  EXPECT_EQ(ZoSceneGameMain::StageCountOf(ZoConst::GameMode::Pelmora, 100), 100);
  EXPECT_EQ(ZoSceneGameMain::StageCountOf(ZoConst::GameMode::Dolvani, 100), 50);
  EXPECT_EQ(ZoSceneGameMain::StageCountOf(ZoConst::GameMode::PelmoraPair, 100), 10);
  EXPECT_EQ(ZoSceneGameMain::StageCountOf(ZoConst::GameMode::Pelmora, 3), 3);
  EXPECT_EQ(ZoSceneGameMain::StageCountOf(ZoConst::GameMode::Trial, 100), 0);
  EXPECT_EQ(ZoSceneGameMain::ScriptName(12), "0012");
  EXPECT_EQ(ZoSceneGameMain::ScriptName(100), "0100");
}

}  // namespace
