#include "library/PageFlow/PageFlowCoroutineCommon.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/CoroutineExtention.h"
#include "library/Utility/Register.h"

namespace Quarvo::PageFlow {

PageFlowCoroutineCommon* PageFlowCoroutineCommon::Host() {
  if (PageFlowCoroutineCommon* host = sInstance.Get()) return host;
  eng::World& world = eng::World::Get();
  eng::Object* obj = world.CreateObject("PageFlowCoroutineCommon");
  world.MarkPersistent(obj);
  sInstance = eng::Ref<PageFlowCoroutineCommon>(obj->AddComponent<PageFlowCoroutineCommon>());
  return sInstance.Get();
}

void PageFlowCoroutineCommon::CallWaitForSeconds(float seconds, std::function<void()> act) {
  Utility::CoroutineExtention::CallWaitForSeconds(*Host(), seconds, std::move(act));
}

void PageFlowCoroutineCommon::CallWaitForOneFrame(std::function<void()> act) {
  Utility::CoroutineExtention::CallWaitForOneFrame(*Host(), std::move(act));
}

void PageFlowCoroutineCommon::CallWaitForEndOfFrame(std::function<void()> act) {
  Utility::CoroutineExtention::CallWaitForEndOfFrame(*Host(), std::move(act));
}

void PageFlowCoroutineCommon::StopAllCoroutine() { Utility::Routine::StopAll(*Host()); }

void PageFlowCoroutineCommon::StartExternalCoroutine(Utility::Routine routine) {
  Utility::Routine::Start(*Host(), std::move(routine));
}

}  // namespace Quarvo::PageFlow

using Quarvo::PageFlow::PageFlowCoroutineCommon;
ZO_REGISTER(PageFlowCoroutineCommon) {}
