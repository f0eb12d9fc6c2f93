#include "stages/ZoMesenSisen.h"

#include <string>
#include <utility>

#include "core/ZoScriptTime.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoGoalPull.h"

void ZoMesenSisenBase::OnFirstUpdate() {
  eng::Object* parent = Obj().Parent();
  mEngine = eng::Ref<ZoGameEngine>(parent ? parent->GetComponent<ZoGameEngine>() : nullptr);
}

// Both areas count when they overlap.
void ZoMesenSisenBase::Pull(eng::Object& marker, float dt, float& hot, float& cool) const {
  const eng::Vec3 p = goalpull::Step(marker.LocalPosition(), GoalPosition, Speed * dt);
  marker.SetLocalPosition(p);
  const eng::Vec2 at(p.x, p.y);
  if (RangeHot.Contains(at)) hot += dt;
  if (RangeCool.Contains(at)) cool += dt;
}

ZoCommandManager* ZoMesenSisenBase::Manager() const {
  ZoGameEngine* engine = mEngine.Get();
  return engine ? engine->CommandManager() : nullptr;
}

void ZoMesenSisen::OnFrame() {
  const float dt = ZoScriptTime::DeltaTime;
  if (dt == 0) return;
  Pull(Obj(), dt, mTotalTimeHot, mTotalTimeCool);
}

// Exactly ThresholdVellita or ThresholdDolvanni seconds of staring land between the two.
void ZoMesenSisen::OnJudge() {
  ZoCommandManager* manager = Manager();
  if (!manager) return;
  if (mTotalTimeCool >= ThresholdSecret) manager->SetVariable("secret", 1);
  const int label = mTotalTimeHot < ThresholdVellita    ? JUMP_NOT_STARED
                    : mTotalTimeHot > ThresholdDolvanni ? JUMP_STARED
                                                        : JUMP_BETWEEN;
  manager->MoveFrame(label, 0);
}

void ZoMesenSisenFutari::OnFirstUpdate() {
  ZoMesenSisenBase::OnFirstUpdate();
  for (auto [name, handle] : {std::pair{"sisen", &player1}, std::pair{"sisen2", &player2}}) {
    eng::Object* o = ZoUtil::FindSibling(&Obj(), name);
    if (o) {
      *handle = o->Handle();
    } else {
      eng::Log::Error(std::string("gaze: no marker '") + name + "' beside '" + Obj().Name() + "'; the stage idles");
      mMissing = true;
    }
  }
}

void ZoMesenSisenFutari::OnFrame() {
  const float dt = ZoScriptTime::DeltaTime;
  if (dt == 0 || mMissing) return;
  eng::Object* one = player1.Get();
  eng::Object* two = player2.Get();
  if (!one || !two) return;  // destroyed since: nothing to pull
  Pull(*one, dt, mTotalTimeHot, mTotalTimeCool);
  Pull(*two, dt, mTotalTimeHot2, mTotalTimeCool2);
}

// One marker that stared is enough to fail both players.
void ZoMesenSisenFutari::OnJudge() {
  ZoCommandManager* manager = Manager();
  if (!manager || mMissing) return;
  const bool neither = mTotalTimeHot < ThresholdVellita && mTotalTimeHot2 < ThresholdVellita;
  manager->MoveFrame(neither ? JUMP_NOT_STARED : JUMP_STARED, 0);
}

ZO_REGISTER(ZoMesenSisenBase) {
  Field("GoalPosition", &ZoMesenSisenBase::GoalPosition);
  Field("RangeHot", &ZoMesenSisenBase::RangeHot);
  Field("RangeCool", &ZoMesenSisenBase::RangeCool);
  Field("Speed", &ZoMesenSisenBase::Speed);
  Field("ThresholdVellita", &ZoMesenSisenBase::ThresholdVellita);
  Field("ThresholdDolvanni", &ZoMesenSisenBase::ThresholdDolvanni);
  Field("ThresholdSecret", &ZoMesenSisenBase::ThresholdSecret);
}

ZO_REGISTER(ZoMesenSisen) {
  Base<ZoMesenSisenBase>("ZoMesenSisenBase");
  Field("mTotalTimeHot", &ZoMesenSisen::mTotalTimeHot);
  Field("mTotalTimeCool", &ZoMesenSisen::mTotalTimeCool);
  Method("OnJudge", &ZoMesenSisen::OnJudge);
}

ZO_REGISTER(ZoMesenSisenFutari) {
  Base<ZoMesenSisenBase>("ZoMesenSisenBase");
  Field("mTotalTimeHot", &ZoMesenSisenFutari::mTotalTimeHot);
  Field("mTotalTimeCool", &ZoMesenSisenFutari::mTotalTimeCool);
  Field("mTotalTimeHot2", &ZoMesenSisenFutari::mTotalTimeHot2);
  Field("mTotalTimeCool2", &ZoMesenSisenFutari::mTotalTimeCool2);
  Method("OnJudge", &ZoMesenSisenFutari::OnJudge);
}
