/*
 * Builds a row of item buttons under a button group and scrolls it by changing the group's local
 * x. CreateList lays out the items and works out the scroll limits that dragging and snapping
 * obey. OnFrame then runs the touch states None, Touching, Moving and Snapping, one step a frame.
 * ScrollSnapped is raised when a drag reaches another grid place, when a snap ends and from
 * SetGridPosition. A selection in the group comes back through OnButtonSelected, which disables
 * the list before telling its own subscribers.
 */
#include "input/GuiScrollList.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace {
constexpr float DRAG_START = 10;     // units of horizontal movement before a touch becomes a drag
constexpr float FLICK_SPEED = 480;   // units per second
constexpr float FLICK_SNAP_SPEED = 1200;
constexpr float SNAP_SPEED = 240;
// Added to the grid place at release, before the scroll limits cut it down.
constexpr int FLICK_PLACES = 4;
}  // namespace

void GuiScrollList::OnCreate() {
  if (GuiButtonGroup* group = ButtonGroup.Get()) {
    // The handler holds a Ref and tests it at each call, so it does nothing once Get returns null.
    group->ButtonSelected.Add([self = eng::Ref<GuiScrollList>(this)](GuiButtonGroup*) {
      if (GuiScrollList* list = self.Get()) list->OnButtonSelected();
    });
  }
}

float GuiScrollList::GroupX() const {
  const GuiButtonGroup* group = ButtonGroup.Get();
  return group ? group->Obj().LocalPosition().x : 0;
}

void GuiScrollList::SetGroupX(float x) {
  if (GuiButtonGroup* group = ButtonGroup.Get()) {
    eng::Vec3 p = group->Obj().LocalPosition();
    p.x = x;
    group->Obj().SetLocalPosition(p);
  }
}

// Clamp as min-then-max, so a list shorter than its view (min above max) still gets a defined place.
float GuiScrollList::Clamped(float x) const {
  if (x < mScrollMin) return mScrollMin;
  if (x > mScrollMax) return mScrollMax;
  return x;
}

int GuiScrollList::GridPositionOf(float x) const {
  if (GridLength == 0) return 0;
  // With length 96 and offset 0, x = 130 gives 1.35 and place 1; x = 48 gives 0.5 and place 0; x =
  // 144 gives 1.5 and place 2.
  const float g = std::nearbyint((x - GridOffset) / GridLength);  // ties to even
  // Written as a negated test so that NaN fails it too; converting NaN or an out-of-range float to
  // int is undefined.
  if (!(std::fabs(g) < 2e9f)) return 0;
  return static_cast<int>(g);
}

void GuiScrollList::MoveTo(float x) {
  SetGroupX(Clamped(x));
  // Taken from the group after clamping, so pulling against a scroll limit reaches no new place
  // and raises no event.
  const int g = GridPositionOf(GroupX());
  if (g != mGridPosition) {
    mGridPosition = g;
    OnScrollSnapped();
  }
}

