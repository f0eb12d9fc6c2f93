/*
 * Exercises ZoButton, ZoButtonGroup and ZoOptionSound through whole world frames. A press arrives
 * as the static flag Q_InGameBtn::Space_InGame; the first enabled button to update takes it by
 * clearing it, then shows its events for one frame while its selection persists. Groups compete
 * for the same flag, so the tests steer a press by enabling and disabling buttons. The static
 * flags are reset apart from the world, before and after each test.
 */
#include "input/ZoButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoButtonGroup.h"
#include "input/ZoOptionSound.h"
#include "tests/input/FlagState.h"

namespace {

using Ev = ZoButton::EventType;

// Event bits as text, e.g. "Down+Selected"; "" for none.
std::string Events(const ZoButton* b) {
  std::string s;
  // The order of the add calls fixes the order in the text, so expected strings must read
  // "Down+Selected", not "Selected+Down".
  auto add = [&](Ev e, const char* name) {
    if (!b->GetEventFlag(e)) return;
    if (!s.empty()) s += "+";
    s += name;
  };
  add(Ev::ButtonDown, "Down");
  add(Ev::ButtonSelected, "Selected");
  add(Ev::ButtonUp, "Up");
  add(Ev::ButtonNotSelected, "NotSelected");
  return s;
}

class ZoButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    eng::Time::Reset(1.0f / 60.0f);
    inputtest::ResetFlags();
  }
  void TearDown() override {
    w.Reset();
    inputtest::ResetFlags();
  }
  // Raises the flag before the update so that this same frame can take it. Time advances
  // afterwards, which leaves the events readable by the caller while the next call already has a
  // new frame.
  void Frame(bool spaceDown = false) {
    if (spaceDown) Q_InGameBtn::Space_InGame = true;  // what the on-screen Space's pointer-down does
    w.Frame();
    eng::Time::Advance(1.0f / 60.0f);
  }
  eng::World& w = eng::World::Get();
};

