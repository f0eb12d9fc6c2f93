// Escalator steps: the manager fills the escalator with 26 steps on its first update, oldest first, then
// makes one more every StepTime of script time. Each step glides from the distance at the top down towards
// the viewer, growing, and removes itself once its tween has ended. Steps may carry a bystander
// ("mesenMob") once the script has called OnUseMob.
#include <memory>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr int FIRST_STEPS = 26;
constexpr float MOB_CHANCE = 0.2f;
const eng::Vec3 START_POSITION{200, -280, 0};
const eng::Vec3 END_POSITION{280, -600, 0};
const eng::Vec3 END_SCALE{1.25f, 1.25f, 1};
const eng::Vec3 VANISHING_POINT{0, 460, 0};
constexpr float START_PERS_Z = 4;
constexpr float END_PERS_Z = 1;
}  // namespace

// One step's glide; its template sets Duration and StartTime, read when the step is made.
class ZoEscalatorStep final : public eng::Component {
 public:
  float Duration = 12;
  float StartTime = 0;  // initial age of the glide, seconds

  ZoTweener* Tweener() const { return mTweener.Get(); }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  eng::Ref<ZoTweener> mTweener;
};

void ZoEscalatorStep::OnCreate() {
  eng::Object& o = Obj();
  o.SetLocalPosition({START_POSITION.x, START_POSITION.y, o.LocalPosition().z});
  o.SetLocalScale({1, 1, 1});
  auto* t = o.AddComponent<ZoTweener>();
  t->UseFlag = ZoTweener::UsePosition | ZoTweener::UseScale | ZoTweener::UsePers;
  t->EndPosition = END_POSITION;
  t->EndScale = END_SCALE;
  t->Duration = Duration;
  t->IgnoreZ = true;
  t->AutoDestroy = true;
  t->SetElapsedTime(StartTime);
  t->StartPersZ = START_PERS_Z;
  t->EndPersZ = END_PERS_Z;
  t->VPoint = VANISHING_POINT;
  t->UseScriptTime = true;
  mTweener = t;
}

// The tween goes at the end of the frame it ended in; the step follows in the next.
void ZoEscalatorStep::OnFrame() {
  if (!mTweener) eng::Destroy(&Obj());
}

// Script-driven for its clock: with the script paused no step is made.
class ZoEscalatorStepMgr final : public ZoScriptObject {
 public:
  std::shared_ptr<eng::Template> StepPrefab;
  float StepTime = 1;
  bool UseMob = false;

  void OnUseMob() { UseMob = true; }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // A step of the given initial age.
  void CreateStep(float age);

  float mElapsedTime = 0;
  float mStepCount = 0;
  bool mReported = false;
};

void ZoEscalatorStepMgr::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  for (int k = 0; k < FIRST_STEPS; ++k) CreateStep(StepTime * static_cast<float>(FIRST_STEPS - 1 - k));
}

void ZoEscalatorStepMgr::UpdateCore() {
  mElapsedTime += DeltaTime();
  if (mElapsedTime >= StepTime) {
    mElapsedTime -= StepTime;
    CreateStep(0);
  }
}

void ZoEscalatorStepMgr::CreateStep(float age) {
  if (!StepPrefab) {
    if (!mReported) eng::Log::Error("escalator: no StepPrefab on '" + Obj().Name() + "'; no steps come");
    mReported = true;
    return;
  }
  eng::Object* step = eng::World::Get().Instantiate(*StepPrefab, &Obj());
  if (!step) return;
  AdoptChild(step);
  eng::Vec3 p = step->LocalPosition();
  p.z = mStepCount * 0.01f;
  step->SetLocalPosition(p);
  if (auto* glide = step->GetComponent<ZoEscalatorStep>()) {
    if (ZoTweener* t = glide->Tweener()) t->SetElapsedTime(age);
  } else if (!mReported) {
    eng::Log::Error("escalator: the step template has no ZoEscalatorStep; its steps stand still");
    mReported = true;
  }
  if (eng::Object* mob = step->FindChild("mesenMob")) {
    const bool every3 = static_cast<int>(mStepCount) % 3 == 0;
    mob->SetActive(UseMob && (every3 || eng::Random::Range(0.0f, 1.0f) < MOB_CHANCE));
  }
  mStepCount += 1;
}

ZO_REGISTER(ZoEscalatorStep) {
  Field("Duration", &ZoEscalatorStep::Duration);
  Field("StartTime", &ZoEscalatorStep::StartTime);
}

ZO_REGISTER(ZoEscalatorStepMgr) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("StepPrefab", &ZoEscalatorStepMgr::StepPrefab);
  Field("StepTime", &ZoEscalatorStepMgr::StepTime);
  Field("UseMob", &ZoEscalatorStepMgr::UseMob);
  Method("OnUseMob", &ZoEscalatorStepMgr::OnUseMob);
}
