// Every catalogue stage "GameScripts/<4 digits>.xml" played headless by the game binary with each of its
// three replays beside the scripts ("replays/<name>.success.txt", ".failure.txt", ".secret.txt"): the
// success replay must end with result 1, the failure one with result 2 (the opposite outcome, which the
// second mode counts), and the secret one with secret 1. The plays run as parallel processes, each on
// a data folder whose preferences switch the screen wobble off (it only changes the look, and halves
// the cost of a headless frame). Stages made with the kit must also be heard in each of those plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/ZoSaveData.h"
#include "tests/stages/StageKit.h"
#include "engine/Platform.h"

namespace {

namespace fs = std::filesystem;

// Rows played by stage classes, whose own tests replay them from tests/stages/replays; until they have
// the three replays beside the scripts they are left out here (replays they do have are checked).
const std::vector<std::string> STAGE_CLASS_ROWS = {"0006", "0008", "0009", "0024", "0070", "0076"};

// Long enough for any stage; a script that never ends shows up as a missing "ScriptEnd".
constexpr int MAX_FRAMES = 3000;

const fs::path& ScriptDir() {
  static const fs::path dir = fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts";
  return dir;
}

std::vector<std::string> StageNames() {
  static const std::regex name("[0-9]{4}\\.xml");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(ScriptDir())) {
    const std::string file = e.path().filename().string();
    if (e.is_regular_file() && std::regex_match(file, name)) names.push_back(file.substr(0, 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct Play {
  std::string stage;
  std::string kind;  // "success", "failure" or "secret"
  std::string result;
  std::string secret;
  bool ended = false;
  bool errors = false;
  std::vector<std::string> sounds;  // clips started, one-shots and loops, in order
  std::vector<std::string> tracks;  // the clips among them started on a track
};

fs::path ReplayPath(const std::string& stage, const std::string& kind) {
  return ScriptDir() / "replays" / (stage + "." + kind + ".txt");
}

fs::path DataDir(const Play& play, const fs::path& work) { return work / (play.stage + "-" + play.kind); }

// Writes the preferences file of a fresh data folder with the game's own save code: wobble off.
bool PrepareDataDir(const fs::path& data) {
  fs::create_directories(data);
  const std::string previous = eng::Platform::DataDir();
  eng::Platform::SetDataDir(data.string());
  ZoSaveData::Preferences& prefs = ZoSaveData::PrefsData();
  const ZoSaveData::Preferences kept = prefs;
  prefs.YuragiEnabled = false;
  const bool saved = ZoSaveData::Instance().Save(ZoSaveData::DataKind::Preferences);
  prefs = kept;
  eng::Platform::SetDataDir(previous);
  return saved;
}

void RunPlay(Play& play, const fs::path& work) {
  const fs::path data = DataDir(play, work);
  const fs::path log = data / "log.txt";
  const std::string cmd = std::string("'") + PELMORA_BINARY + "' --headless --draw-only-screenshots --frames " + std::to_string(MAX_FRAMES) +
                          " --data-dir '" + data.string() + "' --play-script " + play.stage + " --input '" +
                          ReplayPath(play.stage, play.kind).string() + "' > /dev/null 2> '" + log.string() + "'";
  if (std::system(cmd.c_str()) != 0) play.errors = true;
  std::ifstream in(log);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("I result = ", 0) == 0) play.result = l.substr(11);
    if (l.rfind("I secret = ", 0) == 0) play.secret = l.substr(11);
    if (l == "I ScriptEnd") play.ended = true;
    for (const char* prefix : {"I audio play one shot:", "I audio play:"})
      if (l.rfind(prefix, 0) == 0) play.sounds.push_back(l.substr(std::string(prefix).size()));
    if (l.rfind("I audio play:", 0) == 0) play.tracks.push_back(l.substr(13));
    if (l.rfind("E ", 0) == 0) play.errors = true;
  }
}

// The clips the game loads: the audio manager's list in the boot template.
std::vector<std::string> LoadedClips() {
  std::ifstream in(fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScenes" / "Boot.prefab");
  const std::string boot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex clip("\"Sounds/([^\"]+)\"");
  std::vector<std::string> loaded;
  for (auto it = std::sregex_iterator(boot.begin(), boot.end(), clip); it != std::sregex_iterator(); ++it)
    loaded.push_back((*it)[1]);
  return loaded;
}

// A stage made with the kit is heard: its music runs, a cue sound (cue_*, or a call vo_*) plays, the
// player's action sounds (act_*) in the success, and each outcome has its sting. Every clip it names is
// one the game loads.
void ExpectHeard(const Play& p, const std::vector<std::string>& loaded) {
  auto any = [&p](std::initializer_list<const char*> prefixes) {
    for (const std::string& s : p.sounds)
      for (const char* pre : prefixes)
        if (s.rfind(pre, 0) == 0) return true;
    return false;
  };
  for (const std::string& s : p.sounds)
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), s), loaded.end()) << "clip " << s << " is not loaded";
  // The flower walk's stage object loops its walk sound as the music, so that stage plays none of its own.
  static const std::set<std::string> classMusic = {"0222"};
  if (classMusic.count(p.stage))
    EXPECT_FALSE(p.tracks.empty()) << "no walk loop";
  else
    EXPECT_TRUE(any({"bgm_"})) << "no music";
  EXPECT_TRUE(any({"cue_", "vo_"})) << "no cue sound";
  if (p.kind == "success") {
    EXPECT_TRUE(any({"act_"})) << "the player's action makes no sound";
    EXPECT_TRUE(any({"sting_ok"})) << "no success sting";
  } else if (p.kind == "failure") {
    EXPECT_TRUE(any({"sting_ng"})) << "no failure sting";
  } else {
    EXPECT_TRUE(any({"sting_secret"})) << "no secret sting";
  }
}