// One line per frame: whether the on-screen Space went down, then the button's events and selection.
struct PressFrame {
  bool spaceDown;
  const char* events;
  bool selected;
};
struct PressCase {
  const char* name;
  bool toggle;
  std::vector<PressFrame> frames;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
class ZoButtonPressTest : public ZoButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ZoButtonPressTest, SpacePressesLastOneFrame) {
  auto* b = w.CreateObject("btn")->AddComponent<ZoButton>();
  b->Toggle = GetParam().toggle;
  // An idle frame comes first, so the button's first update is over before the listed frames
  // begin.
  Frame();
  int i = 0;
  for (const PressFrame& f : GetParam().frames) {
    Frame(f.spaceDown);
    EXPECT_EQ(Events(b), f.events) << "frame " << i;
    EXPECT_EQ(b->Selected(), f.selected) << "frame " << i;
    EXPECT_FALSE(Q_InGameBtn::Space_InGame) << "the press is taken, frame " << i;
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ZoButtonPressTest,
    ::testing::Values(
        // Holding Space: the flag is set once by the pointer-down and taken, so one press only.
        PressCase{"HeldSpacePressesOnce",
                  false,
                  {{true, "Down+Selected", true}, {false, "Up", true}, {false, "", true}, {false, "", true}}},
        PressCase{"TogglePressedTwice",
                  true,
                  {{true, "Down+Selected", true}, {false, "Up", true}, {true, "Down+NotSelected", false},
                   {false, "Up", false}}},
        PressCase{"PlainButtonStaysSelected",
                  false,
                  {{true, "Down+Selected", true}, {false, "Up", true}, {true, "Down", true}, {false, "Up", true}}}));

// Both buttons watch one flag. The first clears it in its update, so the second sees no press in
// that frame and gets its turn only once the first is disabled.
TEST_F(ZoButtonTest, FirstEnabledButtonTakesThePress) {
  auto* first = w.CreateObject("first")->AddComponent<ZoButton>();
  auto* second = w.CreateObject("second")->AddComponent<ZoButton>();
  Frame();
  Frame(true);
  EXPECT_EQ(Events(first), "Down+Selected");
  EXPECT_EQ(Events(second), "");
  first->SetEnabled(false);
  EXPECT_EQ(Events(first), "");  // a disabled button keeps no stale events
  Frame(true);
  EXPECT_EQ(Events(second), "Down+Selected");
}

// SetSelected changes the selection without raising an event on the spot; the following update
// raises "Selected" for one frame, and the frame after that is empty again.
TEST_F(ZoButtonTest, SettingSelectedRaisesTheEventInTheNextFrame) {
  auto* b = w.CreateObject("btn")->AddComponent<ZoButton>();
  Frame();
  b->SetSelected(true);
  EXPECT_EQ(Events(b), "");
  Frame();
  EXPECT_EQ(Events(b), "Selected");
  Frame();
  EXPECT_EQ(Events(b), "");
}

// Unlike SetSelected, forcing the state skips the event altogether: the button reads as selected,
// yet the next frame reports nothing.
TEST_F(ZoButtonTest, ForcedStateRaisesNothing) {
  auto* b = w.CreateObject("btn")->AddComponent<ZoButton>();
  Frame();
  b->ForceButtonState(ZoButton::State::ButtonSelectedUp);
  Frame();
  EXPECT_EQ(Events(b), "");
  EXPECT_TRUE(b->Selected());
}

TEST_F(ZoButtonTest, HitRectIsCentredOnTheButton) {
  eng::Object* o = w.CreateObject("btn");
  o->SetLocalPosition({100, 50, 0});
  auto* b = o->AddComponent<ZoButton>();
  // The 40 by 20 rectangle is centred on (100, 50), so it covers x 80 to 120 and y 40 to 60: (81,
  // 41) is inside and (121, 50) is outside.
  b->HitRect = {0, 0, 40, 20};
  EXPECT_TRUE(b->HitTest({81, 41, 0}));
  EXPECT_FALSE(b->HitTest({121, 50, 0}));
  // A zero width switches the rectangle off, so even the button's own centre misses.
  b->HitRect = {0, 0, 0, 20};
  EXPECT_FALSE(b->HitTest({100, 50, 0}));  // no sprite to ask
}

TEST_F(ZoButtonTest, EnableButtonReachesDescendantsWhenAsked) {
  eng::Object* root = w.CreateObject("root");
  auto* own = root->AddComponent<ZoButton>();
  eng::Object* mid = w.CreateObject("mid", root);
  // The inactive middle object shows that the descent does not stop at inactive parents: "deep"
  // below it is still reached.
  mid->SetActive(false);
  auto* deep = w.CreateObject("deep", mid)->AddComponent<ZoButton>();
  ZoButton::EnableButton(root, false, false);
  EXPECT_FALSE(own->Enabled());
  EXPECT_TRUE(deep->Enabled());
  ZoButton::EnableButton(root, false, true);
  EXPECT_FALSE(deep->Enabled());
}

class ZoButtonGroupTest : public ZoButtonTest {
 protected:
  // The child objects and their buttons exist before the group component is added. Index matches
  // the position in `children`, which the index-based expectations rely on. The type parameter
  // lets a class derived from the group, such as ZoOptionSound, use the same setup.
  template <class G = ZoButtonGroup>
  G* MakeGroup(int count) {
    eng::Object* g = w.CreateObject("group");
    std::vector<eng::Object*> kids;
    for (int i = 0; i < count; ++i) kids.push_back(w.CreateObject("c" + std::to_string(i), g));
    for (int i = 0; i < count; ++i) {
      auto* b = kids[i]->AddComponent<ZoButton>();
      b->Index = i;
      children.push_back(b);
    }
    return g->AddComponent<G>();  // created after its children, so it finds them
  }
  // One digit per child in index order, so "101" means children 0 and 2 are selected.
  std::string Selection() const {
    std::string s;
    for (ZoButton* c : children) s += c->Selected() ? '1' : '0';
    return s;
  }
  std::vector<ZoButton*> children;
};

TEST_F(ZoButtonGroupTest, SelectedIndexSelectsOneChild) {
  auto* g = MakeGroup(3);
  // Child 0 is selected beforehand to show that choosing index 2 also releases the others.
  children[0]->SetSelected(true);
  g->SetSelectedButtonIndex(2);
  EXPECT_EQ(Selection(), "001");
  EXPECT_EQ(g->SelectedButtonIndex(), 2);
  // An index beyond the last child selects nothing and clears the rest, and the getter then
  // answers -1.
  g->SetSelectedButtonIndex(5);
  EXPECT_EQ(Selection(), "000");
  EXPECT_EQ(g->SelectedButtonIndex(), -1);
}

TEST_F(ZoButtonGroupTest, MultiSelectionAddsToTheSelection) {
  auto* g = MakeGroup(3);
  g->MultiSelection = true;
  g->SetSelectedButtonIndex(0);
  g->SetSelectedButtonIndex(2);
  EXPECT_EQ(Selection(), "101");
  EXPECT_EQ(g->SelectedButtonIndex(), 2);
}

TEST_F(ZoButtonGroupTest, ChildSelectionReleasesThePreviousChild) {
  auto* g = MakeGroup(2);
  g->SetEnabled(false);  // leave the press to the children
  Frame();
  // With the group and child 1 out of the way, child 0 is the only button left to take the press;
  // the second half swaps the two roles.
  children[1]->SetEnabled(false);
  Frame(true);
  EXPECT_EQ(g->SelectedButton(), children[0]);
  children[1]->SetEnabled(true);
  children[0]->SetEnabled(false);
  Frame(true);
  EXPECT_EQ(g->SelectedButton(), children[1]);
  EXPECT_EQ(Selection(), "01");
}

TEST_F(ZoButtonGroupTest, GroupTakesPressesItselfAndSoftTouchesChildren) {
  auto* g = MakeGroup(2);
  g->SoftTouchChildren = true;
  // Toggle makes the second press deselect the group, which is what turns the children's SoftTouch
  // off again at the end.
  g->Toggle = true;
  Frame();
  Frame(true);  // the group runs before its children and takes the press
  EXPECT_EQ(Events(g), "Down+Selected");
  EXPECT_TRUE(children[0]->SoftTouch && children[1]->SoftTouch);
  EXPECT_EQ(Events(children[0]), "");
  Frame();
  Frame(true);
  EXPECT_FALSE(children[0]->SoftTouch || children[1]->SoftTouch);
}

TEST_F(ZoButtonGroupTest, VolumeStepSelectsLowerStepsAndTheGroup) {
  auto* g = MakeGroup<ZoOptionSound>(6);
  g->SetEnabled(false);
  // Only child 3 may take the press. Steps 4 and 5 start out selected so that the result "111100"
  // proves both halves of the rule: steps 0 to 2 are switched on and those above 3 are switched
  // off.
  for (ZoButton* c : children) c->SetEnabled(c->Index == 3);
  children[4]->SetSelected(true);
  children[5]->SetSelected(true);
  Frame();
  Frame(true);  // child 3 is pressed
  // The group stayed disabled during the press because it would have taken the flag itself; it is
  // enabled now so that its update can react to the child.
  g->SetEnabled(true);
  Frame();  // the group sees the child's press of the last frame
  EXPECT_EQ(Selection(), "111100");
  EXPECT_TRUE(g->Selected());
}

}  // namespace
