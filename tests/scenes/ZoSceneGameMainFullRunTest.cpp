// A whole 100-stage Pelmora run played in process: every position of the catalogue gets a one-frame test
// script that succeeds (every seventh also finds its secret), the interim script is a one-frame stand-in,
// and each stage-number card is skipped with the on-screen Space as soon as it takes the press.
#include <nlohmann/json.hpp>

#include "core/ZoApplication.h"
#include "core/ZoDesignParams.h"
#include "scenes/ZoIntermitResultImage.h"
#include "scenes/ZoRecordView.h"
#include "scenes/ZoSceneDaimon.h"
#include "scenes/ZoSceneFinalResult.h"
#include "scenes/ZoSceneGameMain.h"
#include "scenes/ZoSceneMainMenu.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

using RT = ZoConst::RecordType;

class ZoSceneGameMainFullRunTest : public InProcessTest {
 protected:
  // Writes the overlay; returns the main-run positions (stage numbers) that have a stage, by main id.
  std::map<int, int> WriteOverlay() {
    const fs::path dir = mDir / "overlay/GameScripts";
    fs::create_directories(dir);
    std::map<int, int> positions;
    nlohmann::json db =
        nlohmann::json::parse(Slurp(std::string(PELMORA_SOURCE_DIR) + "/resources/MasterData/MasterData.json"));
    for (const auto& row : db["StageMaster"]) {
      const int no = row["stageNo"].get<int>();
      if (no < 1 || no > 100) continue;
      const int id = row["uniqueId"].get<int>();
      positions[id] = no;
      std::ofstream(dir / (ZoSceneGameMain::ScriptName(id) + ".xml"))
          << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<zoscript>\n  <frame count=\"0\"/>\n"
             "  <var name=\"result\" value=\"1\"/>\n  <var name=\"secret\" value=\""
          << (no % 7 == 0 ? 1 : 0) << "\"/>\n  <frame count=\"1\"/>\n  <halt/>\n</zoscript>\n";
    }
    std::ofstream(dir / "s004.xml") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<zoscript>\n"
                                       "  <frame count=\"0\"/>\n  <frame count=\"1\"/>\n  <halt/>\n</zoscript>\n";
    return positions;
  }
};

TEST_F(ZoSceneGameMainFullRunTest, HundredStagesAreBookedJudgedAndShown) {
  const std::map<int, int> positions = WriteOverlay();
  Boot("ZoSceneGameMain", 0, {(mDir / "overlay").string()});

  // Plays until the final result's chart starts, pressing Space on each card once it can be skipped, and
  // noting the interim picture handed over after every fifth stage.
  std::vector<int> images;
  std::vector<std::pair<eng::Ref<eng::Camera>, uint32_t>> masks;
  eng::ObjectHandle card;
  int cardAge = 0;
  bool chart = false;
  size_t seen = 0;  // log lines looked at
  for (int frame = 0; frame < 30000 && !chart; ++frame) {
    ZoSceneDaimon* shown = eng::World::Get().FindComponent<ZoSceneDaimon>();
    if (shown && shown->GetObject() == card.Get()) {
      if (++cardAge % 10 == 0 && cardAge >= 20) Tap("Space");
    } else {
      card = shown ? eng::ObjectHandle(shown->GetObject()) : eng::ObjectHandle();
      cardAge = 0;
    }
    // The pictures are not what this run checks: the cameras draw nothing, which keeps it short.
    for (eng::Camera* cam : eng::World::Get().FindComponents<eng::Camera>())
      if (cam->CullingMask != 0) {
        masks.emplace_back(eng::Ref<eng::Camera>(cam), cam->CullingMask);
        cam->CullingMask = 0;
      }
    Step();
    const auto& lines = eng::Log::Lines();
    for (; seen < lines.size(); ++seen) {
      if (lines[seen] == "I chapter score:5") images.push_back(ZoIntermitResultImage::ImageIndex);
      if (lines[seen] == "I audio play one shot:se_graph") chart = true;
    }
  }
  for (auto& [cam, mask] : masks)
    if (eng::Camera* c = cam.Get()) c->CullingMask = mask;
  ASSERT_EQ(Count("I audio play one shot:se_graph"), 1) << "the run did not reach the final result";

  // Every position with a stage was played once, the others were skipped with one warning.
  for (const auto& [id, no] : positions) EXPECT_EQ(Count("I stageId : " + std::to_string(id)), 1) << id;
  int skipped = 0;
  for (const std::string& l : eng::Log::Lines())
    if (l.rfind("W ZoSceneGameMain: run position ", 0) == 0) ++skipped;
  EXPECT_EQ(static_cast<int>(positions.size()) + skipped, 100);
  EXPECT_EQ(Count("I Intermit Data Saved."), 99 + 1 + 2);  // each stage but the last, the judging, start-up

  // The twenty interim comments, each with its block's picture.
  const int full = skipped == 0 ? 20 : 0;
  if (full) {
    ASSERT_EQ(images.size(), 20u);
    for (int b = 1; b <= 20; ++b) EXPECT_EQ(images[static_cast<size_t>(b - 1)], ZoDesignParams::GetParam(299 + b)) << b;
  }

  // The files after the judging.
  ZoSaveData::Intermit intermit;
  ZoSaveData::Record expected;
  const ZoStageInfo* info = ZoApplication::StageInfo();
  ASSERT_NE(info, nullptr);
  ZoSaveData::ScoreRow row{};
  for (int i = 0; i < 100; ++i) {
    const ZoStageInfo::Stage* s = info->StageList1()[static_cast<size_t>(i)];
    if (!s || !positions.count(s->MainID)) continue;
    intermit.StageResults[static_cast<size_t>(i)] = true;
    for (int c = 0; c < ZoConst::ScoreCategoryCount; ++c)
      if (s->Score & (1 << c)) ++row[static_cast<size_t>(c)];
    if (s->StageNo % 7 == 0) expected.SecretFlags[static_cast<size_t>(s->StageNo - 1)] = true;
  }
  expected.GetScores(0, RT::Recent) = expected.GetScores(0, RT::Maximum) = expected.GetScores(0, RT::Minimum) = row;
  expected.GameClearCount[0] = 1;
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), ZoSaveData::EncodeIntermit(intermit));
  EXPECT_EQ(Bytes(Data() / "record.save"), ZoSaveData::EncodeRecord(expected));
  if (full) {
    int sum = 0;
    for (uint8_t v : row) sum += v;
    EXPECT_EQ(ZoSaveData::ContextData().RecordPerfect, sum == 100);  // the hits out of 100
    ZoRecordView* view = eng::World::Get().FindComponent<ZoRecordView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RecordRank, 5);
  }

  // The verdict, then Space back to the main menu, which now lists the second run too.
  ASSERT_TRUE(StepUntilLine("I audio play one shot:se_result", 1, 400));
  Steps(30);
  Tap("Space");
  ASSERT_TRUE(StepUntil(
      [] {
        ZoSceneMainMenu* menu = eng::World::Get().FindComponent<ZoSceneMainMenu>();
        return menu && menu->Enabled();
      },
      400));
  Steps(60);
  ExpectScreenLooksLike("main_menu_after_clear");
}

}  // namespace
}  // namespace scenetest
