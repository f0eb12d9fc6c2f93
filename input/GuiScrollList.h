// A horizontal list of item buttons built from templates and a data set. Items run from right to left
// (stride -48); the child button group's local x is the scroll position. A drag scrolls it, a release
// snaps it to a grid (a flick jumps four places).
#pragma once
#include <memory>
#include <vector>

#include "engine/Resources.h"
#include "input/GuiButtonGroup.h"

class GuiScrollList : public GuiComponent {
 public:
  enum class TouchState { None = 0, Touching = 1, Moving = 2, Snapping = 3 };

  GuiEvent<GuiScrollList*> ButtonSelected;
  GuiEvent<GuiScrollList*> ScrollSnapped;

  std::shared_ptr<eng::Template> ListItemPrefab;   // must carry a GuiButton
  std::shared_ptr<eng::Template> SeparatorPrefab;
  eng::Ref<GuiButtonGroup> ButtonGroup;
  eng::Rect HitRect{0, 0, 0, 0};
  float ListItemStride = -48;
  float SeparatorDisplacement = -26;
  float OffsetWidth = 0;
  float MarginHead = 0;
  float MarginTail = 0;
  float GridLength = 96;
  float GridOffset = 0;
  bool Scrollable = true;
  bool SnapEnabled = true;

  void OnCreate() override;
  void OnFrame() override;

  const std::vector<GuiUserDataPtr>& DataSet() const { return mDataSet; }
  void SetDataSet(std::vector<GuiUserDataPtr> data) { mDataSet = std::move(data); }
  // Rebuilds items "_item<i>" and separators "_sep<i>" from the data set and scrolls to the head.
  void CreateList();
  // Hands the data set to the existing items in order and scrolls to the head, without an event.
  void UpdateList();
  void UpdateDataSet() {}

  void SetGuiEnabled(bool enabled);
  virtual void OnButtonSelected();
  virtual void OnScrollSnapped();
  int GetGridPosition() const { return mGridPosition; }
  // Places the group on grid place `index` (not limited to the scroll range) and raises ScrollSnapped.
  void SetGridPosition(int index);
  GuiButton* SelectedButton() const;
  int SelectedButtonIndex() const;
  bool HitTest(eng::Vec3 worldPoint) const override;
  void ResetAllButton();

  TouchState CurrentTouchState() const { return mTouchState; }
  float ScrollMin() const { return mScrollMin; }
  float ScrollMax() const { return mScrollMax; }
  float SnapSpeed() const { return mSnapSpeed; }
  float GridEnd() const { return mGridEnd; }
  // Grid place of a group x: rounded to the nearest integer, halves to even.
  int GridPositionOf(float x) const;

 private:
  float GroupX() const;
  void SetGroupX(float x);
  float Clamped(float x) const;
  void MoveTo(float x);

  std::vector<GuiUserDataPtr> mDataSet;
  float mScrollMin = 0;
  float mScrollMax = 0;
  TouchState mTouchState = TouchState::None;
  eng::Vec3 mStartPosition;
  eng::Vec3 mEndPosition;
  float mGridEnd = 0;
  float mSnapSpeed = 240;
  int mGridPosition = 0;
  float mDeltaPos = 0;
};
