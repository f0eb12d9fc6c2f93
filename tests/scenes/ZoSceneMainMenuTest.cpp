// The main menu on the built game: the quit dialog, a missing scene, presses during fades.
#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

using ZoSceneMainMenuTest = SceneReplayTest;

constexpr int DIALOG_READY = MENU_READY + 50;

TEST_F(ZoSceneMainMenuTest, EscThenNoReturnsToAMenuThatStillWorks) {
  std::string replay = TouchTitle() + At(MENU_READY, "tap Esc") + At(DIALOG_READY, "tap MenuD") +
                       At(DIALOG_READY + 10, "tap MenuSpace") +
                       // back on the menu: D wraps from the first entry to the settings
                       At(DIALOG_READY + 60, "tap MenuD") + At(DIALOG_READY + 70, "tap MenuSpace");
  const int settings = DIALOG_READY + 70 + 150;
  Result r = Run(replay, settings + 1, std::to_string(DIALOG_READY - 1) + "," + std::to_string(settings));
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(DIALOG_READY - 1, "quit_dialog");
  ExpectLooksLike(settings, "settings");
}

TEST_F(ZoSceneMainMenuTest, EscThenYesQuitsWithoutWritingAFile) {
  ASSERT_EQ(Run("", 5, "").status, 0);  // the first start writes the four files
  std::string replay = TouchTitle() + At(MENU_READY, "tap Esc") + At(DIALOG_READY, "tap MenuSpace");
  Result r = Run(replay, 5000, "4000");
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_FALSE(fs::exists(Shot(4000))) << "the game should have quit";
  EXPECT_EQ(r.log.find("Saved."), std::string::npos) << r.log;
}

TEST_F(ZoSceneMainMenuTest, EntryWhoseSceneCannotOpenLogsOnceAndTheMenuStaysUsable) {
  // An overlay replaces the main run's template with one that holds no scene.
  WriteBytes(mDir / "overlay/GameScenes/ZoSceneGameMain.prefab",
             {'{', '"', 'n', 'a', 'm', 'e', '"', ':', '"', 'B', '"', '}'});
  std::string replay = TouchTitle() + At(MENU_READY, "tap MenuSpace") + At(MENU_READY + 200, "tap MenuD") +
                       At(MENU_READY + 210, "tap MenuSpace");
  const int settings = MENU_READY + 210 + 150;
  Result r = Run(replay, settings + 1, std::to_string(settings), "--resources " + (mDir / "overlay").string());
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "E ZoSceneMainMenu: cannot open scene 'ZoSceneGameMain'"), 1) << r.log;
  ExpectLooksLike(settings, "settings");
}

TEST_F(ZoSceneMainMenuTest, PressesDuringTheFadeInAreRefusedAlike) {
  // D and Esc together while the menu fades in, from the on-screen buttons or from the keyboard: neither
  // moves the cursor nor opens the quit dialog once the menu takes input.
  const int during = MENU_READY - 60;
  const struct {
    const char* name;
    std::string presses;
  } cases[] = {
      {"buttons", At(during, "tap MenuD") + At(during, "tap Esc")},
      {"keys", At(during, "key-down D") + At(during, "key-down Escape") + At(during + 2, "key-up D") +
                   At(during + 2, "key-up Escape")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int menu = MENU_READY + 60;
    Result r = Run(TouchTitle() + c.presses, menu + 1, std::to_string(menu));
    ASSERT_EQ(r.status, 0) << r.log;
    ExpectLooksLike(menu, "main_menu");  // the cursor on the first entry, no dialog
    EXPECT_EQ(CountLines(r.log, "I back button!"), 0) << r.log;
  }
}

TEST_F(ZoSceneMainMenuTest, SpaceDuringTheDialogSlideInAnswersYesOnce) {
  std::string replay = TouchTitle() + At(MENU_READY, "tap Esc") + At(MENU_READY + 5, "tap MenuSpace");
  Result r = Run(replay, 5000, "4000");
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_FALSE(fs::exists(Shot(4000))) << "Yes should have quit the game";
}

}  // namespace
}  // namespace scenetest
