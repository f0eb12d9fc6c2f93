// A scroll view as the utility components see it: which axes scroll, the content object, the normalised
// position (0 .. 1 per axis, (0, 0) bottom-left) and the optional scroll bar objects. Drags are reported
// through BeginDrag / EndDrag: the view's own handling first, then every IScrollDragListener component of
// the view's object, in attach order. EventTrigger is the pointer-trigger list a scroll bar carries.
#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace Quarvo::Utility {

class IScrollDragListener {
 public:
  virtual ~IScrollDragListener() = default;
  virtual void OnScrollBeginDrag() = 0;
  virtual void OnScrollEndDrag() = 0;
};

class IScrollView : public eng::Component {
 public:
  virtual bool Horizontal() const = 0;
  virtual void SetHorizontal(bool on) = 0;
  virtual bool Vertical() const = 0;
  virtual void SetVertical(bool on) = 0;
  virtual eng::Object* Content() const = 0;
  virtual void SetContent(eng::Object* content) = 0;
  virtual eng::Vec2 NormalizedPosition() const = 0;
  virtual void SetNormalizedPosition(eng::Vec2 position) = 0;
  // Null when the view has none.
  virtual eng::Object* HorizontalScrollbar() const = 0;
  virtual eng::Object* VerticalScrollbar() const = 0;

  void BeginDrag();
  void EndDrag();

 protected:
  virtual void OnBeginDragView() = 0;
  virtual void OnEndDragView() = 0;
};

enum class EventTriggerType { PointerDown = 0, PointerUp = 1 };

// Calls its entries of the matching type when its object is pressed (OnPressDown) or released (OnPressUp).
class EventTrigger : public eng::Component {
 public:
  struct Entry {
    EventTriggerType eventID;
    std::function<void()> callback;
  };
  std::vector<Entry> triggers;

  void Raise(EventTriggerType type);

 protected:
  void OnPressDown(const eng::PointerEvent*) override { Raise(EventTriggerType::PointerDown); }
  void OnPressUp(const eng::PointerEvent*) override { Raise(EventTriggerType::PointerUp); }
};

}  // namespace Quarvo::Utility
