/*
 * Fires a condition's event and brings screen ranges into bounds for the condition kinds.
 */
#include "script/triggers/ZoTrigger.h"

#include <algorithm>

#include "engine/World.h"
#include "library/Utility/Register.h"

namespace { constexpr float HALF_SCREEN = 240; }  // world units of the 480-high screen

void ZoTrigger::OnTrigger() {
  // The handlers run before the object is given up, so they can still use the sender.
  Trigger.Raise(*this);
  if (AutoDestroy) eng::Destroy(GetObject());
}

eng::Rect ZoTrigger::AdjustRange(eng::Rect range) {
  if (range.width == 0 && range.height == 0)
    range = eng::Rect(-HALF_SCREEN, -HALF_SCREEN, 2 * HALF_SCREEN, 2 * HALF_SCREEN);
  float yMin = range.YMin(), yMax = range.YMax();
  // A range with y -300 and height 100 becomes y -240 and height 40; x is not clipped.
  yMin = std::max(yMin, -HALF_SCREEN);
  yMax = std::min(yMax, HALF_SCREEN);
  range.y = yMin;
  range.height = yMax - yMin;
  return range;
}

ZO_REGISTER(ZoTrigger) {
  Field("AutoDestroy", &ZoTrigger::AutoDestroy);
  Field("Priority", &ZoTrigger::Priority);
}
