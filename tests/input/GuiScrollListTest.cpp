/*
 * Drives the scroll list and the scroll bar through world frames and checks the positions, states
 * and events that come out. The list fixture builds a camera and a list from small JSON templates,
 * and Fill gives the list its data. Down, Move and Up each run one frame with a touch at a world
 * x, so a drag or flick is played as a sequence of frames. World, input, clock and log are
 * globals, so the fixtures reset what they use between tests.
 */
#include "input/GuiScrollList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/GuiScrollBar.h"

namespace {

using TouchState = GuiScrollList::TouchState;

std::shared_ptr<eng::Template> Tpl(nlohmann::json root) {
  auto t = std::make_shared<eng::Template>();
  t->root = std::move(root);
  return t;
}

// Carries its row number, so a test can tell which data entry a button was given.
struct Item : GuiUserData {
  explicit Item(int i) : index(i) {}
  int index;
};

class GuiScrollListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    eng::Input::Reset();
    eng::Time::Reset(1.0f / 60.0f);
    // A line logged by an earlier test would otherwise satisfy Log::Contains in this one.
    eng::Log::Clear();
    eng::Object* camObj = w.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->SetLocalPosition({0, 0, -10});
    cam = camObj->AddComponent<eng::Camera>();
    // The hit rect spans x -200 to 200 and y -30 to 30. Its left edge enters the scroll maximum,
    // and only presses inside it count. ButtonGroup refers to the child "Group", which is the
    // object that scrolls.
    auto tpl = Tpl({{"name", "List"},
                    {"components",
                     {{{"type", "GuiScrollList"},
                       {"fields", {{"ButtonGroup", "Group"}, {"HitRect", {-200, -30, 400, 60}}}}}}},
                    {"children", {{{"name", "Group"}, {"components", {{{"type", "GuiButtonGroup"}}}}}}}});
    eng::Object* o = w.Instantiate(*tpl);
    list = o->GetComponent<GuiScrollList>();
    list->ListItemPrefab =
        Tpl({{"name", "Item"},
             {"components", {{{"type", "GuiButton"}, {"fields", {{"HitRect", {-24, -30, 48, 60}}}}}}}});
    list->SeparatorPrefab = Tpl({{"name", "Sep"}});
    list->ScrollSnapped.Add([this](GuiScrollList*) { ++snapped; });
    group = list->ButtonGroup.Get();
  }
  void TearDown() override {
    w.Reset();
    eng::Input::Reset();
  }
  // The data set has to be stored before CreateList, which builds one item per entry.
  void Fill(int n) {
    std::vector<GuiUserDataPtr> data;
    for (int i = 0; i < n; ++i) data.push_back(std::make_shared<Item>(i));
    list->SetDataSet(data);
    list->CreateList();
  }
  // One frame; `touch` runs between the input snapshot's ageing and the passes.
  void Frame(const std::function<void()>& touch = {}) {
    eng::Input::BeginFrame();
    if (touch) touch();
    w.Frame();
    eng::Time::Advance(1.0f / 60.0f);
  }
  // Touches are in screen coordinates, so tests give a world x and the camera projects it. World y
  // 0 lies inside the list's hit rect.
  eng::Vec2 Screen(float worldX) const { return cam->WorldToScreen({worldX, 0, 0}); }
  void Down(float x) { Frame([&] { eng::Input::TouchDown(0, Screen(x)); }); }
  void Move(float x) { Frame([&] { eng::Input::TouchMove(0, Screen(x)); }); }
  void Up(float x) { Frame([&] { eng::Input::TouchUp(0, Screen(x)); }); }
  float GroupX() const { return group->Obj().LocalPosition().x; }

  eng::World& w = eng::World::Get();
  eng::Camera* cam = nullptr;
  GuiScrollList* list = nullptr;
  GuiButtonGroup* group = nullptr;
  int snapped = 0;
};

