#include "library/Utility/DelayActive.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

namespace {

Routine WakeUp(eng::Ref<DelayActive> da) {
  DelayActive* d = da.Get();
  if (!d) co_return;
  d->disabledFlg = true;
  co_await Routine::Seconds(d->delayTime);
  DelayActive* now = da.Get();
  if (!now || now->Obj().Doomed()) co_return;
  if (now->disabledFlg && now->Obj().ActiveSelf()) {
    // The delay ended before the end of the frame that would hide the object: it stays shown.
    now->disabledFlg = false;
    now->enabledFlg = false;
    co_return;
  }
  now->disabledFlg = false;  // hidden already, or never shown (started on an inactive object)
  now->Obj().SetActive(true);
}

Routine HideLater(eng::Object* self, float seconds) {
  co_await Routine::Seconds(seconds);
  self->SetActive(false);  // the routine lives on this object's component: it ends before the object does
}

}  // namespace

DelayActiveBase* DelayActiveBase::Instance() {
  DelayActiveBase* b = instance.Get();
  if (!b || b->Removed()) {
    b = eng::World::Get().FindComponent<DelayActiveBase>();
    if (b && b->Removed()) b = nullptr;
    instance = b;
  }
  return b;
}

void DelayActiveBase::OnCreate() {
  if (!instance.Get() || instance->Removed()) instance = this;
}

void DelayActiveBase::wakeUp(DelayActive* da) {
  if (da) Routine::Start(*this, WakeUp(da));
}

void DelayActive::OnActivate() {
  if (enabledFlg) {
    enabledFlg = false;
    return;
  }
  PlayDelayActive();
}

void DelayActive::PlayDelayActive() {
  DelayActiveBase* base = DelayActiveBase::Instance();
  if (!base || !base->IsActiveAndEnabled()) {
    eng::Log::Warning("DelayActive: no active DelayActiveBase in the scene; '" + Obj().Name() + "' is shown at once");
    enabledFlg = false;
    disabledFlg = false;
    return;
  }
  base->wakeUp(this);
  enabledFlg = true;
}

void DelayActive::OnLateFrame() {
  if (!disabledFlg) return;
  disabledFlg = false;
  Obj().SetActive(false);
}

void DelayInActive::OnActivate() {
  if (enabledFlg) return;
  mHide = Routine::Start(*this, HideLater(&Obj(), delayTime));
  enabledFlg = true;
}

void DelayDestroy::OnFirstUpdate() {
  CoroutineCommon::CallWaitForSeconds(delayTime, [h = Obj().Handle()] {
    if (eng::Object* o = h.Get()) eng::World::Get().Destroy(o);
  });
}

ZO_REGISTER(DelayActiveBase) {}
ZO_REGISTER(DelayActive) {
  Field("delayTime", &DelayActive::delayTime);
  Field("enabledFlg", &DelayActive::enabledFlg);
  Field("disabledFlg", &DelayActive::disabledFlg);
}
ZO_REGISTER(DelayInActive) {
  Field("delayTime", &DelayInActive::delayTime);
  Field("enabledFlg", &DelayInActive::enabledFlg);
}
ZO_REGISTER(DelayDestroy) { Field("delayTime", &DelayDestroy::delayTime); }

}  // namespace Quarvo::Utility
