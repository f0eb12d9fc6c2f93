// The legacy top menu on bit-flag buttons: A and D move the cursor, and the one Space press chooses the
// entry under it (only that entry is enabled); the back key leads to the title.
#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

constexpr int READY = 60;  // the 0.3 s entry wait is over
const std::string START = "--start-scene ZoSceneTopMenu";

std::string Key(int frame, const char* key) {
  return At(frame, std::string("press ") + key) + At(frame + 4, std::string("release ") + key);
}

using ZoSceneTopMenuTest = SceneReplayTest;

TEST_F(ZoSceneTopMenuTest, SpaceChoosesTheEntryUnderTheCursor) {
  struct Case {
    std::vector<const char*> keys;
    int entry;
    std::string nextSceneLine;  // a line only the chosen scene writes
  };
  const Case cases[] = {
      {{}, 0, "I ScriptBegin"},                       // the main game: its introduction plays
      {{"D"}, 1, "I get text:挑战模式"},             // the extra menu's title, text 20105
      {{"D", "D"}, 2, "I get text:音量"},            // the settings, text 20030
      {{"A"}, 2, "I get text:音量"},                 // the cursor wraps round
      {{"D", "D", "D", "A"}, 2, "I get text:音量"},
  };
  for (const Case& c : cases) {
    std::string replay;
    int frame = READY;
    for (const char* k : c.keys) {
      replay += Key(frame, k);
      frame += 12;
    }
    replay += At(frame + 10, "tap Space");
    Result r = Run(replay, frame + 200, "", START);
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(CountLines(r.log, "I top menu: entry " + std::to_string(c.entry)), 1) << replay << r.log;
    EXPECT_NE(r.log.find(c.nextSceneLine), std::string::npos) << replay << r.log;
  }
}

TEST_F(ZoSceneTopMenuTest, SpaceDuringTheEntryWaitDoesNothing) {
  Result r = Run(At(8, "tap Space") + Key(READY, "D"), READY + 40, std::to_string(READY + 30), START);
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("I top menu: entry"), std::string::npos) << r.log;
  ExpectLooksLike(READY + 30, "top_menu");  // the cursor over the second entry
}

TEST_F(ZoSceneTopMenuTest, BackKeyLeadsToTheTitle) {
  Result r = Run(At(READY, "tap Esc"), READY + 120, "", START);
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(r.log.find("I top menu: entry"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("I get text:触摸屏幕"), std::string::npos) << r.log;  // the title's prompt, text 20003
}

}  // namespace
}  // namespace scenetest
