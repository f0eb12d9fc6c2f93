#include "library/Utility/CoroutineCommon.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

CoroutineCommon* CoroutineCommon::Host() {
  if (CoroutineCommon* host = sInstance.Get()) return host;
  eng::World& world = eng::World::Get();
  eng::Object* obj = world.CreateObject("CoroutineCommon");
  world.MarkPersistent(obj);
  sInstance = eng::Ref<CoroutineCommon>(obj->AddComponent<CoroutineCommon>());
  return sInstance.Get();
}

// A null callable is a caller error; it is reported when the wait ends, and nothing is called.
std::function<void()> CoroutineCommon::Guard(const eng::Component* owner, std::function<void()> act) {
  if (!act) return [] { eng::Log::Error("CoroutineCommon: deferred call without a callback"); };
  if (!owner) return act;
  return [id = owner->Id(), act = std::move(act)] {
    if (eng::ComponentAlive(id)) act();
  };
}

void CoroutineCommon::CallWaitForSeconds(float seconds, std::function<void()> act) {
  CallWaitForSeconds(seconds, nullptr, std::move(act));
}

void CoroutineCommon::CallWaitForSeconds(float seconds, const eng::Component* owner, std::function<void()> act) {
  Host()->CallAfterSeconds(seconds, Guard(owner, std::move(act)));
}

void CoroutineCommon::CallWaitForOneFrame(std::function<void()> act) {
  CallWaitForOneFrame(nullptr, std::move(act));
}

void CoroutineCommon::CallWaitForOneFrame(const eng::Component* owner, std::function<void()> act) {
  Host()->CallNextFrame(Guard(owner, std::move(act)));
}

void CoroutineCommon::CallWaitForEndOfFrame(std::function<void()> act) {
  CallWaitForEndOfFrame(nullptr, std::move(act));
}

void CoroutineCommon::CallWaitForEndOfFrame(const eng::Component* owner, std::function<void()> act) {
  Host()->CallEndOfFrame(Guard(owner, std::move(act)));
}

void CoroutineCommon::StopAllCoroutine() {
  Host()->StopAllCalls();
}

}  // namespace Quarvo::Utility

using Quarvo::Utility::CoroutineCommon;
ZO_REGISTER(CoroutineCommon) {}
