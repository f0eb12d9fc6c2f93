/*
 * Starts the application in a headless engine on an empty temporary data folder and checks what a
 * start does to the log, the save files, the scene tree and the master volume. Boot builds the
 * runner, instantiates the boot template and steps some frames; the tests then read the result
 * through ZoApplication::Instance() and the global log. Log and instance are shared by the whole
 * process, so each start clears the log and each test drops its runner at the end. The last test
 * runs the built program as a child process and expects the same log lines and file bytes.
 */
#include "core/ZoApplication.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/ZoAudioManager.h"
#include "core/ZoLocalization.h"
#include "core/ZoSaveData.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "tests/core/CoreTestUtil.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The Intermit pair stands twice because there are two resume files. Each Saved line comes before
// its Loaded line because a missing file is first written with defaults and then read.
const std::vector<std::string> STARTUP_LINES = {
    "I Application Awake",
    "I screen height = 480",
    "I screen width  = 854",
    "I SteamManager Initialize Success",
    "I Preferences Data Saved.",
    "I Preferences Data Loaded.",
    "I Record Data Saved.",
    "I Record Data Loaded.",
    "I Intermit Data Saved.",
    "I Intermit Data Loaded.",
    "I Intermit Data Saved.",
    "I Intermit Data Loaded.",
    "I Application Start",
};

// "E " is in the list so that any error line lands in the compared result and breaks the equality
// with STARTUP_LINES.
const std::vector<std::string> STARTUP_PREFIXES = {"I Application", "I screen", "I SteamManager", "I Preferences",
                                                   "I Record", "I Intermit", "E "};

class ZoApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  void TearDown() override {
    // The runner goes first, so whatever the engine logs while shutting down is still not echoed.
    mRunner.reset();
    eng::Log::SetEcho(true);
  }
  // Brings the engine up and opens the first scene, as the game's main does.
  void Boot(eng::Options opts, int frames) {
    // A test may boot twice; clearing here leaves only the lines of the current start.
    eng::Log::Clear();
    mRunner = std::make_unique<eng::HeadlessRunner>(opts);
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    // Stage data must not be present before the boot scene exists. This holds for a second Boot
    // too, so the data of an earlier run has to be gone by then.
    EXPECT_EQ(ZoApplication::StageInfo(), nullptr);
    auto boot = eng::Resources::LoadTemplate("GameScenes/Boot");
    ASSERT_NE(boot, nullptr);
    ASSERT_NE(eng::World::Get().Instantiate(*boot), nullptr);
    for (int i = 0; i < frames; ++i) mRunner->Step();
  }
  Bytes File(const char* name) const { return coretest::ReadBytes(mData.File(name)); }

  coretest::TempDir mData;
  std::unique_ptr<eng::HeadlessRunner> mRunner;
};

TEST_F(ZoApplicationTest, FirstStartLogsInOrderWritesDefaultsAndPushesTheStartScene) {
  Boot(coretest::HeadlessOptions(mData.Path()), 3);
  EXPECT_EQ(coretest::LinesStartingWith(STARTUP_PREFIXES), STARTUP_LINES);
  // Volume step 3, wobble on, then four empty strings of one length byte each.
  EXPECT_EQ(File("prefs.save"), (Bytes{3, 1, 0, 0, 0, 0}));
  // 36 score bytes, 16 bytes of secret flags, three 4-byte extra scores and 3 clear counts make
  // 67.
  EXPECT_EQ(File("record.save"), Bytes(67, 0));
  // One byte of stage position and 128 result bits: 1 + 16 = 17.
  EXPECT_EQ(File("intermit1.save"), Bytes(17, 0));
  EXPECT_EQ(File("intermit2.save"), Bytes(17, 0));

  ZoApplication* app = ZoApplication::Instance();
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(app->Started());
  EXPECT_FALSE(app->Enabled());  // the pushed scene disabled the root
  eng::Object* scene = app->GetObject()->FindChild("ZoSceneTitle(Clone)");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetComponent<ZoScene>()->ParentScene(), app->GetObject());
  ASSERT_NE(eng::Camera::Main(), nullptr);
  EXPECT_EQ(eng::Camera::Main()->OrthographicSize, 240);
  EXPECT_EQ(ZoLocalization::language, ZoLocalization::Language::Chinese_Simplified);

  // Fixture volume steps are 0, 20, ... 100 percent; the default step 3 gives 0.6.
  const std::array<float, 6> table = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(app->GetVolumeFromIndex(i), table[i]) << i;
  ASSERT_NE(ZoAudioManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(ZoAudioManager::Instance()->MasterVolume(), 0.6f);
  ASSERT_NE(ZoApplication::StageInfo(), nullptr);
  EXPECT_NE(ZoApplication::StageInfo()->StageList1()[0], nullptr);
}