// Items run left from x 0 in steps of 48, with one separator more than items. Item 2 sits at -96
// and separator 2 at -122. A new list starts at its scroll minimum.
TEST_F(GuiScrollListTest, CreateListBuildsItemsAndSeparatorsRightToLeft) {
  Fill(10);
  eng::Object& g = group->Obj();
  for (int i = 0; i < 10; ++i) {
    eng::Object* item = g.FindChild("_item" + std::to_string(i));
    ASSERT_NE(item, nullptr) << i;
    EXPECT_EQ(item->LocalPosition(), eng::Vec3(-48.0f * i, 0, 0));
    auto* b = item->GetComponent<GuiButton>();
    EXPECT_EQ(b->ButtonIndex, i);
    EXPECT_EQ(b->ParentHitObject.Get(), list);
    // The downcast holds because Fill stores nothing but Item objects.
    EXPECT_EQ(static_cast<Item*>(b->UserData().get())->index, i);
  }
  for (int i = 0; i <= 10; ++i) {
    eng::Object* sep = g.FindChild("_sep" + std::to_string(i));
    ASSERT_NE(sep, nullptr) << i;
    EXPECT_EQ(sep->LocalPosition(), eng::Vec3(-48.0f * i - 26, 0, 1));
  }
  EXPECT_EQ(g.FindChild("_item10"), nullptr);
  EXPECT_EQ(group->Count(), 10);
  EXPECT_FLOAT_EQ(list->ScrollMin(), 200);
  EXPECT_FLOAT_EQ(list->ScrollMax(), 280);  // left edge -200 plus 48 per item
  EXPECT_FLOAT_EQ(GroupX(), 200);
}

// Three items make 7 children with their separators, and two make 5, so anything left over from
// the first build would show in the counts.
TEST_F(GuiScrollListTest, RebuildReplacesTheOldItems) {
  Fill(3);
  w.Sweep();
  Fill(2);
  w.Sweep();
  EXPECT_EQ(group->Count(), 2);
  EXPECT_EQ(group->Obj().ChildCount(), 5u);  // 2 items, 3 separators
}

TEST_F(GuiScrollListTest, ItemTemplateWithoutButtonIsAnError) {
  list->ListItemPrefab = Tpl({{"name", "Plain"}});
  Fill(3);
  EXPECT_TRUE(eng::Log::Contains("E the prefab don't have GuiListItem."));
  EXPECT_EQ(group->Count(), 0);
}

// Grid places are 96 apart, two items wide. 240 / 96 = 2.5 goes to 2 and 336 / 96 = 3.5 goes to 4,
// whereas rounding halves up would give 3 for the first.
TEST_F(GuiScrollListTest, GridPositionRoundsHalvesToEven) {
  struct Case {
    float x;
    int grid;
  };
  for (const Case& c : {Case{144, 2}, Case{48, 0}, Case{-48, 0}, Case{240, 2}, Case{336, 4}, Case{-144, -2}})
    EXPECT_EQ(list->GridPositionOf(c.x), c.grid) << c.x;
}

// Place -1 with offset 5 is -96 + 5 = -91, far below the scroll minimum of 200, and it is kept.
// ScrollSnapped is raised by the call itself, without a frame.
TEST_F(GuiScrollListTest, SetGridPositionIgnoresTheScrollLimits) {
  Fill(3);
  list->GridOffset = 5;
  list->SetGridPosition(-1);
  EXPECT_FLOAT_EQ(GroupX(), -91);
  EXPECT_EQ(list->GetGridPosition(), -1);
  EXPECT_EQ(snapped, 1);
}

TEST_F(GuiScrollListTest, TenUnitsKeepsTouchingAndMoreStartsADragThatDropsFocus) {
  Fill(5);
  group->At(1)->ChangeState(GuiButton::ButtonState::Down);
  // The state change is only a request until the item runs, so a frame has to pass before the Down
  // state can be relied on.
  Frame();
  ASSERT_EQ(group->At(1)->State, GuiButton::ButtonState::Down);
  Down(0);
  EXPECT_EQ(list->CurrentTouchState(), TouchState::Touching);
  Move(10);
  EXPECT_EQ(list->CurrentTouchState(), TouchState::Touching);
  Move(10.5f);
  EXPECT_EQ(list->CurrentTouchState(), TouchState::Moving);
  // The items run after the list in the same frame, so the request is already applied.
  for (GuiButton* b : group->Buttons()) EXPECT_EQ(b->State, GuiButton::ButtonState::Up);
}

