// Lint by a keyboard: player 1's stick moves the right hand, and a hand moving towards the lint while close
// to it carries the lint along. Lint in the keyboard's goal area ends the stage at frame 1000; a hand raised
// too high at frame 4000. The lint in the goal wins when both happen in one update.
#include <cmath>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int GOAL_FRAME = 1000;
constexpr int RAISED_FRAME = 4000;
constexpr float HAND_SPEED = 2;     // units per update at full stick
constexpr float RAISED_Y = 120;     // the right hand's local y above which it counts as raised
// The kit has no "se_move": the hand's first move sounds as a swish.
constexpr const char* MOVE_SOUND = "act_swish";
}  // namespace

class ZoItokuzuGame final : public ZoScriptObject {
 public:
  void OnEnabled() { mEnabled = true; }
  void OnDisabled() { mEnabled = false; }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (mEnabled) mState.Execute();
  }

 private:
  int StateWaitInput();
  int StateDragRighthand();
  int StateFailure();
  void PushLint(eng::Vec3 v);
  eng::Vec3 Stick() const;
  void Jump(int frame) {
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(frame, 0);
  }

  eng::ObjectHandle mKeyboardObject;
  eng::ObjectHandle mLefthandObject;
  eng::ObjectHandle mRighthandObject;
  eng::ObjectHandle mItokuzuObject;
  eng::Rect mGoalRect{-199, -44, 398, 88};      // relative to the keyboard's world position
  eng::Rect mMoveRange{-240, -240, 480, 480};   // the right hand's local position
  float mHandLength = 100;                      // the lint moves only when closer than this
  bool mEnabled = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoItokuzuGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  std::string missing;
  auto find = [&](eng::ObjectHandle& h, const char* name) {
    eng::Object* o = ZoUtil::FindSibling(self, name);
    h = eng::ObjectHandle(o);
    if (!o) missing += missing.empty() ? std::string(name) : std::string(", ") + name;
  };
  find(mKeyboardObject, "keyboard");
  find(mLefthandObject, "handL");
  find(mRighthandObject, "handR");
  find(mItokuzuObject, "itokuzu");
  if (!missing.empty()) {
    eng::Log::Error("itokuzu: no " + missing + " beside '" + Obj().Name() + "'; the stage stays idle");
    return;
  }
  mState.ChangeState(&ZoItokuzuGame::StateWaitInput, this);
}

eng::Vec3 ZoItokuzuGame::Stick() const {
  ZoPadManager* pad = mPadManager.Get();
  return pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : eng::Vec3();
}

int ZoItokuzuGame::StateWaitInput() {
  const eng::Vec3 s = Stick();
  if (s.x * s.x + s.y * s.y > 0) {
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(MOVE_SOUND);
    mState.ChangeState(&ZoItokuzuGame::StateDragRighthand, this);
  }
  return 0;
}

int ZoItokuzuGame::StateDragRighthand() {
  eng::Object* hand = mRighthandObject.Get();
  eng::Object* lint = mItokuzuObject.Get();
  if (!hand || !lint) return 0;
  const eng::Vec3 s = Stick();
  if (s.x * s.x + s.y * s.y > 0) {
    const eng::Vec3 v = s * HAND_SPEED;
    hand->SetLocalPosition(ZoUtil::ClampByRect(hand->LocalPosition() + v, mMoveRange));
    PushLint(v);
    if (hand->LocalPosition().y > RAISED_Y) mState.ChangeState(&ZoItokuzuGame::StateFailure, this);
  }
  // Tested after the move, so a lint reaching the goal as the hand rises still wins.
  if (ZoUtil::ContainsIn(mKeyboardObject.Get(), mGoalRect, lint->LocalPosition())) {
    mState.ChangeState(nullptr);
    Jump(GOAL_FRAME);
  }
  return 0;
}

int ZoItokuzuGame::StateFailure() {
  mState.ChangeState(nullptr);
  Jump(RAISED_FRAME);
  return 0;
}

// The lint is carried, not kicked: it keeps its distance from a hand that moves towards it.
void ZoItokuzuGame::PushLint(eng::Vec3 v) {
  eng::Object* hand = mRighthandObject.Get();
  eng::Object* lint = mItokuzuObject.Get();
  const eng::Vec3 a = lint->LocalPosition();
  const eng::Vec3 b = hand->LocalPosition();
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  if (dx * v.x + dy * v.y <= 0) return;
  if (std::sqrt(dx * dx + dy * dy) < mHandLength) lint->SetLocalPosition(a + v);
}

ZO_REGISTER(ZoItokuzuGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnEnabled", &ZoItokuzuGame::OnEnabled);
  Method("OnDisabled", &ZoItokuzuGame::OnDisabled);
}
