// The extra stages in endless mode, played in-process by a player that watches the stage and the log: the
// stadium wave through its difficulty levels until the player stops raising, and the batting stage through
// its six levels.
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "core/ZoSaveData.h"
#include "tests/stages/StagePlayer.h"

namespace stagetest {
namespace {

const eng::Vec3 STICK_UP{0, 1, 0};

struct WaveRun {
  std::string result;
  std::vector<int> steps;  // frames per place of each caught wave, measured just before the player's place
  size_t rises = 0;        // rises seen, for failure messages
  int frames = 0;
};

// The extra scene plays the stadium wave ("0006", endless). The player pushes the stick up for one frame
// whenever a neighbour of its own place (7) rises, until it has raised `catches` times.
WaveRun PlayWave(const std::vector<fs::path>& overlays, int catches, int frameLimit) {
  InProcessGame game("ZoSceneGameExtra", "", overlays, 1);
  EXPECT_TRUE(game.Ok());
  WaveWatcher watcher;
  WaveRun run;
  bool press = false;
  int lastPress = -1000;
  int raised = 0;
  for (int frame = 0; frame < frameLimit; ++frame) {
    const bool now = press;
    press = false;
    if (!game.Frame([now] { Q_InGamebtnController::Q_Input = now ? STICK_UP : eng::Vec3{0, 0, 0}; })) break;
    watcher.Observe(frame);
    if (raised < catches && !watcher.Rising(7) && frame - lastPress > 30 && watcher.RoseAt(frame, {6, 8})) {
      press = true;
      lastPress = frame;
      ++raised;
      run.steps.push_back(watcher.StepBefore(watcher.RoseAt(frame, {6}) ? 6 : 8));
    }
    for (const std::string& l : game.NewLogLines())
      if (l.rfind("I ScriptResult = ", 0) == 0) run.result = l.substr(17);
    if (!run.result.empty()) break;
  }
  // The scene books the score once the runner's end wait is over.
  for (int i = 0; i < 60; ++i) game.Frame(nullptr);
  run.rises = watcher.Rises().size();
  run.frames = game.FrameNumber();
  return run;
}

TEST(ZoSceneGameExtraEndlessTest, WaveScoresEveryCaughtWavePastTheLastLevelAndStoresTheBest) {
  // The stage template's levels start at waves 5, 12 and 20; fakes (from level 1) are left alone.
  const WaveRun run = PlayWave({}, 22, 8000);
  ASSERT_EQ(run.result, "22") << run.rises << " rises, " << run.steps.size() << " raises in " << run.frames << " frames";
  ASSERT_EQ(run.steps.size(), 22u);
  for (size_t i = 0; i < 5; ++i) EXPECT_GE(run.steps[i], 12) << "wave " << i + 1 << " at 4 to 5 places per second";
  for (size_t i = 20; i < 22; ++i) EXPECT_LE(run.steps[i], 8) << "wave " << i + 1 << " at 8 to 12 places per second";
  EXPECT_EQ(ZoSaveData::RecordData().ExtraScores[0], 22);
}

TEST(ZoSceneGameExtraEndlessTest, WaveLevelsFollowTheirStartCountsOneLevelPerWave) {
  // A fixture table with one fixed speed per level and no fakes: 4, 6, 8 and 12 places per second, from
  // waves 0, 2, 4 and 6.
  const fs::path overlay = fs::temp_directory_path() / ("pelmora-wave-levels-" + std::to_string(getpid()));
  fs::remove_all(overlay);
  fs::create_directories(overlay / "GamePrefabs/wave");
  auto tpl = nlohmann::json::parse(
      std::ifstream(fs::path(PELMORA_SOURCE_DIR) / "resources/GamePrefabs/wave/ZoWaveGame.prefab"));
  nlohmann::json levels = nlohmann::json::array();
  const float speeds[] = {4, 6, 8, 12};
  for (int k = 0; k < 4; ++k)
    levels.push_back({{"StartCount", 2 * k}, {"SpeedMin", speeds[k]}, {"SpeedMax", speeds[k]}, {"IntervalMin", 0.5},
                      {"IntervalMax", 0.5}, {"FakeRate", 0}, {"WaveWidthRange", 0}});
  tpl["components"][0]["fields"]["Stages"] = levels;
  std::ofstream(overlay / "GamePrefabs/wave/ZoWaveGame.prefab") << tpl.dump(1);

  const WaveRun run = PlayWave({overlay}, 8, 6000);
  fs::remove_all(overlay);
  ASSERT_EQ(run.result, "8") << run.rises << " rises, " << run.steps.size() << " raises in " << run.frames << " frames";
  // Frames per place: 15, 10, 8 (7.5 rounded up by the frame clock) and 5.
  EXPECT_EQ(run.steps, (std::vector<int>{15, 15, 10, 10, 8, 8, 5, 5}));
}


// Writes the master data with the batting levels of the fixture: level k from score k, a flight of
// 2 - 0.1 k seconds, one second of pitch wait, no hardest pitches; and the extra scene set to batting.
fs::path BattingOverlay() {
  const fs::path overlay = fs::temp_directory_path() / ("pelmora-batting-levels-" + std::to_string(getpid()));
  fs::remove_all(overlay);
  fs::create_directories(overlay / "MasterData");
  fs::create_directories(overlay / "GameScenes");
  auto db = nlohmann::json::parse(std::ifstream(fs::path(PELMORA_SOURCE_DIR) / "resources/MasterData/MasterData.json"));
  for (auto& row : db["DesignParamMaster"]) {
    const int id = row["id"].get<int>();
    if (id < 1200 || id >= 1260) continue;
    const int k = (id - 1200) / 10, n = id % 10;
    if (n == 0) row["value"] = k;
    if (n == 3 || n == 4) row["value"] = 2000 - 100 * k;
    if (n == 5 || n == 6) row["value"] = 1000;
    if (n == 7) row["value"] = 0;
  }
  std::ofstream(overlay / "MasterData/MasterData.json") << db.dump(1);
  auto scene = nlohmann::json::parse(std::ifstream(fs::path(PELMORA_SOURCE_DIR) / "resources/GameScenes/ZoSceneGameExtra.prefab"));
  scene["components"][0]["fields"]["Stage"] = 2;
  std::ofstream(overlay / "GameScenes/ZoSceneGameExtra.prefab") << scene.dump(1);
  return overlay;
}

TEST(ZoSceneGameExtraEndlessTest, BattingClimbsOneLevelPerPitchUntilTheFirstStrike) {
  const fs::path overlay = BattingOverlay();
  InProcessGame game("ZoSceneGameExtra", "", {overlay}, 1);
  ASSERT_TRUE(game.Ok());
  constexpr int HITS = 7;
  std::vector<float> flights;
  std::string result;
  float flight = 0;
  int swingAt = -1, swings = 0;
  for (int frame = 0; frame < 9000 && result.empty(); ++frame) {
    const bool swing = frame == swingAt;
    game.Frame([swing] { Q_InGameBtn::Space_InGame = swing; });
    for (const std::string& l : game.NewLogLines()) {
      if (l.rfind("I flying time : ", 0) == 0) flights.push_back(flight = std::stof(l.substr(16)));
      // Released this frame: swing at 95 % of the flight, a hit (no fouls in endless mode).
      if (l == "I audio play one shot:se_laser" && swings < HITS) {
        swingAt = frame + static_cast<int>(0.95f * flight * 60);
        ++swings;
      }
      if (l.rfind("I ScriptResult = ", 0) == 0) result = l.substr(17);
    }
  }
  fs::remove_all(overlay);
  EXPECT_EQ(result, std::to_string(HITS));
  // Pitch p is thrown at level min(p - 1, 5): one level per pitch, the last one kept; the strike pitch too.
  const std::vector<float> expected = {2.0f, 1.9f, 1.8f, 1.7f, 1.6f, 1.5f, 1.5f, 1.5f};
  ASSERT_EQ(flights.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(flights[i], expected[i], 1e-4) << "pitch " << i + 1;
}

}  // namespace
}  // namespace stagetest
