// Rope pair stage: between ChangeState and OnFinish the stick moves the partner "aite" along the rope; at
// OnFinish a partner within reach of "vore" sends the script to frame 1000.
#include <algorithm>
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float MIN_X = -250;
constexpr float MAX_X = 250;
constexpr float REACH = 25;  // units between the two local positions, inclusive
constexpr int SUCCESS_FRAME = 1000;
}  // namespace

class ZoTopropeFutari final : public ZoScriptObject {
 public:
  eng::ObjectHandle player1;  // "aite", the one who moves
  eng::ObjectHandle player2;  // "vore"

  void ChangeState();
  void OnFinish();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();

  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  bool mMissing = false;  // a sibling was not found: the stage stays idle
};

void ZoTopropeFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o)
      eng::Log::Error(std::string("toprope: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the rope stays idle");
    return o;
  };
  eng::Object* aite = find("aite");
  eng::Object* vore = find("vore");
  mMissing = !aite || !vore;
  player1 = aite ? aite->Handle() : eng::ObjectHandle();
  player2 = vore ? vore->Handle() : eng::ObjectHandle();
}

void ZoTopropeFutari::ChangeState() {
  if (!mMissing) mState.ChangeState(&ZoTopropeFutari::StateRun, this);
}

int ZoTopropeFutari::StateRun() {
  if (!CommandManager()) return 0;
  eng::Object* aite = player1.Get();
  if (!aite) return 0;
  ZoPadManager* pad = mPadManager.Get();
  const float x = (pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input).x;
  if (x == 0) return 0;
  eng::Vec3 p = aite->LocalPosition();
  p.x = std::clamp(p.x + x, MIN_X, MAX_X);
  aite->SetLocalPosition(p);
  return 0;
}

void ZoTopropeFutari::OnFinish() {
  mState.ChangeState(nullptr);
  eng::Object* aite = player1.Get();
  eng::Object* vore = player2.Get();
  ZoCommandManager* manager = CommandManager();
  if (!aite || !vore || !manager) return;
  if ((aite->LocalPosition() - vore->LocalPosition()).Length() <= REACH)
    manager->MoveFrame(SUCCESS_FRAME, 0);
}

ZO_REGISTER(ZoTopropeFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("ChangeState", &ZoTopropeFutari::ChangeState);
  Method("OnFinish", &ZoTopropeFutari::OnFinish);
}
