// The settings on the built game: a volume step kept across a restart, the data reset, a damaged step.
#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

using ZoSceneSettingsTest = SceneReplayTest;

constexpr int SETTINGS_READY = MENU_READY + 10 + 150;

// From the title into the settings: D wraps from the first entry to the last one, the settings.
std::string OpenSettings() { return TouchTitle() + At(MENU_READY, "tap MenuD") + At(MENU_READY + 10, "tap MenuSpace"); }

TEST_F(ZoSceneSettingsTest, VolumeStepIsSavedOnLeavingAndShownAfterARestart) {
  std::string replay = OpenSettings();
  for (int i = 0; i < 4; ++i) replay += At(SETTINGS_READY + 10 * i, "tap MenuA");  // volume 0 -> 4
  replay += At(SETTINGS_READY + 60, "tap Esc");
  Result r = Run(replay, SETTINGS_READY + 200, "");
  ASSERT_EQ(r.status, 0) << r.log;
  ASSERT_EQ(Bytes(Data() / "prefs.save"), (std::vector<uint8_t>{4, 1, 0, 0, 0, 0}));

  r = Run(OpenSettings(), SETTINGS_READY + 1, std::to_string(SETTINGS_READY));
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(SETTINGS_READY, "settings_volume4");
  EXPECT_EQ(Bytes(Data() / "prefs.save"), (std::vector<uint8_t>{4, 1, 0, 0, 0, 0}));
}

TEST_F(ZoSceneSettingsTest, EraseWithYesWritesTheDefaultFilesAndRestartsAtTheTitle) {
  std::vector<uint8_t> record(67, 0);
  record[64] = 1;  // one Pelmora clear: the menu lists five entries
  WriteBytes(Data() / "record.save", record);
  WriteBytes(Data() / "prefs.save", {4, 0, 0, 0, 0, 0});
  std::vector<uint8_t> intermit(17, 0);
  intermit[0] = 12;
  WriteBytes(Data() / "intermit1.save", intermit);

  // Five entries: D wraps to the settings; in the settings D wraps to the erase button; Space asks,
  // Space answers Yes (the dialog's cursor starts there).
  std::string replay = OpenSettings() + At(SETTINGS_READY, "tap MenuD") + At(SETTINGS_READY + 10, "tap MenuSpace") +
                       At(SETTINGS_READY + 70, "tap MenuSpace");
  const int title = SETTINGS_READY + 70 + 40 + 130 + 60;
  replay += At(title + TITLE_TOUCH, "touch-down 427 300") + At(title + TITLE_TOUCH + 2, "touch-up 427 300");
  const int menu = title + MENU_READY;
  Result r = Run(replay, menu + 1, std::to_string(SETTINGS_READY + 69) + "," + std::to_string(menu));
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(Bytes(Data() / "prefs.save"), (std::vector<uint8_t>{3, 1, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(Data() / "record.save"), std::vector<uint8_t>(67, 0));
  EXPECT_EQ(Bytes(Data() / "intermit1.save"), std::vector<uint8_t>(17, 0));
  EXPECT_EQ(Bytes(Data() / "intermit2.save"), std::vector<uint8_t>(17, 0));
  ExpectLooksLike(SETTINGS_READY + 69, "erase_dialog");
  ExpectLooksLike(menu, "main_menu");  // back to three entries
}

TEST_F(ZoSceneSettingsTest, AfterHowToPlayEveryRowIsBackAndTakesTheCursor) {
  // D twice wraps from the first volume cell to How to play; the explanation plays, the settings fade back
  // in by BACK. There D twice steps onto the wobble switch's Off cell, Space turns the wobble off.
  constexpr int BACK = SETTINGS_READY + 820;
  std::string replay = OpenSettings() + At(SETTINGS_READY, "tap MenuD") + At(SETTINGS_READY + 10, "tap MenuD") +
                       At(SETTINGS_READY + 20, "tap MenuSpace") + At(BACK, "tap MenuD") + At(BACK + 10, "tap MenuD") +
                       At(BACK + 20, "tap MenuSpace") + At(BACK + 60, "tap Esc");
  Result r = Run(replay, BACK + 260, std::to_string(BACK + 50));
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I ScriptBegin"), 2) << r.log;  // the title's script, the explanation
  ExpectLooksLike(BACK + 50, "settings_after_how_to_play");   // volume and wobble rows, the cursor on Off
  EXPECT_EQ(Bytes(Data() / "prefs.save"), (std::vector<uint8_t>{3, 0, 0, 0, 0, 0}));
}

TEST_F(ZoSceneSettingsTest, DamagedVolumeStepOpensTheSettingsSafely) {
  WriteBytes(Data() / "prefs.save", {200, 1, 0, 0, 0, 0});
  std::string replay = OpenSettings() + At(SETTINGS_READY, "tap MenuA");
  Result r = Run(replay, SETTINGS_READY + 20, "");
  EXPECT_EQ(r.status, 0) << r.log;
}

}  // namespace
}  // namespace scenetest
