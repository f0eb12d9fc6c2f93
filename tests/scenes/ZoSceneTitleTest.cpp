// The title on the built game: its script plays, a touch leads to the main menu once.
#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

using ZoSceneTitleTest = SceneReplayTest;

TEST_F(ZoSceneTitleTest, TouchPlaysTheEndingAndOpensTheMainMenu) {
  Result r = Run(TouchTitle(), MENU_READY + 1, std::to_string(TITLE_TOUCH - 1) + "," + std::to_string(MENU_READY));
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I ScriptBegin"), 1);
  EXPECT_EQ(CountLines(r.log, "I ScriptEnd"), 1);
  EXPECT_EQ(CountLines(r.log, "I audio play one shot:se_ok"), 1);
  ExpectLooksLike(TITLE_TOUCH - 1, "title");
  ExpectLooksLike(MENU_READY, "main_menu");
}

TEST_F(ZoSceneTitleTest, EscOnTheTitleAsksAndNoKeepsItWaitingForATouch) {
  // The dialog's cursor starts on Yes; D moves it to No.
  std::string replay = At(TITLE_TOUCH, "tap Esc") + At(TITLE_TOUCH + 60, "tap MenuD") +
                       At(TITLE_TOUCH + 70, "tap MenuSpace") + At(TITLE_TOUCH + 140, "touch-down 427 300") +
                       At(TITLE_TOUCH + 142, "touch-up 427 300");
  Result r = Run(replay, TITLE_TOUCH + 140 + MENU_READY - TITLE_TOUCH + 1,
                 std::to_string(TITLE_TOUCH + 50) + "," + std::to_string(MENU_READY + 140));
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(TITLE_TOUCH + 50, "title_quit_dialog");
  ExpectLooksLike(MENU_READY + 140, "main_menu");
}

}  // namespace
}  // namespace scenetest
