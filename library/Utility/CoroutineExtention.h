// CoroutineCommon's three waits as routines on any component: the wait ends early, without calling `act`,
// when that component's routines are stopped (Routine::StopAll) or it is destroyed or made inactive.
#pragma once
#include <functional>

#include "engine/Object.h"

namespace Quarvo::Utility {

class CoroutineExtention {
 public:
  static void CallWaitForSeconds(eng::Component& host, float seconds, std::function<void()> act);
  static void CallWaitForOneFrame(eng::Component& host, std::function<void()> act);
  static void CallWaitForEndOfFrame(eng::Component& host, std::function<void()> act);
};

}  // namespace Quarvo::Utility
