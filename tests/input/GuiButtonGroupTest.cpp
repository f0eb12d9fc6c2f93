/*
 * Exercises single buttons and button groups in a real world that is stepped by hand. ChangeState
 * only stores a request; an enabled, active button takes it over on its next frame and then raises
 * its events, while some group calls write the state at once. States() and Pending() keep the two
 * apart, with one digit per button: 1 is Up, 2 Down, 3 Selected, and 0 in Pending means no
 * request. MakeGroup fills the buttons list and the event counter that the group tests share.
 */
#include "input/GuiButtonGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/GuiButton.h"
#include "input/ZoButtonLabeled.h"
#include "presentation/SpriteTextCustom.h"

namespace {

using ButtonState = GuiButton::ButtonState;

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    eng::Time::Reset(1.0f / 60.0f);
    eng::Log::Clear();
  }
  void TearDown() override { w.Reset(); }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      w.Frame();
      eng::Time::Advance(1.0f / 60.0f);
    }
  }
  // A group object with `count` member buttons as children, indexed 0..count-1.
  GuiButtonGroup* MakeGroup(int count) {
    eng::Object* g = w.CreateObject("group");
    group = g->AddComponent<GuiButtonGroup>();
    for (int i = 0; i < count; ++i) {
      auto* b = w.CreateObject("b" + std::to_string(i), g)->AddComponent<GuiButton>();
      // Here ButtonIndex equals the position in the group. The two are used differently:
      // SelectButton matches ButtonIndex, while the pad cursor counts positions.
      b->ButtonIndex = i;
      group->AddButton(b);
      buttons.push_back(b);
    }
    group->ButtonSelected.Add([this](GuiButtonGroup*) { ++groupSelected; });
    return group;
  }
  std::string States() const {
    std::string s;
    for (GuiButton* b : buttons) s += std::to_string(static_cast<int>(b->State));
    return s;
  }
  std::string Pending() const {
    std::string s;
    for (GuiButton* b : buttons) s += std::to_string(static_cast<int>(b->NextState()));
    return s;
  }
  eng::World& w = eng::World::Get();
  GuiButtonGroup* group = nullptr;
  // Entries are not dropped when a member is destroyed, so States() and Pending() must not be
  // called after one has been swept.
  std::vector<GuiButton*> buttons;
  int groupSelected = 0;
};

TEST_F(GuiTest, RequestedStateTakesEffectOnTheNextFrameWithItsEvents) {
  auto* b = w.CreateObject("b")->AddComponent<GuiButton>();
  EXPECT_EQ(b->Type, GuiButton::ButtonType::Pad);
  std::vector<std::string> events;
  b->StateChanged.Add([&](GuiButton* s) { events.push_back("changed" + std::to_string(int(s->State))); });
  b->ButtonSelected.Add([&](GuiButton*) { events.push_back("selected"); });
  Frame();
  b->ChangeState(ButtonState::Selected);
  EXPECT_EQ(b->State, ButtonState::Up);
  EXPECT_TRUE(events.empty());
  Frame();
  EXPECT_EQ(b->State, ButtonState::Selected);
  // StateChanged comes before ButtonSelected, and the handler already sees the new State, 3 for
  // Selected.
  EXPECT_EQ(events, (std::vector<std::string>{"changed3", "selected"}));
  Frame();
  // The changed flag covers only the frame of the change; one more frame clears it.
  EXPECT_FALSE(b->StateChangedThisFrame());
}

TEST_F(GuiTest, DisabledOrInactiveButtonKeepsItsRequestPending) {
  auto* b = w.CreateObject("b")->AddComponent<GuiButton>();
  Frame();
  b->GuiEnabled = false;
  b->ChangeState(ButtonState::Down);
  Frame(3);
  EXPECT_EQ(b->State, ButtonState::Up);
  b->GetObject()->SetActive(false);
  // The button is now enabled but its object is inactive, so either condition alone holds the
  // request back. The Down that finally arrives is the one requested at the start; nothing asks
  // for it again.
  b->GuiEnabled = true;
  Frame(2);
  EXPECT_EQ(b->State, ButtonState::Up);
  b->GetObject()->SetActive(true);
  Frame();
  EXPECT_EQ(b->State, ButtonState::Down);
}

struct CursorCase {
  const char* name;
  int count;
  int start;
  int add;
  int expected;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of raw bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }
