#include "library/Utility/CoroutineExtention.h"

#include "engine/Log.h"
#include "library/Utility/Routine.h"

namespace Quarvo::Utility {
namespace {
// A null callable is a caller error, reported when the wait ends.
void Call(const std::function<void()>& act) {
  if (act) act();
  else eng::Log::Error("CoroutineExtention: deferred call without a callback");
}

Routine AfterSeconds(float seconds, std::function<void()> act) {
  co_await Routine::Seconds(seconds);
  Call(act);
}
Routine AfterOneFrame(std::function<void()> act) {
  co_await Routine::NextFrame();
  Call(act);
}
Routine AtEndOfFrame(std::function<void()> act) {
  co_await Routine::EndOfFrame();
  Call(act);
}
}  // namespace

void CoroutineExtention::CallWaitForSeconds(eng::Component& host, float seconds, std::function<void()> act) {
  Routine::Start(host, AfterSeconds(seconds, std::move(act)));
}

void CoroutineExtention::CallWaitForOneFrame(eng::Component& host, std::function<void()> act) {
  Routine::Start(host, AfterOneFrame(std::move(act)));
}

void CoroutineExtention::CallWaitForEndOfFrame(eng::Component& host, std::function<void()> act) {
  Routine::Start(host, AtEndOfFrame(std::move(act)));
}

}  // namespace Quarvo::Utility