TEST_F(GuiScrollListTest, SnapToAPlaceBeyondTheLimitEndsAtTheLimitAndAcceptsNewTouches) {
  Fill(30);  // scroll min 200 lies between grid places 192 and 288
  Down(0);
  // Passing the 10 unit threshold starts the drag without moving the group. The next move adds 3,
  // giving 203, whose nearest place is 192. That is below the minimum, so the snap has to finish
  // at 200 instead of waiting for a place it can't reach.
  Move(11);
  Move(14);
  Up(14);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(list->CurrentTouchState(), TouchState::None);
  EXPECT_FLOAT_EQ(GroupX(), 200);
  Down(0);
  EXPECT_EQ(list->CurrentTouchState(), TouchState::Touching);
}

TEST_F(GuiScrollListTest, PressOutsideTheListIsIgnored) {
  Fill(5);
  Down(300);
  EXPECT_EQ(list->CurrentTouchState(), TouchState::None);
}

struct FlickCase {
  const char* name;
  float perFrame;  // units moved in each dragging frame
  int gridEnd;
  float snapSpeed;
  float finalX;  // the grid place, or the scroll limit in front of it
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of FlickCase.
// Failures then show the case name instead of raw bytes.
void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }
class FlickTest : public GuiScrollListTest, public ::testing::WithParamInterface<FlickCase> {};

TEST_P(FlickTest, ReleaseSnapsByTheLastFrameSpeed) {
  const FlickCase& c = GetParam();
  Fill(30);  // scroll range 200 .. 1240 (grid 2 .. 13)
  Down(0);
  Move(c.perFrame > 0 ? 11 : -11);  // now dragging, measured from here
  float x = c.perFrame > 0 ? 11 : -11;
  for (int i = 0; i < 2; ++i) Move(x += c.perFrame);
  const float dragged = GroupX();
  // Released where the last move ended, so the snap speed has to come from the preceding drag
  // frame, not from the release position.
  Up(x);
  ASSERT_EQ(list->CurrentTouchState(), TouchState::Snapping);
  EXPECT_FLOAT_EQ(list->GridEnd(), 96.0f * c.gridEnd) << "from x " << dragged;
  EXPECT_FLOAT_EQ(list->SnapSpeed(), c.snapSpeed);
  // Only events raised after the release count towards the check at the end.
  const int before = snapped;
  // The frame limit turns a snap that never ends into a failed check instead of a hang.
  for (int i = 0; i < 200 && list->CurrentTouchState() == TouchState::Snapping; ++i) Frame();
  EXPECT_EQ(list->CurrentTouchState(), TouchState::None);
  EXPECT_FLOAT_EQ(GroupX(), c.finalX);
  EXPECT_GT(snapped, before);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlickTest,
                         ::testing::Values(FlickCase{"FlickRight", 10, 6, 1200, 576},  // x 220: grid 2 + 4
                                           FlickCase{"SlowRight", 5, 2, 240, 200},     // x 210: grid 2 (192)
                                           FlickCase{"FlickLeftAtLimit", -10, 2, 1200, 200}));

// Place 12 is 1152 and the drag adds 20, giving 1172, still nearest to 12. A flick adds 4 places,
// but 16 is cut to 13, the place nearest to the scroll maximum of 1240.
TEST_F(GuiScrollListTest, FlickIsLimitedByTheScrollEnd) {
  Fill(30);
  list->SetGridPosition(12);
  Down(0);
  Move(11);
  Move(21);
  Move(31);
  Up(31);
  EXPECT_FLOAT_EQ(list->GridEnd(), 96.0f * 13);
}

