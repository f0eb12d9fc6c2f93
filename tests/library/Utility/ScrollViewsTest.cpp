// The recycling scroll list and the paging scroll view against the fake scroll view.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "library/Utility/InfiniteScroll.h"
#include "library/Utility/ScrollSnap.h"
#include "tests/library/Utility/UtilityFakes.h"

namespace {
using namespace Quarvo::Utility;
using namespace Quarvo::Utility::Fakes;

// Sits on the same object as the list, which finds it through the interface. It records the calls
// in order, as index and item name.
class ItemSetup : public eng::Component, public IInfiniteScrollSetup {
 public:
  std::vector<std::string> heard;
  void OnPostSetupItems() override { heard.push_back("post"); }
  void OnUpdateItem(int index, eng::Object* item) override { heard.push_back(std::to_string(index) + ":" + item->Name()); }
};

std::shared_ptr<eng::Template> ItemTemplate(float w, float h) {
  // Built in memory, so no resource file is needed. The pivot {0, 1} belongs to a layout that
  // starts at the top left and grows downward in negative y.
  auto t = std::make_shared<eng::Template>();
  t->path = "Test/Item";
  t->root = {{"name", "Item"}, {"components", {{{"type", "UIRect"}, {"fields", {{"Size", {w, h}}, {"Pivot", {0, 1}}}}}}}};
  return t;
}

class ScrollViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    eng::Log::Clear();
    // The time scale is shared by all tests and one of them sets it to 0, so it is reset both
    // before and after.
    eng::Time::SetTimeScale(1);
  }
  void TearDown() override { eng::Time::SetTimeScale(1); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  // A view with a content object carrying the list, started by one frame.
  InfiniteScroll* List(InfiniteScroll::Direction dir, float w, float h) {
    eng::Object* root = eng::World::Get().CreateObject("view");
    view = root->AddComponent<FakeScrollView>();
    content = eng::World::Get().CreateObject("content", root);
    content->AddComponent<eng::UIRect>()->Position = {0, 0};
    setup = content->AddComponent<ItemSetup>();
    auto* list = content->AddComponent<InfiniteScroll>();
    // Direction, template and listener are set before the first frame, because the list makes its
    // items when it starts.
    list->direction = dir;
    list->m_ItemBase = ItemTemplate(w, h);
    list->onUpdateItem.AddListener([this](int i, eng::Object* item) { events.push_back(std::to_string(i) + ":" + item->Name()); });
    Steps(1);
    return list;
  }
  // An item keeps the name it got when it was made, even after it is recycled to another index.
  // The order of names therefore shows which objects were moved.
  std::vector<std::string> Names(const InfiniteScroll* list) const {
    std::vector<std::string> out;
    for (const eng::ObjectHandle& h : list->Items()) out.push_back(h.Get() ? h.Get()->Name() : "gone");
    return out;
  }
  eng::Vec2 PlaceOf(const InfiniteScroll* list, size_t i) const {
    return list->Items()[i].Get()->GetComponent<eng::UIRect>()->Position;
  }
  eng::HeadlessRunner runner{eng::Options{}};
  FakeScrollView* view = nullptr;
  eng::Object* content = nullptr;
  ItemSetup* setup = nullptr;
  std::vector<std::string> events;
};

TEST_F(ScrollViewsTest, InitMakesThePlacedItemsAndTellsTheSetupComponents) {
  InfiniteScroll* list = List(InfiniteScroll::Direction::Vertical, 200, 100);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(PlaceOf(list, i), (eng::Vec2{0, -100.0f * i}));
    EXPECT_TRUE(list->Items()[i].Get()->ActiveSelf());
  }
  EXPECT_EQ(list->ItemScale(), 100.0f);
  // Nine item updates and then one call that setup is done.
  ASSERT_EQ(setup->heard.size(), 10u);
  EXPECT_EQ(setup->heard.front(), "0:0");
  EXPECT_EQ(setup->heard.back(), "post");
  EXPECT_TRUE(events.empty());  // the event is for recycled items
  EXPECT_FALSE(view->horizontal);
  EXPECT_TRUE(view->vertical);
  // The helper never assigned the view's content or its scroll axes; the list did so when it
  // started.
  EXPECT_EQ(view->Content(), content);

  list->RefreshItem(false);  // the old items go, new ones come
  Steps(1);
  // Nine and not eighteen: after a frame the old items are really gone.
  EXPECT_EQ(content->ChildCount(), 9u);
}