class PadCursorTest : public GuiTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(PadCursorTest, NextWrapsAroundTheList) {
  const CursorCase& c = GetParam();
  MakeGroup(c.count);
  group->padSelectIndex = c.start;
  // No frame runs in this test, so Pending() shows exactly the requests this call has written.
  group->PadSelectNext(c.add);
  EXPECT_EQ(group->padSelectIndex, c.expected);
  std::string pending(static_cast<size_t>(c.count), '0');
  // The old position is asked to go Up and the new one Down. For "Stay" both are position 1,
  // giving "020".
  if (c.start >= 0 && c.start < c.count) pending[static_cast<size_t>(c.start)] = '1';
  pending[static_cast<size_t>(c.expected)] = '2';  // the second write wins when they coincide
  EXPECT_EQ(Pending(), pending);
}

// FarBack: 0 - 5 = -5, which wraps to 1 in a list of 3; a plain C++ remainder would give -2.
// StaleIndexReleasesNothing: 7 wraps to 1, and since no member sits at position 7, none is asked
// to go Up.
INSTANTIATE_TEST_SUITE_P(Moves, PadCursorTest,
                         ::testing::Values(CursorCase{"BackFromFirst", 3, 0, -1, 2},
                                           CursorCase{"ForwardFromLast", 3, 2, 1, 0},
                                           CursorCase{"Stay", 3, 1, 0, 1},
                                           CursorCase{"FarBack", 3, 0, -5, 1},
                                           CursorCase{"StaleIndexReleasesNothing", 3, 7, 0, 1}));

TEST_F(GuiTest, CursorPressSelectsOnTheNextFrameAndReleasesThePreviousSelection) {
  MakeGroup(3);
  Frame();
  group->PadSelect(0, false);
  // A button holds one request, so Selected replaces the Down from PadSelect and the next frame
  // goes straight from Up to Selected.
  group->PadOnButton();
  Frame();
  EXPECT_EQ(States(), "311");
  EXPECT_EQ(group->SelectedButtonIndex(), 0);
  EXPECT_EQ(groupSelected, 1);
  group->PadSelectNext(1);
  group->PadOnButton();
  Frame();
  EXPECT_EQ(group->SelectedButton(), buttons[1]);
  EXPECT_EQ(Pending(), "100");  // the old selection goes Up on its next frame
  Frame();
  EXPECT_EQ(States(), "131");
  EXPECT_EQ(groupSelected, 2);
}

TEST_F(GuiTest, ImmediatePadSelectWritesDownAtOnce) {
  MakeGroup(2);
  Frame();
  group->PadSelectInit(1);
  // No frame has passed since PadSelectInit: it wrote the state itself instead of leaving a
  // request.
  EXPECT_EQ(States(), "12");
  EXPECT_EQ(group->padSelectIndex, 1);
  Frame(2);  // the redraw runs one frame later; no event, no state change
  EXPECT_EQ(States(), "12");
}

TEST_F(GuiTest, OutOfRangeIndicesAreLoggedAndChangeNothing) {
  MakeGroup(2);
  group->PadSelect(5, true);
  EXPECT_TRUE(eng::Log::Contains("E PadSelect(). index out of bounds. index = 5"));
  EXPECT_EQ(group->padSelectIndex, 0);
  // The cursor can be set to any value; PadOnButton checks it when it is used. The final "00"
  // shows that neither rejected call left a request behind.
  group->padSelectIndex = -1;
  group->PadOnButton();
  EXPECT_TRUE(eng::Log::Contains("E PadOnButton(). index out of bounds. index = -1"));
  EXPECT_EQ(Pending(), "00");
}

TEST_F(GuiTest, PadOnButtonIgnoresADisabledMemberSilently) {
  MakeGroup(2);
  buttons[0]->GuiEnabled = false;
  group->PadOnButton();
  // A disabled member is an ordinary case, so the press is dropped without the error line that a
  // bad index gets.
  EXPECT_EQ(Pending(), "00");
  EXPECT_TRUE(eng::Log::Lines().empty());
}