void GuiScrollList::OnFrame() {
  // mTouchState is left as it is, so a drag or snap interrupted by disabling goes on from the same
  // state later.
  if (!GuiEnabled || !Scrollable) return;
  const bool held = eng::Input::GetMouseButton(0);
  const eng::Vec3 point = PointerWorld();
  switch (mTouchState) {
    case TouchState::None:
      if (eng::Input::GetMouseButtonDown(0) && HitTest(point)) {
        mStartPosition = mEndPosition = point;
        mTouchState = TouchState::Touching;
      }
      break;
    case TouchState::Touching:
      if (!held) {
        mTouchState = TouchState::None;
        break;
      }
      mEndPosition = point;
      mDeltaPos = point.x - mStartPosition.x;
      if (std::fabs(mDeltaPos) > DRAG_START) {
        if (GuiButtonGroup* group = ButtonGroup.Get())  // a drag cancels any focus
          for (GuiButton* b : group->Buttons()) b->ChangeState(GuiButton::ButtonState::Up);
        mTouchState = TouchState::Moving;
        // Measuring restarts here; otherwise the first Moving frame would add the threshold
        // distance again and the list would jump.
        mStartPosition = mEndPosition;
      }
      break;
    case TouchState::Moving:
      if (held) {
        const float length = point.x - mStartPosition.x;
        // Kept for the release, where the last held frame's movement gives the flick speed. A
        // pointer that rests for one frame before letting go leaves 0 here and gets a plain snap.
        mDeltaPos = length;
        if (length == 0) break;
        MoveTo(GroupX() + length);
        mStartPosition = point;
      } else if (!SnapEnabled) {
        mTouchState = TouchState::None;
      } else {
        mTouchState = TouchState::Snapping;
        int g = GridPositionOf(GroupX());
        // 10 units in the last held frame and a 1/60 s release frame make 600 units per second,
        // which counts as a flick.
        const float speed = mDeltaPos / eng::Time::DeltaTime();
        float snap = SNAP_SPEED;
        if (speed > FLICK_SPEED) {
          // From place 2 a flick aims at 6; if mScrollMax lies at place 5, the target is 5.
          g = std::min(g + FLICK_PLACES, GridPositionOf(mScrollMax));
          snap = FLICK_SNAP_SPEED;
        } else if (speed < -FLICK_SPEED) {
          g = std::max(g - FLICK_PLACES, GridPositionOf(mScrollMin));
          snap = FLICK_SNAP_SPEED;
        }
        // Already the target, so GetGridPosition gives the destination while the group is still
        // moving; ScrollSnapped waits for the end.
        mGridPosition = g;
        mGridEnd = GridLength * static_cast<float>(g) + GridOffset;
        mSnapSpeed = snap;
      }
      break;
    case TouchState::Snapping: {
      const float x = GroupX();
      // Taking the smaller of the remaining distance and the frame's travel prevents overshoot: at
      // 240 units per second a 1/60 s frame moves 4 units, and the last move is whatever remains.
      // The frame after arrival has step 0, which ends the snap.
      const float step = std::min(std::fabs(mGridEnd - x), mSnapSpeed * eng::Time::DeltaTime());
      SetGroupX(Clamped(mGridEnd >= x ? x + step : x - step));
      const float nx = GroupX();
      if (nx < mScrollMin || nx > mScrollMax) {
        SetGroupX(Clamped(nx));
        mGridPosition = GridPositionOf(GroupX());
        mGridEnd = GridOffset + GridLength * static_cast<float>(mGridPosition);
      } else if (!(step > std::numeric_limits<float>::denorm_min()) || nx == x) {
        // A target beyond a scroll limit is never reached: the clamped group stops there instead.
        mTouchState = TouchState::None;
        // Raised even when the snap ends on the place it started from, unlike in MoveTo.
        OnScrollSnapped();
      }
      break;
    }
  }
}

void GuiScrollList::CreateList() {
  GuiButtonGroup* group = ButtonGroup.Get();
  if (!group) {
    eng::Log::Error("GuiScrollList: no button group on '" + Obj().Name() + "'");
    return;
  }
  eng::World& world = eng::World::Get();
  const int n = static_cast<int>(mDataSet.size());
  group->RemoveAllButtons();
  eng::Object& groupObj = group->Obj();
  for (size_t i = 0; i < groupObj.ChildCount(); ++i) {
    eng::Object* child = groupObj.Child(i);
    // Only names starting with an underscore, the prefix given to items and separators below, are
    // destroyed; other children of the group stay.
    if (child->Name().rfind("_", 0) == 0) world.Destroy(child);
  }
  // Runs once more than there are items, so a separator also closes the far end: 3 items get 4
  // separators.
  for (int i = 0; i <= n; ++i) {
    // With stride -48 and offset 0, item 2 sits at -96 and its separator, displaced by -26, at
    // -122.
    const float x = ListItemStride * static_cast<float>(i) + OffsetWidth;
    if (i < n) {
      eng::Object* item = ListItemPrefab ? world.Instantiate(*ListItemPrefab, &groupObj) : nullptr;
      GuiButton* button = item ? item->GetComponent<GuiButton>() : nullptr;
      if (!button) {
        // Leaving here also skips the lines after the loop, so the scroll limits and the group's x
        // keep their earlier values.
        eng::Log::Error("the prefab don't have GuiListItem.");
        return;  // the list stays half built
      }
      item->SetName("_item" + std::to_string(i));
      button->ButtonIndex = i;
      button->ParentHitObject = eng::Ref<GuiComponent>(this);
      item->SetLocalPosition({x, 0, 0});
      group->AddButton(button);
      button->SetUserData(mDataSet[static_cast<size_t>(i)]);
    }
    if (SeparatorPrefab) {
      eng::Object* sep = world.Instantiate(*SeparatorPrefab, &groupObj);
      sep->SetName("_sep" + std::to_string(i));
      sep->SetLocalPosition({x + SeparatorDisplacement, 0, 1});
    }
  }
  // With a HitRect from -200 to 200, no margins and 10 items at stride -48, the minimum is 200 and
  // the maximum -200 + 480 = 280, so the list can travel 80 units. With 5 items the maximum is 40,
  // below the minimum, the case Clamped allows for.
  mScrollMin = HitRect.XMax() - MarginHead;
  mScrollMax = MarginTail + HitRect.XMin() - ListItemStride * static_cast<float>(n);
  // Set directly and not through MoveTo, so no event is raised and mGridPosition is not
  // recomputed.
  SetGroupX(mScrollMin);
}