TEST_F(ScrollViewsTest, RecyclingBothWaysInBothDirections) {
  struct Case {
    InfiniteScroll::Direction dir;
    eng::Vec2 scrolled;  // content position that moves one item to the end
    eng::Vec2 recycledAt;
  };
  // The first item moves to the end once the scroll is more than two item lengths past it. 250
  // exceeds 2 * 100, so item 0 goes to 9 * 100 = 900; then 150 is left and nothing more moves.
  // Sideways, 450 exceeds 2 * 200 and the item lands at 9 * 200 = 1800.
  const Case cases[] = {
      {InfiniteScroll::Direction::Vertical, {0, 250}, {0, -900}},      // 250 down, items 100 high
      {InfiniteScroll::Direction::Horizontal, {-450, 0}, {1800, 0}},  // 450 left, items 200 wide
  };
  for (const Case& c : cases) {
    events.clear();
    InfiniteScroll* list = List(c.dir, 200, 100);
    setup->heard.clear();
    content->GetComponent<eng::UIRect>()->Position = c.scrolled;
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"9:0"}));
    EXPECT_EQ(setup->heard, (std::vector<std::string>{"9:0"}));  // setup components hear of recycling too
    EXPECT_EQ(Names(list).back(), "0");
    EXPECT_EQ(PlaceOf(list, 8), c.recycledAt);
    EXPECT_EQ(list->CurrentItemNo(), 1);
    Steps(1);
    EXPECT_EQ(events.size(), 1u);  // no change, no recycling

    // Going back undoes the move: the last item returns to the front with index 0 and reports it.
    content->GetComponent<eng::UIRect>()->Position = {0, 0};  // back to the start
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"9:0", "0:0"}));
    EXPECT_EQ(Names(list).front(), "0");
    EXPECT_EQ(PlaceOf(list, 0), (eng::Vec2{0, 0}));
    EXPECT_EQ(list->CurrentItemNo(), 0);
    // The helper builds a new view for the next direction, so the old one is removed first.
    eng::World::Get().Destroy(&view->Obj());
    Steps(1);
  }
}

TEST_F(ScrollViewsTest, AFarJumpRecyclesSeveralItemsInOneFrame) {
  InfiniteScroll* list = List(InfiniteScroll::Direction::Vertical, 200, 100);
  content->GetComponent<eng::UIRect>()->Position = {0, 1000};
  Steps(1);
  // Eight steps: 1000 less 8 * 100 leaves 200, which is no longer more than two lengths. Items 0
  // to 7 take the indexes 9 to 16, and item 8 is left in front.
  EXPECT_EQ(events, (std::vector<std::string>{"9:0", "10:1", "11:2", "12:3", "13:4", "14:5", "15:6", "16:7"}));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"8", "0", "1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(PlaceOf(list, 8), (eng::Vec2{0, -1600}));
  // Indexes may go below zero: the list starts at -3, whose place is 300 above the origin.
  content->GetComponent<eng::UIRect>()->Position = {0, -300};  // above the start: items before 0
  Steps(1);
  EXPECT_EQ(list->CurrentItemNo(), -3);
  EXPECT_EQ(PlaceOf(list, 0), (eng::Vec2{0, 300}));
}

