// Base of the condition components: a condition object (tagged "ZoCondition", under the runner's root)
// carries one trigger that raises Trigger when its test holds. The tests of the kinds run on the script
// clock (the swipe on the frame time) from their first update on.
#pragma once
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class ZoTrigger : public eng::Component {
 public:
  using Handler = std::function<void(ZoTrigger& sender)>;

  // Raised with the condition as sender; the creating command subscribes its jump.
  class Event {
   public:
    void Subscribe(Handler h) { mHandlers.push_back(std::move(h)); }
    void Clear() { mHandlers.clear(); }
    bool Empty() const { return mHandlers.empty(); }
    void Raise(ZoTrigger& sender) const {
      const std::vector<Handler> handlers = mHandlers;  // a handler may subscribe more
      for (const Handler& h : handlers) h(sender);
    }

   private:
    std::vector<Handler> mHandlers;
  };

  Event Trigger;
  bool Matched = false;
  bool AutoDestroy = true;  // the condition object goes after firing (at the end of the frame)
  int Priority = 0;         // jump priority of its command; endIf picks conditions by it

 protected:
  // Raises Trigger, then destroys the condition object when AutoDestroy.
  void OnTrigger();
  // The touch, touch-action and swipe ranges: an empty one becomes -240..240 both ways, then y is kept
  // within -240..240.
  static eng::Rect AdjustRange(eng::Rect range);
};
