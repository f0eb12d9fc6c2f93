// A background dancer of the circle-dance stages: at each OnBeginDance it turns on the spot by itself, one
// facing every IntervalTime seconds of script time (counterclockwise, as the dance goes), until it has come
// back to facing 0 DanceCountMax times.
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTexAnim.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoDanceCommon.h"

class ZoDanceHito final : public ZoScriptObject {
 public:
  float IntervalTime = 0.2f;  // seconds per facing
  int DanceCountMax = 3;      // turns per dance

  void OnBeginDance();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  eng::Ref<SpriteTexAnim> mSprite;
  bool mDancing = false;
  float mElapsedTime = 0;
  int mAnimIndex = 0;
  float mScaleOrg = 1;
  int mDanceCount = 0;
};

void ZoDanceHito::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mSprite = GetComponent<SpriteTexAnim>();
  mScaleOrg = Obj().LocalScale().x;
  if (!mSprite) eng::Log::Error("dance: no sprite on dancer '" + Obj().Name() + "'; it stays still");
}

// The turn count is kept: a call after a finished dance stops again after one step.
void ZoDanceHito::OnBeginDance() {
  mDancing = true;
  mElapsedTime = 0;
}

void ZoDanceHito::UpdateCore() {
  if (!mDancing || !mSprite) return;
  mElapsedTime += DeltaTime();
  if (mElapsedTime < IntervalTime) return;
  mElapsedTime = 0;
  mAnimIndex = (mAnimIndex + 1) % ZoDanceCommon::FACINGS;
  ZoDanceCommon::Show(mSprite.Get(), GetObject(), mAnimIndex, mScaleOrg);
  if (mAnimIndex == 0) ++mDanceCount;
  if (mDanceCount >= DanceCountMax) mDancing = false;
}

ZO_REGISTER(ZoDanceHito) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("IntervalTime", &ZoDanceHito::IntervalTime);
  Field("DanceCountMax", &ZoDanceHito::DanceCountMax);
  Method("OnBeginDance", &ZoDanceHito::OnBeginDance);
}
