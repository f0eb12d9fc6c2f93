// A tween component of a tweening package as the utility components see it; it is switched on and off
// as a component (SetEnabled). The game's own tweener is not one of these.
#pragma once
#include "engine/Object.h"

namespace Quarvo::Utility {

class ITweener : public eng::Component {
 public:
  // Puts the tweened value back at its beginning.
  virtual void ResetToBeginning() = 0;
  // 0 .. 1 along the tween.
  virtual float Progress() const = 0;
  virtual void SetProgress(float progress) = 0;
};

}  // namespace Quarvo::Utility