TEST_F(ScrollViewsTest, AJumpOverMoreItemsThanLiveEndsWhereStepByStepWould) {
  InfiniteScroll* list = List(InfiniteScroll::Direction::Vertical, 200, 100);
  content->GetComponent<eng::UIRect>()->Position = {0, 5000};  // 48 steps of 100
  Steps(1);
  EXPECT_EQ(list->CurrentItemNo(), 48);
  // 48 steps over nine items leave a remainder of 3, so item 3 is in front. Index 56 belongs to
  // item 2, as 56 = 6 * 9 + 2.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "0", "1", "2"}));
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(PlaceOf(list, i), (eng::Vec2{0, -100.0f * (48 + i)})) << i;
  ASSERT_EQ(events.size(), 10u);  // the last ten steps; every live item reports its final index
  EXPECT_EQ(events.back(), "56:2");
  content->GetComponent<eng::UIRect>()->Position = {0, 0};  // and all the way back
  Steps(1);
  EXPECT_EQ(list->CurrentItemNo(), 0);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(PlaceOf(list, i), (eng::Vec2{0, -100.0f * i})) << i;
}

TEST_F(ScrollViewsTest, BadListDataRecyclesNothingAndNeverHangs) {
  // Items of height 0 give a step of 0, which would never catch up with the scroll position, so
  // such a list must not recycle at all.
  InfiniteScroll* flat = List(InfiniteScroll::Direction::Vertical, 200, 0);
  content->GetComponent<eng::UIRect>()->Position = {0, 500};
  Steps(2);
  EXPECT_EQ(flat->ItemScale(), 0.0f);
  EXPECT_TRUE(events.empty());
  eng::World::Get().Destroy(&view->Obj());
  Steps(1);
  InfiniteScroll* list = List(InfiniteScroll::Direction::Vertical, 200, 100);
  // The first two are finite but far beyond what an int index can hold, infinity can never be
  // reached by stepping, and NaN compares false with everything. Each must leave the index at 0.
  for (float far : {1e30f, -1e30f, INFINITY, NAN}) {
    content->GetComponent<eng::UIRect>()->Position = {0, far};
    Steps(1);  // returns
  }
  EXPECT_EQ(list->CurrentItemNo(), 0);

  eng::Object* bare = eng::World::Get().CreateObject("bare");
  bare->AddComponent<eng::UIRect>();
  bare->AddComponent<InfiniteScroll>();
  Steps(2);
  EXPECT_TRUE(eng::Log::Contains("E InfiniteScroll: no item template on 'bare'"));
}

class SnapTest : public ScrollViewsTest {
 protected:
  // A horizontal view with three content pages and a horizontal scroll bar.
  ScrollSnap* Snap(int pages, int children = 3) {
    eng::Object* o = eng::World::Get().CreateObject("snap");
    // Kept inactive while it is put together, so that the snap component starts only when its
    // content, bar and page count are in place.
    o->SetActive(false);
    view = o->AddComponent<FakeScrollView>();
    view->vertical = false;
    // The vertical 0.3 is a marker: paging sideways must carry it through unchanged.
    view->position = {0, 0.3f};
    eng::Object* c = eng::World::Get().CreateObject("content", o);
    for (int i = 0; i < children; ++i) eng::World::Get().CreateObject("page", c);
    view->content = c->Handle();
    bar = eng::World::Get().CreateObject("bar");
    view->hBar = bar->Handle();
    auto* snap = o->AddComponent<ScrollSnap>();
    snap->horizontalPages = pages;
    o->SetActive(true);
    Steps(1);
    return snap;
  }
  void Release(float x) {
    // The page is chosen when the drag ends, so the position is changed between the two calls.
    view->BeginDrag();
    view->position.x = x;
    view->EndDrag();
  }
  eng::Object* bar = nullptr;
};

