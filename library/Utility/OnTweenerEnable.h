// On activation restarts every tween component on the object and its active descendants: when
// tweenResetToBeginning, back to its beginning with progress 0; then enabled.
#pragma once
#include "engine/Object.h"

namespace Quarvo::Utility {

class OnTweenerEnable : public eng::Component {
 public:
  bool tweenResetToBeginning = true;

 protected:
  void OnActivate() override;
};

}  // namespace Quarvo::Utility