// Pairs items and data by index up to the shorter of the two; surplus items keep their old user
// data. It neither creates items nor recomputes the scroll limits, so a data set of another size
// needs CreateList.
void GuiScrollList::UpdateList() {
  if (GuiButtonGroup* group = ButtonGroup.Get()) {
    const std::vector<GuiButton*> items = group->Buttons();
    for (size_t i = 0; i < items.size() && i < mDataSet.size(); ++i) items[i]->SetUserData(mDataSet[i]);
  }
  SetGroupX(mScrollMin);
}

void GuiScrollList::SetGuiEnabled(bool enabled) {
  GuiEnabled = enabled;
  if (GuiButtonGroup* group = ButtonGroup.Get()) group->SetGuiEnabled(enabled);
}

// A confirmed item disables the list; the scene enables it again when it is done.
void GuiScrollList::OnButtonSelected() {
  // Disabled before the event, so a handler that enables the list again is not overruled
  // afterwards.
  SetGuiEnabled(false);
  ButtonSelected.Raise(this);
}

void GuiScrollList::OnScrollSnapped() { ScrollSnapped.Raise(this); }

void GuiScrollList::SetGridPosition(int index) {
  mGridPosition = index;
  SetGroupX(GridLength * static_cast<float>(index) + GridOffset);
  // Raised even when the index has not changed, so a ScrollSnapped handler that calls this
  // unconditionally would recurse without end.
  OnScrollSnapped();
}

GuiButton* GuiScrollList::SelectedButton() const {
  const GuiButtonGroup* group = ButtonGroup.Get();
  return group ? group->SelectedButton() : nullptr;
}

int GuiScrollList::SelectedButtonIndex() const {
  const GuiButtonGroup* group = ButtonGroup.Get();
  // -1 stands for a missing group.
  return group ? group->SelectedButtonIndex() : -1;
}

bool GuiScrollList::HitTest(eng::Vec3 worldPoint) const { return RectHit(HitRect, Obj(), worldPoint); }

void GuiScrollList::ResetAllButton() {
  if (GuiButtonGroup* group = ButtonGroup.Get())
    for (GuiButton* b : group->Buttons()) b->ChangeState(GuiButton::ButtonState::Up);
}

// The scroll limits are not registered fields; both stay 0 until CreateList computes them.
ZO_REGISTER(GuiScrollList) {
  Base<GuiComponent>("GuiComponent");
  Field("ListItemPrefab", &GuiScrollList::ListItemPrefab);
  Field("SeparatorPrefab", &GuiScrollList::SeparatorPrefab);
  Field("ButtonGroup", &GuiScrollList::ButtonGroup);
  Field("HitRect", &GuiScrollList::HitRect);
  Field("ListItemStride", &GuiScrollList::ListItemStride);
  Field("SeparatorDisplacement", &GuiScrollList::SeparatorDisplacement);
  Field("OffsetWidth", &GuiScrollList::OffsetWidth);
  Field("MarginHead", &GuiScrollList::MarginHead);
  Field("MarginTail", &GuiScrollList::MarginTail);
  Field("GridLength", &GuiScrollList::GridLength);
  Field("GridOffset", &GuiScrollList::GridOffset);
  Field("Scrollable", &GuiScrollList::Scrollable);
  Field("SnapEnabled", &GuiScrollList::SnapEnabled);
}
