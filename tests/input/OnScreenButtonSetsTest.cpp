/*
 * Checks which on-screen buttons are visible for each combination of screen object and hint. Every
 * case starts a runner, loads the real button template, adds the screen and hint objects, runs one
 * frame and reads the active states.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/OnScreenButtonHint.h"
#include "input/OnScreenButtonSets.h"

namespace {

// Menu and MenuSwitchedOff set the same fields and differ only in whether the component is
// enabled.
enum class Hint { None, NoPadNoSpace, NoSpace, Menu, MenuSwitchedOff };

// Esc has no expected value here because it must be visible in every case.
struct Case {
  const char* scene;  // object standing for the screen that is up ("" none)
  Hint hint;          // a hint on one more object
  bool menu, space, pad;
};

// A menu hint replaces the in-game set even on a game screen, and a disabled hint counts for
// nothing. Hints and scene lists combine: on the title screen the NoSpace hint leaves Pad on, yet
// the pad stays hidden because the scene is in NoPadScenes.
TEST(OnScreenButtonSetsTest, EachScreenShowsItsSet) {
  const Case cases[] = {
      {"ZoSceneMainMenu(Clone)", Hint::None, true, false, false},
      {"ZoSceneTitle(Clone)", Hint::None, false, true, false},
      {"ZoSceneGameMain(Clone)", Hint::None, false, true, true},
      {"", Hint::None, false, true, true},
      {"ZoSceneGameMain(Clone)", Hint::NoPadNoSpace, false, false, false},
      {"ZoSceneTitle(Clone)", Hint::NoSpace, false, false, false},
      {"ZoSceneGameMain(Clone)", Hint::Menu, true, false, false},
      {"ZoSceneGameMain(Clone)", Hint::MenuSwitchedOff, false, true, true},
      {"ZoSceneMainMenu(Clone)", Hint::MenuSwitchedOff, true, false, false},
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
    if (c.hint != Hint::None) {
      auto* hint = eng::World::Get().CreateObject("screen")->AddComponent<OnScreenButtonHint>();
      hint->Pad = c.hint != Hint::NoPadNoSpace;
      hint->Space = c.hint != Hint::NoPadNoSpace && c.hint != Hint::NoSpace;
      hint->Menu = c.hint == Hint::Menu || c.hint == Hint::MenuSwitchedOff;
      hint->SetEnabled(c.hint != Hint::MenuSwitchedOff);
    }
    // The visibility is decided during a frame, so the checks need this step.
    runner.Step();
    eng::Object* inGame = canvas->FindChild("InGameButtons");
    EXPECT_EQ(canvas->FindChild("MenuButtons")->ActiveSelf(), c.menu) << c.scene << " hint " << static_cast<int>(c.hint);
    // ActiveInHierarchy also depends on the parents, so InGameButtons itself must stay active
    // while the menu set is up.
    EXPECT_TRUE(inGame->FindChild("Esc")->ActiveInHierarchy()) << c.scene << " hint " << static_cast<int>(c.hint);
    EXPECT_EQ(inGame->FindChild("Space")->ActiveInHierarchy(), c.space) << c.scene << " hint " << static_cast<int>(c.hint);
    EXPECT_EQ(inGame->FindChild("A")->ActiveInHierarchy(), c.pad) << c.scene << " hint " << static_cast<int>(c.hint);
    EXPECT_EQ(inGame->FindChild("S")->ActiveInHierarchy(), c.pad) << c.scene << " hint " << static_cast<int>(c.hint);
  }
}

}  // namespace