TEST_F(SnapTest, ReleasedViewsGoToTheNearestPageHalvesToEven) {
  struct Case {
    float x;
    int page;
  };
  // Three pages lie 0.5 apart. 0.74 / 0.5 = 1.48 goes to 1; 0.75 gives 1.5 and goes to the even 2;
  // 0.25 gives 0.5 and goes to the even 0. -0.3 would round to -1 and is held at 0.
  const Case cases[] = {{0.74f, 1}, {0.75f, 2}, {0.25f, 0}, {1.2f, 2}, {-0.3f, 0}, {0.5f, 1}};
  ScrollSnap* snap = Snap(3);
  EXPECT_EQ(snap->targetPosition, (eng::Vec2{0, 0.3f}));
  for (const Case& c : cases) {
    Release(c.x);
    EXPECT_EQ(snap->hIndex, c.page) << c.x;
    EXPECT_EQ(snap->targetPosition, (eng::Vec2{0.5f * c.page, 0.3f})) << c.x;
    Steps(40);
    EXPECT_EQ(view->position, snap->targetPosition) << c.x;  // set exactly once close
  }
}

TEST_F(SnapTest, ASinglePageIsAFixedTarget) {
  // With one page the usual step, 1 / (pages - 1), would divide by zero, so the target must be
  // fixed another way and stay finite.
  for (int pages : {1, 0}) {
    ScrollSnap* snap = Snap(pages, 2);
    Release(0.6f);
    EXPECT_TRUE(std::isfinite(snap->targetPosition.x)) << pages;
    EXPECT_EQ(snap->targetPosition.x, pages == 1 ? 0.0f : 0.6f) << pages;  // no pages: where it is
    Steps(40);
    EXPECT_TRUE(std::isfinite(view->position.x)) << pages;
    eng::World::Get().Destroy(&view->Obj());
  }
  ScrollSnap* few = Snap(3, 1);  // fewer than two content children: page step 1
  EXPECT_EQ(few->GetPageToFloat(), (eng::Vec2{1, 1}));
}

TEST_F(SnapTest, ScrollBarPressesActAsDragsAndJumpsAndGlides) {
  ScrollSnap* snap = Snap(3);
  // The helper made the bar as a bare object; the snap component added this trigger when it
  // started.
  auto* trigger = bar->GetComponent<EventTrigger>();
  ASSERT_NE(trigger, nullptr);
  trigger->Raise(EventTriggerType::PointerDown);
  EXPECT_TRUE(snap->dragging);
  view->position.x = 0.9f;
  Steps(5);
  EXPECT_EQ(view->position.x, 0.9f);  // no gliding while dragged
  trigger->Raise(EventTriggerType::PointerUp);
  EXPECT_FALSE(snap->dragging);
  EXPECT_EQ(view->drags, (std::vector<std::string>{"begin", "end"}));
  // 0.9 / 0.5 = 1.8, so the nearest page is 2.
  EXPECT_EQ(snap->hIndex, 2);

  // Jumps at once, with no frame in between. KEEP leaves the vertical axis as it is.
  snap->NonSmoothSetPosition(0, ScrollSnap::KEEP);
  EXPECT_EQ(view->position, (eng::Vec2{0, 0.3f}));
  snap->SmoothSetPosition(ScrollSnap::KEEP, ScrollSnap::KEEP);
  EXPECT_EQ(snap->hIndex, 0);
  snap->SmoothSetPosition(2, ScrollSnap::KEEP);
  Steps(1);
  // Strictly between start and target after one frame: it glides and does not jump.
  EXPECT_GT(view->position.x, 0.0f);
  EXPECT_LT(view->position.x, 1.0f);

  eng::Time::SetTimeScale(0);  // paused: glides on unscaled time unless told otherwise
  Steps(40);
  EXPECT_EQ(view->position.x, 1.0f);
  snap->ignoreTimeScale = false;
  // With a time scale of 0 no scaled time passes, so the view stays at 1 although its target is
  // now page 0.
  snap->SmoothSetPosition(0, ScrollSnap::KEEP);
  Steps(5);
  EXPECT_EQ(view->position.x, 1.0f);
}

}  // namespace
