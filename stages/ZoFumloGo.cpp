// Ball catch: the sibling "ball" flies left and down along its own axes, a little faster every update
// (the step is raised to the power 1.01 each time); when it comes within 50 units of the sibling "vore"
// the script jumps to frame 1000. The script moves the figure itself.
#include <cmath>
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float CATCH_DISTANCE = 50;  // between the two local positions, exclusive
constexpr float SPEED_POWER = 1.01f;
constexpr float FALL_STEP = 3;  // units down per update
constexpr int CATCH_FRAME = 1000;
}  // namespace

class ZoFumloGo final : public ZoScriptObject {
 public:
  float ballCurveSpeedNow = 1.2f;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();

  eng::ObjectHandle mVore;
  eng::ObjectHandle mBall;
  ZoStateManager mState;
};

void ZoFumloGo::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o)
      eng::Log::Error(std::string("fumlogo: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the ball stays where it is");
    return o;
  };
  eng::Object* vore = find("vore");
  eng::Object* ball = find("ball");
  if (!vore || !ball) return;  // no state: the stage idles
  mVore = vore->Handle();
  mBall = ball->Handle();
  mState.ChangeState(&ZoFumloGo::StateRun, this);
}

int ZoFumloGo::StateRun() {
  eng::Object* vore = mVore.Get();
  eng::Object* ball = mBall.Get();
  if (!vore || !ball) return 0;
  if ((vore->LocalPosition() - ball->LocalPosition()).Length() < CATCH_DISTANCE) {
    mState.ChangeState(nullptr);
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(CATCH_FRAME, 0);
  }
  ballCurveSpeedNow = std::pow(ballCurveSpeedNow, SPEED_POWER);
  // The step grows without bound and overflows after some ten seconds: from then on the ball stays put
  // rather than taking an infinite or undefined position.
  if (!std::isfinite(ballCurveSpeedNow)) return 0;
  const eng::Vec3 step = eng::Mat4::TRS({}, ball->Euler(), {1, 1, 1}).MultiplyVector({-ballCurveSpeedNow, -FALL_STEP, 0});
  const eng::Vec3 next = ball->Position() + step;
  if (std::isfinite(next.x) && std::isfinite(next.y)) ball->SetPosition(next);
  return 0;
}

ZO_REGISTER(ZoFumloGo) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("ballCurveSpeedNow", &ZoFumloGo::ballCurveSpeedNow);
}
