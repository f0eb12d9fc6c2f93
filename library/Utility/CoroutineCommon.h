// Persistent host for deferred calls: code without a host of its own (or whose object may be gone by
// then) asks for a callback after some seconds of scaled game time, in the next frame, or at the end of
// the current frame. The host object "CoroutineCommon" is created on first use and kept for the run.
#pragma once
#include <functional>

#include "engine/Object.h"

namespace Quarvo::Utility {

class CoroutineCommon final : public eng::Component {
 public:
  // Each call returns at once; `act` runs once, never inside the request. With an `owner`, the call is
  // dropped when that component has been destroyed by the time it is due.
  static void CallWaitForSeconds(float seconds, std::function<void()> act);
  static void CallWaitForSeconds(float seconds, const eng::Component* owner, std::function<void()> act);
  // In the next frame's deferred-call phase (after its OnFrame pass).
  static void CallWaitForOneFrame(std::function<void()> act);
  static void CallWaitForOneFrame(const eng::Component* owner, std::function<void()> act);
  // After the current frame has been drawn.
  static void CallWaitForEndOfFrame(std::function<void()> act);
  static void CallWaitForEndOfFrame(const eng::Component* owner, std::function<void()> act);
  // Cancels every pending call made through the host; later calls are scheduled normally.
  static void StopAllCoroutine();

  // The host component, created on first use (also after the scene graph was reset by a test).
  static CoroutineCommon* Host();

 private:
  static std::function<void()> Guard(const eng::Component* owner, std::function<void()> act);
  static inline eng::Ref<CoroutineCommon> sInstance;
};

}  // namespace Quarvo::Utility
