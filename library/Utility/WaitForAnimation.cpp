/*
 * Holds a routine until an animator layer leaves its recorded state or plays it through once. The
 * layer is checked again on each poll.
 */
#include "library/Utility/WaitForAnimation.h"

namespace Quarvo::Utility {

WaitForAnimation::WaitForAnimation(IAnimator* animator, int layerNo) : m_animator(animator), m_layerNo(layerNo) {
  if (animator && layerNo >= 0 && layerNo < animator->LayerCount())
    m_lastStateHash = animator->GetCurrentStateInfo(layerNo).fullPathHash;
}

void WaitForAnimation::Init(IAnimator* animator, int layerNo, int hash) {
  m_animator = animator;
  m_layerNo = layerNo;
  m_lastStateHash = hash;
}

bool WaitForAnimation::keepWaiting() const {
  IAnimator* a = m_animator.Get();
  if (!a || m_layerNo < 0 || m_layerNo >= a->LayerCount()) return false;
  const IAnimator::StateInfo s = a->GetCurrentStateInfo(m_layerNo);
  return s.fullPathHash == m_lastStateHash && s.normalizedTime < 1;
}

Routine::WaitAwaiter WaitForAnimation::Wait() const {
  // Captures a copy, because the condition is often a temporary that is gone before the routine
  // resumes.
  return Routine::Until([w = *this] { return !w.keepWaiting(); });
}

}  // namespace Quarvo::Utility