TEST_F(GuiTest, SelectButtonWithSharedIndexEndsOnTheLaterMember) {
  MakeGroup(3);
  // Members 1 and 2 now both answer to index 1. SelectButton selects member 1 at once, then member
  // 2, whose selection asks member 1 to go Up. That explains "133" now, "010" pending and two
  // group events.
  buttons[2]->ButtonIndex = 1;
  group->SelectButton(1);
  EXPECT_EQ(States(), "133");
  EXPECT_EQ(group->SelectedButton(), buttons[2]);
  EXPECT_EQ(Pending(), "010");
  EXPECT_EQ(groupSelected, 2);
}

TEST_F(GuiTest, SettingTheCurrentSelectionAgainRequestsSelectedWithoutUp) {
  MakeGroup(2);
  group->SelectButton(1);
  group->SetSelectedButtonIndex(1);
  // Choosing the current selection again must not release it: member 1 gets only a new Selected
  // request. Choosing 0 next replaces that request with Up, which gives "31".
  EXPECT_EQ(Pending(), "03");
  group->SetSelectedButtonIndex(0);
  EXPECT_EQ(Pending(), "31");
  // -1 stands for no selection, and SelectedButton() is then null.
  group->SetSelectedButtonIndex(-1);
  EXPECT_EQ(group->SelectedButtonIndex(), -1);
  EXPECT_EQ(group->SelectedButton(), nullptr);
}

TEST_F(GuiTest, ResetAllButtonsClearsTheSelectionButKeepsTheCursor) {
  MakeGroup(3);
  group->padSelectIndex = 2;
  group->SelectButton(1);
  group->ResetAllButtons();
  // The reset writes Up directly, since no frame has run. The cursor is separate from the
  // selection and stays at 2.
  EXPECT_EQ(States(), "111");
  EXPECT_EQ(group->SelectedButtonIndex(), -1);
  EXPECT_EQ(group->padSelectIndex, 2);
}

TEST_F(GuiTest, SetGuiEnabledReachesEveryMember) {
  MakeGroup(2);
  group->SetGuiEnabled(false);
  EXPECT_FALSE(buttons[0]->GuiEnabled);
  EXPECT_FALSE(buttons[1]->GuiEnabled);
}

TEST_F(GuiTest, PressAndReturnPutsTheCursorBackOnThePressedButton) {
  MakeGroup(3);
  Frame();
  // The cursor starts at 0, so this moves to member 1 and presses it. The way back to Down takes
  // another frame, so that the Selected state can be seen in between.
  group->PadSelectNextAndOnButton(1);
  Frame();
  EXPECT_EQ(States(), "131");  // pressed
  Frame();
  EXPECT_EQ(States(), "121");  // one frame later the cursor shows Down on it again
  EXPECT_EQ(group->padSelectIndex, 1);
}

TEST_F(GuiTest, DestroyedMemberIsSkipped) {
  MakeGroup(2);
  w.Destroy(buttons[1]->GetObject());
  // Destroy only marks the object, so the sweep is needed before the member is really gone.
  w.Sweep();
  EXPECT_EQ(group->Buttons().size(), 1u);
  group->padSelectIndex = 0;
  group->PadSelectNext(1);  // position 1 is gone: nothing to ask
  // The destroyed member still holds its place for the cursor; wrapping over the one live member
  // would have led back to 0. Pressing there then does nothing.
  EXPECT_EQ(group->padSelectIndex, 1);
  group->PadOnButton();
  EXPECT_EQ(group->GetButton(1), nullptr);
}

TEST_F(GuiTest, UserDataChangesOnlyForAnotherObject) {
  auto* b = w.CreateObject("b")->AddComponent<GuiButton>();
  int raised = 0;
  b->UserDataChanged.Add([&](GuiButton*) { ++raised; });
  auto data = std::make_shared<ZoButtonLabeled::Data>(1, "a");
  b->SetUserData(data);
  b->SetUserData(data);
  EXPECT_EQ(raised, 1);
  // Equal contents in a new object raise the event again: the comparison is by identity, not by
  // value.
  b->SetUserData(std::make_shared<ZoButtonLabeled::Data>(1, "a"));
  EXPECT_EQ(raised, 2);
}