TEST_F(ZoApplicationTest, SecondStartReadsTheFilesAndWritesNothing) {
  Boot(coretest::HeadlessOptions(mData.Path()), 2);
  // Assigning a new runner would construct it before the old one is destroyed, so the first is
  // dropped explicitly. From here nothing is running that could write the files changed below.
  mRunner.reset();
  // Step 5 and wobble off both differ from the defaults 3 and 1, so the checks below cannot pass
  // if this file is ignored.
  coretest::WriteBytes(mData.File("prefs.save"), {5, 0, 0, 0, 0, 0});
  const auto stamp = std::filesystem::last_write_time(mData.File("record.save"));
  Boot(coretest::HeadlessOptions(mData.Path()), 2);
  for (const std::string& l : eng::Log::Lines()) EXPECT_EQ(l.find("Saved."), std::string::npos) << l;
  EXPECT_EQ(std::filesystem::last_write_time(mData.File("record.save")), stamp);
  EXPECT_EQ(ZoSaveData::PrefsData().SoundVolume, 5);
  EXPECT_FALSE(ZoSaveData::PrefsData().YuragiEnabled);
  EXPECT_FLOAT_EQ(ZoAudioManager::Instance()->MasterVolume(), 1.0f);
}

TEST_F(ZoApplicationTest, StartSceneOptionOverridesTheSetting) {
  eng::Options opts = coretest::HeadlessOptions(mData.Path());
  opts.startScene = "TestChangedScene";
  Boot(opts, 2);
  EXPECT_NE(ZoApplication::Instance()->GetObject()->FindChild("TestChangedScene(Clone)"), nullptr);
  EXPECT_EQ(ZoApplication::Instance()->GetObject()->FindChild("ZoSceneTitle(Clone)"), nullptr);
}

TEST_F(ZoApplicationTest, DuplicateIdStopsStartUpWithOneErrorLine) {
  eng::Options opts = coretest::HeadlessOptions(mData.Path());
  // Put ahead of the ordinary fixture directories, which stay in the list.
  opts.resourceDirs.insert(opts.resourceDirs.begin(), std::string(PELMORA_SOURCE_DIR) + "/tests/core/fixtures-duplicate");
  Boot(opts, 3);
  // Comparing the whole list also proves that the error is reported once, although three frames
  // run.
  EXPECT_EQ(coretest::LinesStartingWith({"E "}),
            std::vector<std::string>{"E master data: duplicate text id 20000 in TextMaster2"});
  EXPECT_FALSE(eng::Log::Contains("I Application Start"));
  // Start-up has to stop before the save data is loaded; otherwise the default files would exist.
  EXPECT_FALSE(std::filesystem::exists(mData.File("prefs.save")));
  EXPECT_EQ(ZoApplication::Instance()->GetObject()->FindChild("ZoSceneTitle(Clone)"), nullptr);
}

TEST_F(ZoApplicationTest, SecondApplicationRemovesItself) {
  Boot(coretest::HeadlessOptions(mData.Path()), 1);
  ZoApplication* first = ZoApplication::Instance();
  eng::Object* other = eng::World::Get().CreateObject("Other");
  other->AddComponent<ZoApplication>();
  mRunner->Step();
  // Only the surplus component goes. The object that carried it stays, and Instance() keeps the
  // first application.
  EXPECT_EQ(other->GetComponent<ZoApplication>(), nullptr);
  EXPECT_NE(eng::World::Get().Find("Other"), nullptr);
  EXPECT_EQ(ZoApplication::Instance(), first);
}

// The built game, as a player starts it: log order on stderr and the four files.
TEST(ZoApplicationBinaryTest, HeadlessRunOnAnEmptyDataFolder) {
  coretest::TempDir data;
  // The dummy SDL drivers let the game run without a display or sound device. popen hands over
  // standard output only, so 2>&1 is what brings the log lines into the pipe.
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '") + PELMORA_BINARY +
                          "' --headless --frames 120 --data-dir '" + data.Path() + "' --resources '" +
                          coretest::FixtureDir() + "' 2>&1";
  FILE* pipe = ::popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  // pclose returns the wait status, so 0 means a normal exit with code 0; otherwise the whole
  // output is printed.
  EXPECT_EQ(::pclose(pipe), 0) << out;
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // A last line without a newline still counts; start then becomes size + 1 and ends the loop.
    if (end == std::string::npos) end = out.size();
    std::string l = out.substr(start, end - start);
    for (const std::string& p : STARTUP_PREFIXES)
      if (l.rfind(p, 0) == 0) {
        // One match is enough; the break keeps a line from being listed twice.
        lines.push_back(l);
        break;
      }
    start = end + 1;
  }
  EXPECT_EQ(lines, STARTUP_LINES) << out;
  EXPECT_EQ(coretest::ReadBytes(data.File("prefs.save")), (Bytes{3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(coretest::ReadBytes(data.File("record.save")), Bytes(67, 0));
  EXPECT_EQ(coretest::ReadBytes(data.File("intermit1.save")), Bytes(17, 0));
  EXPECT_EQ(coretest::ReadBytes(data.File("intermit2.save")), Bytes(17, 0));
}

}  // namespace