TEST(CatalogueTest, EveryStageReachesItsThreeOutcomes) {
  const std::vector<std::string> stages = StageNames();
  ASSERT_FALSE(stages.empty());

  std::vector<Play> plays;
  for (const std::string& s : stages) {
    for (const char* kind : {"success", "failure", "secret"}) {
      if (fs::exists(ReplayPath(s, kind))) {
        Play play;
        play.stage = s;
        play.kind = kind;
        plays.push_back(play);
      } else if (stagekit::OnTheKit(s) ||
                 std::find(STAGE_CLASS_ROWS.begin(), STAGE_CLASS_ROWS.end(), s) == STAGE_CLASS_ROWS.end()) {
        ADD_FAILURE() << "stage " << s << " has no replay " << ReplayPath(s, kind).filename();
      }
    }
  }

  const fs::path work = fs::temp_directory_path() / ("pelmora-catalogue-" + std::to_string(getpid()));
  fs::remove_all(work);
  for (const Play& p : plays) ASSERT_TRUE(PrepareDataDir(DataDir(p, work))) << p.stage << "." << p.kind;
  std::atomic<size_t> next{0};
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next++) < plays.size();) RunPlay(plays[i], work);
    });
  for (auto& t : pool) t.join();
  fs::remove_all(work);

  const std::vector<std::string> loaded = LoadedClips();
  ASSERT_FALSE(loaded.empty());
  for (const Play& p : plays) {
    SCOPED_TRACE(p.stage + "." + p.kind);
    if (stagekit::OnTheKit(p.stage)) ExpectHeard(p, loaded);
    EXPECT_TRUE(p.ended) << "the script did not end within " << MAX_FRAMES << " frames";
    EXPECT_FALSE(p.errors) << "the play logged an error or exited abnormally";
    if (p.kind == "success") {
      EXPECT_EQ(p.result, "1");
      EXPECT_EQ(p.secret, "0");
    } else if (p.kind == "failure") {
      EXPECT_EQ(p.result, "2");
      EXPECT_EQ(p.secret, "0");
    } else {
      EXPECT_TRUE(p.result == "1" || p.result == "2") << "result " << p.result;
      EXPECT_EQ(p.secret, "1");
    }
  }
}
}  // namespace