TEST_F(GuiTest, HitTestUsesTheWorldPositionAndTheParentHit) {
  eng::Object* parentObj = w.CreateObject("list");
  auto* parent = parentObj->AddComponent<GuiButtonGroup>();
  parent->HitRect = {-100, -20, 200, 40};
  eng::Object* o = w.CreateObject("b", parentObj);
  o->SetLocalPosition({50, 0, 0});
  auto* b = o->AddComponent<GuiButton>();
  b->HitRect = {-10, -10, 20, 20};
  // The button stands at world x 50, so its rectangle covers 40 to 60: 45 is inside, 60 is not.
  EXPECT_TRUE(b->HitTest({45, 5, 0}));
  EXPECT_FALSE(b->HitTest({60, 5, 0}));  // right edge excluded
  b->ParentHitObject = parent;
  parentObj->SetLocalPosition({-60, 0, 0});  // the list covers x -5..195, the button x -20..0
  parent->HitRect = {55, -20, 200, 40};
  EXPECT_FALSE(b->HitTest({-15, 5, 0}));  // inside the button, outside the list
  EXPECT_TRUE(b->HitTest({-3, 5, 0}));
  b->HitRect = {0, 0, 0, 0};
  // The point is the button's own world position, -60 + 50 = -10. An empty rectangle does not
  // contain even that.
  EXPECT_FALSE(b->HitTest({-10, 0, 0}));
}

TEST_F(GuiTest, TemplateGroupAddsItsInitialButtonsInOrder) {
  eng::Template tpl;
  // The template is built in memory. InitialButtons names the children in the reverse of their
  // order in the tree, so the checks show that the group follows the list.
  tpl.root = {{"name", "Menu"},
              {"components", {{{"type", "GuiButtonGroup"}, {"fields", {{"InitialButtons", {"b", "a"}}}}}}},
              {"children",
               {{{"name", "a"}, {"components", {{{"type", "GuiButton"}, {"fields", {{"ButtonIndex", 1}}}}}}},
                {{"name", "b"}, {"components", {{{"type", "GuiButton"}, {"fields", {{"ButtonIndex", 0}}}}}}}}}};
  eng::Object* o = w.Instantiate(tpl);
  auto* g = o->GetComponent<GuiButtonGroup>();
  ASSERT_EQ(g->Count(), 2);
  EXPECT_EQ(g->At(0)->GetObject()->Name(), "b");
  EXPECT_EQ(g->At(1)->GetObject()->Name(), "a");
  // The names are used up once the buttons have been added.
  EXPECT_TRUE(g->InitialButtons.empty());
  g->PadSelect(1, false);
  g->PadOnButton();
  Frame();
  EXPECT_EQ(g->SelectedButtonIndex(), 1);
}

// A focused labelled pad button grows to 1.1 and keeps it when confirmed; Up restores scale 1.
TEST_F(GuiTest, LabelledPadButtonKeepsItsFocusScaleWhenConfirmed) {
  eng::Object* o = w.CreateObject("item");
  auto* label = w.CreateObject("label", o)->AddComponent<SpriteTextCustom>();
  auto* b = o->AddComponent<ZoButtonLabeled>();
  b->LabelSprite = label;
  b->ButtonPushSound = "";
  Frame();
  b->ChangeState(ButtonState::Down);
  Frame(6);
  // Growing takes several frames, hence the six; going back to 1 below is checked after a single
  // frame.
  EXPECT_FLOAT_EQ(o->LocalScale().x, 1.1f);
  EXPECT_EQ(label->FontColor, (eng::Color{1, 0, 0, 1}));
  b->ChangeState(ButtonState::Selected);
  Frame(2);
  // Selected must neither shrink the button nor enlarge it a second time.
  EXPECT_FLOAT_EQ(o->LocalScale().x, 1.1f);
  b->ChangeState(ButtonState::Up);
  Frame();
  EXPECT_FLOAT_EQ(o->LocalScale().x, 1.0f);
  EXPECT_EQ(label->FontColor, (eng::Color{0, 0, 0, 1}));
}

TEST_F(GuiTest, LabelledButtonTakesIndexAndTextFromItsData) {
  eng::Object* o = w.CreateObject("item");
  auto* label = w.CreateObject("label", o)->AddComponent<SpriteTextCustom>();
  auto* b = o->AddComponent<ZoButtonLabeled>();
  b->LabelSprite = label;
  b->SetUserData(std::make_shared<ZoButtonLabeled::Data>(7, "设置"));
  // Index and text are taken over inside SetUserData, so no frame is needed before checking them.
  EXPECT_EQ(b->ButtonIndex, 7);
  EXPECT_EQ(label->Text, "设置");
  EXPECT_EQ(label->Offset.x, 0);  // no ruby mesh: no offset
}

}  // namespace
