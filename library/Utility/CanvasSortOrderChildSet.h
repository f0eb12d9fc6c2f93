// At creation (and on Apply) sorts the object's renderer with the canvas on the object or above it:
// renderer order = canvas order + offsetSortingOrder. Nothing happens without both.
#pragma once
#include "engine/Object.h"

namespace Quarvo::Utility {

class CanvasSortOrderChildSet : public eng::Component {
 public:
  int offsetSortingOrder = 0;
  // Applies the rule again, as after a change of the offset.
  void Apply();

 protected:
  void OnCreate() override { Apply(); }
};

}  // namespace Quarvo::Utility
