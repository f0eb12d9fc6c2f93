// Pair setup on the built game: the back key to the main menu, an on-screen Space that does not choose the
// shared keyboard, and a physical Space release that shows the keyboard page, after which the next Space
// plays the pair run (introduction, ten drawn pair stages of our catalogue) to its result.
#include <set>

#include "tests/scenes/SceneReplay.h"

namespace scenetest {
namespace {

// The guide has faded in and the pairing routine waits after its second at PAIRING; the keyboard page has
// faded in at KEYBOARD_SHOWN.
constexpr int PAIRING = 200;
constexpr int KEYBOARD_SHOWN = 400;
constexpr int RESULT_SHOWN = 13670;
const std::string START = "--start-scene ZoScenePairMenu";

std::string SpaceKey(int frame) { return At(frame, "key-down Space") + At(frame + 4, "key-up Space"); }

using ZoScenePairMenuTest = SceneReplayTest;

TEST_F(ZoScenePairMenuTest, BackKeyReturnsToTheMainMenu) {
  Result r = Run(At(PAIRING, "tap Esc"), PAIRING + 120, std::to_string(PAIRING - 10), START);
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(PAIRING - 10, "pair_menu");
  EXPECT_EQ(CountLines(r.log, "I get text:主菜单"), 1) << r.log;  // the main menu's title, text 20100
  EXPECT_EQ(r.log.find("I target stage lists"), std::string::npos) << r.log;
}

TEST_F(ZoScenePairMenuTest, OnScreenSpaceIsNoKeyboardChoice) {
  // Only a physical key's release chooses the shared keyboard; the on-screen Space (a touch) does not.
  Result r = Run(At(PAIRING, "tap Space") + At(PAIRING + 60, "tap Space"), KEYBOARD_SHOWN + 60,
                 std::to_string(KEYBOARD_SHOWN), START);
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(KEYBOARD_SHOWN, "pair_menu_after_screen_space");  // still the guide
  EXPECT_EQ(r.log.find("I target stage lists"), std::string::npos) << r.log;
}

TEST_F(ZoScenePairMenuTest, SpaceReleaseShowsTheKeyboardAndTheNextSpacePlaysThePairRun) {
  const std::string replay = SpaceKey(PAIRING) + At(KEYBOARD_SHOWN + 10, "tap Space");
  Result r = Run(replay, RESULT_SHOWN + 10,
                 std::to_string(KEYBOARD_SHOWN) + "," + std::to_string(RESULT_SHOWN),
                 START + " --resources " + PairCatalogueUpTo(216));
  ASSERT_EQ(r.status, 0) << r.log;
  ExpectLooksLike(KEYBOARD_SHOWN, "pair_keyboard");
  // Ten stages of the 16 pair rows up to 216, each once; the eleven slots after them each warned once.
  const size_t at = r.log.find("I target stage lists : ");
  ASSERT_NE(at, std::string::npos) << r.log;
  std::istringstream ids(r.log.substr(at + 23, r.log.find('\n', at) - at - 23));
  std::set<int> drawn;
  for (std::string id; std::getline(ids, id, ',');) drawn.insert(std::stoi(id));
  EXPECT_EQ(drawn.size(), 10u) << r.log;
  for (int id : drawn) {
    EXPECT_GE(id, 201);
    EXPECT_LE(id, 216);
    EXPECT_EQ(CountLines(r.log, "I stageId : " + std::to_string(id)), 1) << id;
  }
  for (int slot = 16; slot <= 26; ++slot)
    EXPECT_EQ(CountLines(r.log, "W ZoSceneGameMain: pair list slot " + std::to_string(slot) + " (stage number " +
                                    std::to_string(201 + slot) + ") is empty, skipped"),
              1)
        << slot;
  // The introduction and ten stages, then the pair result with its record view.
  EXPECT_EQ(CountLines(r.log, "I ScriptBegin"), 11) << r.log;
  EXPECT_EQ(CountLines(r.log, "I ScriptEnd"), 11) << r.log;
  EXPECT_NE(r.log.find("\nI category:"), std::string::npos) << r.log;
  EXPECT_NE(r.log.find("\nI rates:"), std::string::npos) << r.log;
  EXPECT_EQ(r.log.find("\nE "), std::string::npos) << r.log;
  ExpectLooksLike(RESULT_SHOWN, "pair_result");
}

}  // namespace
}  // namespace scenetest

#include "input/ZoPadManager.h"
#include "scenes/ZoSceneMainMenu.h"
#include "scenes/ZoScenePairMenu.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

using ZoScenePairMenuFlagsTest = InProcessTest;

TEST_F(ZoScenePairMenuFlagsTest, PairingFlagsOnBothWaysOut) {
  struct Case {
    std::string replay;
    ZoScenePairMenu::Result result;
    bool keyboardSplit;
  };
  const Case cases[] = {
      {At(PAIRING, "tap Esc"), ZoScenePairMenu::Result::Return, false},
      {SpaceKey(PAIRING), ZoScenePairMenu::Result::InputKeyboard, true},
  };
  for (const Case& c : cases) {
    Boot("ZoScenePairMenu", 0, {}, c.replay);
    ZoPadManager* pad = ZoPadManager::Instance();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(StepUntil([&] { return pad->IsPairMenuScene; }, PAIRING)) << "the routine waits for a second player";
    ZoScenePairMenu* menu = eng::World::Get().FindComponent<ZoScenePairMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(StepUntil([&] { return menu->SceneResult() != ZoScenePairMenu::Result::None; }, PAIRING));
    EXPECT_EQ(menu->SceneResult(), c.result);
    Steps(2);
    EXPECT_FALSE(pad->IsPairMenuScene);
    EXPECT_EQ(pad->IsKeyboardSplit, c.keyboardSplit);
    if (c.keyboardSplit) {
      ASSERT_TRUE(StepUntil([&] { return menu->mKeyboardImage.Get()->ActiveSelf(); }, 200));
      EXPECT_FALSE(menu->mNavi.Get()->ActiveSelf());
    } else {
      // The main menu starts and clears the split again.
      ASSERT_TRUE(StepUntil([] { return eng::World::Get().FindComponent<ZoSceneMainMenu>() != nullptr; }, 200));
      EXPECT_FALSE(pad->IsKeyboardSplit);
    }
    mRunner.reset();
    pad = nullptr;
  }
}

}  // namespace
}  // namespace scenetest
