// Paging for the scroll view on the same object: after a drag (or a press on a scroll bar) the view glides
// to the nearest page. Pages are evenly spaced in the normalised position, page i at i / (pages - 1); an
// axis that does not scroll, has no content or fewer than two content children, or a single page, has
// the page step 1 (so one page is a fixed target at 0). Runs only in the application, like everything here.
#pragma once
#include <climits>
#include <functional>

#include "engine/Math.h"
#include "engine/Object.h"
#include "library/Utility/IScrollView.h"

namespace Quarvo::Utility {

class ScrollSnap : public eng::Component, public IScrollDragListener {
 public:
  // An index that leaves that axis's page unchanged.
  static constexpr int KEEP = INT_MIN;

  int horizontalPages = 3;
  int verticalPages = 3;
  float smooth = 10;
  bool ignoreTimeScale = true;
  int hIndex = 0;
  int vIndex = 0;
  eng::Vec2 targetPosition;
  bool dragging = false;

  // Jumps to the pages (KEEP leaves an axis).
  void NonSmoothSetPosition(int hIndex, int vIndex);
  // Glides to the pages.
  void SmoothSetPosition(int hIndex, int vIndex);
  // Per axis: page step x page index when the axis scrolls and has pages, else the current position.
  eng::Vec2 GetSnapPosition() const;
  // The page step per axis.
  eng::Vec2 GetPageToFloat() const;
  // The pages nearest the current position (halves to even), per scrolling axis with pages.
  void UpdateIndex();
  // Appends an entry for `type` calling `callback`.
  static void AddEventTriggerListener(EventTrigger* trigger, EventTriggerType type, std::function<void()> callback);

  void OnScrollBeginDrag() override { dragging = true; }
  void OnScrollEndDrag() override;

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override { targetPosition = GetSnapPosition(); }
  void OnFrame() override;

 private:
  IScrollView* View() const { return GetComponent<IScrollView>(); }
};

}  // namespace Quarvo::Utility
