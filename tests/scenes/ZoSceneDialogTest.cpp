// The pause dialog over a stage, played in process on the test stages: its box slides over the on-screen
// buttons, and the screen below gets its own buttons back as soon as the dialog is answered.
#include "engine/World.h"
#include "scenes/ZoSceneDialog.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

constexpr int SLIDING_IN = 14;   // frames after the Esc press: the box's buttons cross the menu buttons
constexpr int DIALOG_UP = 50;    // frames after the Esc press: the box is up and takes input
constexpr int SLIDING_OUT = 4;   // frames after the answer: the box is on its way down over the pad

std::string PauseFixture() { return std::string(PELMORA_SOURCE_DIR) + "/tests/scenes/fixtures/pause"; }

class ZoSceneDialogTest : public InProcessTest {
 protected:
  static eng::Object* Button(const char* set, const char* name) {
    eng::Object* canvas = eng::World::Get().Find("OnScreenButtons");
    eng::Object* group = canvas ? canvas->FindChild(set) : nullptr;
    return group ? group->FindChild(name) : nullptr;
  }
  static bool Shown(const char* set, const char* name) {
    eng::Object* b = Button(set, name);
    return b && b->ActiveInHierarchy();
  }
  static ZoSceneDialog* Dialog() { return eng::World::Get().FindComponent<ZoSceneDialog>(); }
};

TEST_F(ZoSceneDialogTest, BoxSlidesOverTheOnScreenButtonsAndNoBringsThePadBackAtOnce) {
  Boot("ZoSceneGameMain", 5, {PauseFixture(), MainRunFixture()});
  ASSERT_TRUE(StepUntilLine("I stageId : 2"));
  Steps(90);
  ASSERT_TRUE(Shown("InGameButtons", "W"));

  Tap("Esc");
  Steps(SLIDING_IN - 2);  // the last of them drawn
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Shown("MenuButtons", "MenuSpace"));
  EXPECT_FALSE(Shown("InGameButtons", "W"));
  ExpectScreenLooksLike("dialog_sliding_in");  // the box and its buttons cover the menu buttons

  Steps(DIALOG_UP - SLIDING_IN);
  Tap("MenuD");  // the cursor starts on Yes
  Tap("MenuSpace");
  Steps(SLIDING_OUT - 2);
  ASSERT_NE(Dialog(), nullptr) << "the box should still be sliding out";
  EXPECT_EQ(Dialog()->DialogResult(), ZoSceneDialog::Result::No);
  EXPECT_FALSE(Shown("MenuButtons", "MenuSpace"));
  for (const char* b : {"A", "D", "W", "S", "Space", "Esc"}) EXPECT_TRUE(Shown("InGameButtons", b)) << b;
  ExpectScreenLooksLike("dialog_sliding_out");  // the stage's buttons under the leaving box

  ASSERT_TRUE(StepUntil([] { return Dialog() == nullptr; }, 60));
  EXPECT_TRUE(Shown("InGameButtons", "W"));
  EXPECT_FALSE(Shown("MenuButtons", "MenuSpace"));
}

}  // namespace
}  // namespace scenetest
