// The page-flow twin of CoroutineCommon: a second persistent host ("PageFlowCoroutineCommon", created on
// first use and kept for the run) with the same deferred calls, and one more that runs a caller's routine.
// The two hosts are independent: stopping one leaves the other's calls alone.
#pragma once
#include <functional>

#include "engine/Object.h"
#include "library/Utility/Routine.h"

namespace Quarvo::PageFlow {

class PageFlowCoroutineCommon final : public eng::Component {
 public:
  static void CallWaitForSeconds(float seconds, std::function<void()> act);
  static void CallWaitForOneFrame(std::function<void()> act);
  static void CallWaitForEndOfFrame(std::function<void()> act);
  static void StopAllCoroutine();
  static void StartExternalCoroutine(Utility::Routine routine);

  static PageFlowCoroutineCommon* Host();

 private:
  static inline eng::Ref<PageFlowCoroutineCommon> sInstance;
};

}  // namespace Quarvo::PageFlow