TEST_F(GuiScrollListTest, ConfirmedItemDisablesTheListAndRaisesSelection) {
  Fill(3);
  int selected = 0;
  list->ButtonSelected.Add([&](GuiScrollList*) { ++selected; });
  Frame();
  group->PadSelect(1, false);
  group->PadOnButton();
  Frame();
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(list->GuiEnabled);
  EXPECT_FALSE(group->GuiEnabled);
  EXPECT_EQ(list->SelectedButtonIndex(), 1);
}

TEST_F(GuiScrollListTest, UpdateListHandsNewDataOnlyWhereItChanged) {
  Fill(2);
  int changed = 0;
  for (GuiButton* b : group->Buttons()) b->UserDataChanged.Add([&](GuiButton*) { ++changed; });
  // This is a copy of the vector with shared entries, so entry 0 stays the same object and only
  // entry 1 counts as changed.
  std::vector<GuiUserDataPtr> data = list->DataSet();
  data[1] = std::make_shared<Item>(9);
  list->SetDataSet(data);
  list->SetGridPosition(3);
  // SetGridPosition has just raised ScrollSnapped, so the counter is cleared to show that
  // UpdateList returns to the scroll minimum without raising it.
  snapped = 0;
  list->UpdateList();
  EXPECT_EQ(changed, 1);
  EXPECT_FLOAT_EQ(GroupX(), 200);
  EXPECT_EQ(snapped, 0);
}

// ---- scroll bar ----

class GuiScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    thumb = w.CreateObject("thumb");
    // The y of 7 shows that a horizontal bar leaves the other axis alone.
    thumb->SetLocalPosition({0, 7, 0});
    bar = w.CreateObject("bar")->AddComponent<GuiScrollBar>();
    bar->ScrollThumb = thumb->Handle();
    bar->PositionMin = 10;
    bar->PositionMax = 110;
    bar->PageChanged.Add([this](GuiScrollBar*) { ++changes; });
  }
  void TearDown() override { w.Reset(); }
  eng::World& w = eng::World::Get();
  eng::Object* thumb = nullptr;
  GuiScrollBar* bar = nullptr;
  int changes = 0;
};

// Pages run from 0 to 9, so 12 becomes 9 and the thumb stands at PositionMax. Setting the same
// page again raises nothing.
TEST_F(GuiScrollBarTest, PageBeyondTheLastIsClampedAndRaisedOnce) {
  EXPECT_EQ(bar->Type, GuiScrollBar::ButtonType::Pad);
  bar->SetPage(12);
  EXPECT_EQ(bar->Page(), 9);
  EXPECT_FLOAT_EQ(bar->Value(), 1);
  EXPECT_EQ(thumb->LocalPosition(), eng::Vec3(110, 7, 0));
  EXPECT_EQ(changes, 1);
  bar->SetPage(9);
  EXPECT_EQ(changes, 1);
}

// The page is ten times the value, truncated and held to 0 to 9: 0.55 gives 5 and 1 gives 9. The
// thumb follows the value, not the page, so 0.55 puts it at 10 + 55 = 65.
TEST_F(GuiScrollBarTest, ValueSetsTheTruncatedPage) {
  struct Case {
    float value;
    int page;
    float x;
  };
  for (const Case& c : {Case{1, 9, 110}, Case{0.55f, 5, 65}, Case{-3, 0, 10}, Case{0.999f, 9, 109.9f}}) {
    bar->SetValue(c.value);
    EXPECT_EQ(bar->Page(), c.page) << c.value;
    EXPECT_NEAR(thumb->LocalPosition().x, c.x, 1e-3) << c.value;
  }
}

// SetPage divides by the last page, 9, so page 3 is a third of the way along, at about 43.3.
TEST_F(GuiScrollBarTest, VerticalBarMovesTheThumbsY) {
  bar->Vertical = true;
  bar->SetPage(3);
  EXPECT_NEAR(thumb->LocalPosition().y, 10 + 100 * 3 / 9.0f, 1e-3);
  EXPECT_EQ(thumb->LocalPosition().x, 0);
}

}  // namespace
