#include "library/Utility/IScrollView.h"

#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void IScrollView::BeginDrag() {
  OnBeginDragView();
  for (IScrollDragListener* l : Obj().GetComponents<IScrollDragListener>()) l->OnScrollBeginDrag();
}

void IScrollView::EndDrag() {
  OnEndDragView();
  for (IScrollDragListener* l : Obj().GetComponents<IScrollDragListener>()) l->OnScrollEndDrag();
}

void EventTrigger::Raise(EventTriggerType type) {
  // A callback may add entries; the ones present when the event came are called.
  const size_t n = triggers.size();
  for (size_t i = 0; i < n && i < triggers.size(); ++i) {
    if (triggers[i].eventID != type || !triggers[i].callback) continue;
    auto cb = triggers[i].callback;
    cb();
  }
}

ZO_REGISTER(EventTrigger) {}

}  // namespace Quarvo::Utility
