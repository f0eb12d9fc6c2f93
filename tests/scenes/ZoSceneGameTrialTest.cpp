// Trial play on the built game: a set played through from the trial menu on short fixture stages, the
// result comment, what "record.save" holds afterwards, and quitting from the pause dialog; in process, Esc
// during a stage's fade-in and the on-screen buttons while the set is left.
#include <nlohmann/json.hpp>

#include <map>

#include "engine/World.h"
#include "presentation/ScreenFader.h"
#include "scenes/ZoSceneDialog.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

// Offsets in "record.save": the secret flags, and the trial clear count (the third clear count).
constexpr size_t SECRET_FLAGS_OFFSET = 36;
constexpr size_t TRIAL_CLEAR_OFFSET = 66;
constexpr size_t RECORD_SIZE = 67;

constexpr int MENU_IN = 120;  // the trial menu has faded in

struct MasterData {
  std::map<int, int> params;
  std::map<int, std::string> textZh;  // the shown language's text of each id
  std::map<int, int> stageNo;         // main id -> place in the main run
};

MasterData ReadMasterData() {
  MasterData m;
  const auto db = nlohmann::json::parse(Slurp(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
  for (const auto& row : db["DesignParamMaster"]) m.params[row["id"].get<int>()] = row["value"].get<int>();
  for (const char* list : {"TextMaster1", "TextMaster2", "TextMaster3", "TextMasterSubtitle"})
    for (const auto& row : db[list]) m.textZh[row["id"].get<int>()] = row["text"][3].get<std::string>();
  for (const auto& row : db["StageMaster"]) m.stageNo[row["uniqueId"].get<int>()] = row["stageNo"].get<int>();
  return m;
}

// A stage that ends by itself after `frames` with the given outcome.
std::string FixtureStage(int result, int secret, int frames) {
  return "<zoscript notrim=\"true\" yuragi=\"false\">\n  <frame count=\"0\"/>\n  <var name=\"result\" value=\"" +
         std::to_string(result) + "\"/>\n  <var name=\"secret\" value=\"" + std::to_string(secret) +
         "\"/>\n  <drawRect id=\"bg\" pos=\"0,0,30\" size=\"480,480\" color=\"0.5,0.6,0.8,1\"/>\n  <frame count=\"" +
         std::to_string(frames) + "\"/>\n  <halt/>\n</zoscript>\n";
}

std::string Name4(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", id);
  return buf;
}

std::vector<std::string> LinesStartingWith(const std::string& log, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
  return out;
}

class ZoSceneGameTrialTest : public SceneReplayTest {
 protected:
  void SetUp() override {
    SceneReplayTest::SetUp();
    mMaster = ReadMasterData();
  }
  // Fixture scripts for every stage of `set`: the first `successes` succeed, the stage at `secretAt` finds its secret.
  void WriteSet(int set, int successes, int secretAt, int frames) {
    for (int k = 0; k < 10; ++k) {
      const int id = mMaster.params.at(100 + 10 * set + k);
      const std::string text = FixtureStage(k < successes ? 1 : 0, k == secretAt ? 1 : 0, frames);
      WriteBytes(Overlay() / "GameScripts" / (Name4(id) + ".xml"), {text.begin(), text.end()});
    }
  }
  fs::path Overlay() const { return mDir / "overlay"; }
  std::string WithOverlay() const { return "--start-scene ZoSceneTrialMenu --resources " + Overlay().string(); }

  MasterData mMaster;
};

TEST_F(ZoSceneGameTrialTest, SetPlaysItsStagesInOrderShowsTheCommentAndBooksOnlyTheSecret) {
  constexpr int SET = 1;
  constexpr int SUCCESSES = 7;
  WriteSet(SET, SUCCESSES, /*secretAt=*/0, /*frames=*/30);
  // A moves the cursor from the first set to the second; Space chooses it.
  const std::string replay = At(MENU_IN, "tap MenuA") + At(MENU_IN + 10, "tap MenuSpace");
  constexpr int RESULT_UP = 4300;  // the result script shows the comment
  Result r = Run(replay, 5200, std::to_string(RESULT_UP), WithOverlay());
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(RESULT_UP, "trial_result");  // the comment with Esc alone: the pad and Space do nothing here

  std::vector<std::string> expected;
  for (int k = 0; k < 10; ++k) expected.push_back(std::to_string(mMaster.params.at(110 + k)));
  EXPECT_EQ(LinesStartingWith(r.log, "I stage id : "), expected) << r.log;
  EXPECT_EQ(LinesStartingWith(r.log, "I stageId : "), expected) << r.log;
  // The introduction first, then ten stages, then the result script: twelve scripts.
  EXPECT_EQ(CountLines(r.log, "I ScriptBegin"), 12) << r.log;

  // Seven successes: comment index = parameter 507, shown as subtitle 510100 + index.
  const int comment = mMaster.params.at(500 + SUCCESSES);
  const std::string subtitle = "I get text:" + mMaster.textZh.at(510100 + comment);
  const size_t shown = r.log.find(subtitle);
  EXPECT_NE(shown, std::string::npos) << subtitle << "\n" << r.log;
  // The picture's rank text of that comment lands with the success sting.
  const size_t rank = r.log.find("I get text:" + mMaster.textZh.at(21081 + comment), shown);
  EXPECT_NE(rank, std::string::npos) << r.log;
  EXPECT_NE(r.log.find("I audio play one shot:sting_ok", rank == std::string::npos ? 0 : rank), std::string::npos)
      << r.log;
  // Back on the main menu (its title) after the result script has ended by itself.
  const std::string mainMenuTitle = "I get text:" + mMaster.textZh.at(20100);
  EXPECT_NE(r.log.find(mainMenuTitle, shown == std::string::npos ? 0 : shown), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("E "), std::string::npos) << r.log;

  // The record was saved once, for the new secret; the trial clear count stays in memory.
  EXPECT_EQ(CountLines(r.log, "I Record Data Saved."), 2) << r.log;  // the first start's, the secret's
  const std::vector<uint8_t> record = Bytes(Data() / "record.save");
  ASSERT_EQ(record.size(), RECORD_SIZE);
  const int n = mMaster.stageNo.at(mMaster.params.at(110));
  ASSERT_GE(n, 1);
  for (int bit = 0; bit < 128; ++bit) {
    const bool set = (record[SECRET_FLAGS_OFFSET + bit / 8] >> (bit % 8)) & 1;
    EXPECT_EQ(set, bit == n - 1) << "secret flag " << bit;
  }
  EXPECT_EQ(record[TRIAL_CLEAR_OFFSET], 0);
  // No resume record is kept: the run files are still the first start's defaults.
  EXPECT_EQ(CountLines(r.log, "I Intermit Data Saved."), 2) << r.log;
}

TEST_F(ZoSceneGameTrialTest, PauseThenYesLeavesTheSetForTheMainMenu) {
  WriteSet(0, 10, -1, /*frames=*/1800);
  // Space chooses the first set; after the introduction (480 frames) and the card the stage runs 1800 frames.
  const int paused = 1400;
  const std::string replay = At(MENU_IN, "tap MenuSpace") + At(paused, "tap Esc") + At(paused + 60, "tap MenuSpace");
  Result r = Run(replay, paused + 400, "", WithOverlay());
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(LinesStartingWith(r.log, "I stageId : "), std::vector<std::string>{std::to_string(mMaster.params.at(100))})
      << r.log;
  EXPECT_EQ(CountLines(r.log, "I ScriptResult = 1"), 0) << "the stage was left unfinished\n" << r.log;
  EXPECT_NE(r.log.find("I get text:" + mMaster.textZh.at(20100), r.log.find("I stageId : ")), std::string::npos)
      << r.log;
  EXPECT_EQ(CountLines(r.log, "I Record Data Saved."), 1) << r.log;  // only the first start's
}

// The trial scene played in process on set 0 of fixture stages.
class ZoSceneGameTrialInProcessTest : public InProcessTest {
 protected:
  void BootSet0(int frames) {
    const MasterData master = ReadMasterData();
    for (int k = 0; k < 10; ++k) {
      const std::string text = FixtureStage(1, 0, frames);
      const std::string name = Name4(master.params.at(100 + k)) + ".xml";
      WriteBytes(mDir / "overlay/GameScripts" / name, {text.begin(), text.end()});
    }
    mFirstStage = std::to_string(master.params.at(100));
    Boot("ZoSceneGameTrial", 0, {(mDir / "overlay").string()});
  }

  std::string mFirstStage;
};

TEST_F(ZoSceneGameTrialInProcessTest, EscDuringTheStageFadeInDoesNotPauseAndYesLeavesWithoutThePad) {
  BootSet0(600);
  ASSERT_TRUE(StepUntilLine("I stageId : " + mFirstStage, 1, 1500));
  ASSERT_TRUE(StepUntil(Fading, 10));
  Steps(20);
  ASSERT_TRUE(Fading());
  Tap("Esc");
  ASSERT_TRUE(StepUntil([] { return !Fading(); }, 120));
  Steps(50);
  EXPECT_FALSE(DialogUp()) << "Esc during the fade-in paused the stage";
  ExpectScreenLooksLike("trial_stage_after_esc_in_fade_in");  // the stage plays on, no dialog
  Tap("Esc");
  Steps(50);
  ASSERT_TRUE(DialogUp()) << "Esc after the fade-in pauses as usual";
  Tap("MenuSpace");  // Yes
  ASSERT_TRUE(StepUntil([] { return !DialogUp(); }, 200));
  Steps(30);
  ASSERT_TRUE(Fading());
  EXPECT_FALSE(PadShown()) << "the direction pad came back while the trial leaves";
}

}  // namespace
}  // namespace scenetest
