#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/OnScreenButtonSets.h"

namespace {

struct Case {
  const char* scene;  // object standing for the screen that is up ("" none)
  bool menu, space, pad;
};

TEST(OnScreenButtonSetsTest, EachScreenShowsItsSet) {
  const Case cases[] = {
      {"ZoSceneMainMenu(Clone)", true, false, false},
      {"ZoSceneTitle(Clone)", false, true, false},
      {"ZoSceneGameMain(Clone)", false, true, true},
      {"", false, true, true},
  };
  for (const Case& c : cases) {
    eng::HeadlessRunner runner{eng::Options{}};
    ASSERT_TRUE(runner.Ok());
    auto tpl = eng::Resources::LoadTemplate("GamePrefabs/OnScreenButtons");
    ASSERT_TRUE(tpl);
    eng::Object* canvas = eng::World::Get().Instantiate(*tpl);
    auto* sets = eng::World::Get().CreateObject("sets")->AddComponent<OnScreenButtonSets>();
    sets->MenuScenes = {"ZoSceneMainMenu(Clone)"};
    sets->NoPadScenes = {"ZoSceneTitle(Clone)"};
    sets->InGameButtons = canvas->FindChild("InGameButtons")->Handle();
    sets->MenuButtons = canvas->FindChild("MenuButtons")->Handle();
    if (*c.scene) eng::World::Get().CreateObject(c.scene);
    runner.Step();
    eng::Object* inGame = canvas->FindChild("InGameButtons");
    EXPECT_EQ(canvas->FindChild("MenuButtons")->ActiveSelf(), c.menu) << c.scene;
    EXPECT_TRUE(inGame->FindChild("Esc")->ActiveInHierarchy()) << c.scene;
    EXPECT_EQ(inGame->FindChild("Space")->ActiveInHierarchy(), c.space) << c.scene;
    EXPECT_EQ(inGame->FindChild("A")->ActiveInHierarchy(), c.pad) << c.scene;
    EXPECT_EQ(inGame->FindChild("S")->ActiveInHierarchy(), c.pad) << c.scene;
  }
}

}  // namespace
