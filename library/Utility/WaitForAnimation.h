// A wait for routines: keeps waiting while a layer's current state is the recorded one and has not yet
// played once through. A controller that is gone, or a layer it lacks, waits no longer.
//   co_await WaitForAnimation(animator, 0).Wait();
#pragma once
#include "library/Utility/IAnimator.h"
#include "library/Utility/Routine.h"

namespace Quarvo::Utility {

class WaitForAnimation {
 public:
  WaitForAnimation() = default;
  // Records the full-path hash of the layer's current state (0 when there is none).
  WaitForAnimation(IAnimator* animator, int layerNo);
  void Init(IAnimator* animator, int layerNo, int hash);
  bool keepWaiting() const;
  // The wait itself; it holds a copy of this condition.
  Routine::WaitAwaiter Wait() const;

  eng::Ref<IAnimator> m_animator;
  int m_lastStateHash = 0;
  int m_layerNo = 0;
};

}  // namespace Quarvo::Utility
