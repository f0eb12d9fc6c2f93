// Stage fight for two: the swordsman "vore1" closes in on his own (three steps after 2.4 s, 0.2 s apart,
// counted in script frames at 60 a second),
// then S sheathes his sword and W draws it again; the opponent "vore2" walks with player 2's stick and
// falls when struck, which sends the script to 5000. Ten seconds after the approach every condition
// object is destroyed and the script goes to 5100, whether the opponent has fallen or not.
//
// Player 2 falls with their own Down arrow. Until they press a key of their own, the shared S serves both:
// first the swordsman (from the end of the approach), then the opponent. With keys of their own, an S
// press during the approach is dropped: the swordsman cannot sheathe a sword he has not drawn yet.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int FRAMES_PER_SECOND = 60;  // script frames
constexpr float STEP_DELAY = 0.2f;     // seconds between the approach's later steps
constexpr int APPROACH_END = 3;
constexpr int TIMEOUT_FRAMES = 10 * FRAMES_PER_SECOND;  // after the approach
constexpr float WALK_SPEED = 1.5f;
constexpr float WALK_LIMIT = 505;
constexpr int FALL_FRAME = 5000;
constexpr int TIMEOUT_FRAME = 5100;
constexpr int ANIM_STAND = 0;
constexpr int ANIM_DRAWN = 3;
constexpr int ANIM_SHEATHED = 4;
constexpr int ANIM_WALK = 1;

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
}  // namespace

class ZoTheAtricalCombatFutari final : public ZoScriptObject {
 public:
  static constexpr int MAX_REPEAT_COUNT = 8;
  static constexpr float STEP1_DELAY = 2.4f;
  static constexpr float STEP1_REVERSE_DELAY = 0.4f;

  float mSpeed = 1;
  int mElapsedFrames = 0;  // script frames in the current approach step
  int mRebirthCount = 0;
  bool mFoward = true;
  bool mIsDown = false;
  bool mHasResult = false;
  bool isSwordClose = false;

  void OnFinish();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mStateManager.Execute(); }

 private:
  int StateClosingHitoSword();
  void Sword();
  void Approach();
  void Opponent();
  // Frames of a delay in seconds at the tempo.
  int DelayFrames(float seconds) const {
    return static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND / mSpeed));
  }
  static void Show(const eng::ObjectHandle& h, int index);

  eng::ObjectHandle mVore1;
  eng::ObjectHandle mVore2;
  ZoStateManager mStateManager;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoTheAtricalCombatFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o)
      eng::Log::Error(std::string("stage fight: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the fight stays idle");
    return o ? o->Handle() : eng::ObjectHandle();
  };
  mVore1 = find("vore1");
  mVore2 = find("vore2");
  mPadManager = ZoPadManager::Instance();
  // A press left over from before the stage is no cut and no fall.
  Q_InGamebtnController::Q_IsS = Q_InGamebtnController::Q_IsW = false;
  if (mVore1.Get() && mVore2.Get()) mStateManager.ChangeState(&ZoTheAtricalCombatFutari::StateClosingHitoSword, this);
}

int ZoTheAtricalCombatFutari::StateClosingHitoSword() {
  Sword();
  Approach();
  if (!mIsDown) Opponent();
  if (mElapsedFrames > TIMEOUT_FRAMES) {
    if (ZoCommandManager* manager = CommandManager()) {
      for (eng::Object* o : eng::World::Get().FindWithTag(ZoCommandManager::CONDITION_TAG)) eng::Destroy(o);
      manager->MoveFrame(TIMEOUT_FRAME, 0);
    }
    mStateManager.ChangeState(nullptr);
  }
  return 0;
}

void ZoTheAtricalCombatFutari::Sword() {
  if (mStateManager.Sequence() < APPROACH_END) return;
  if (Q_InGamebtnController::Q_IsS && !isSwordClose) {
    Q_InGamebtnController::Q_IsS = false;
    PlayOneShot("se_saya");
    Show(mVore1, ANIM_SHEATHED);
    isSwordClose = true;
  }
  if (Q_InGamebtnController::Q_IsW && isSwordClose) {
    Q_InGamebtnController::Q_IsW = false;
    Show(mVore1, ANIM_DRAWN);
    isSwordClose = false;
  }
}

void ZoTheAtricalCombatFutari::Approach() {
  ++mElapsedFrames;
  const int step = mStateManager.Sequence();
  if (step == 0) {
    if (mElapsedFrames < DelayFrames(mFoward ? STEP1_DELAY : STEP1_REVERSE_DELAY)) return;
    Show(mVore1, mFoward ? 1 : 0);
    mStateManager.SetSequence(mFoward ? 1 : 0);
    mFoward = mRebirthCount <= MAX_REPEAT_COUNT;
    mElapsedFrames = 0;
  } else if (step < APPROACH_END) {
    if (mElapsedFrames < DelayFrames(STEP_DELAY)) return;
    Show(mVore1, mFoward ? step + 1 : step);
    mStateManager.SetSequence(mFoward ? step + 1 : step - 1);
    mElapsedFrames = 0;
  }
}

void ZoTheAtricalCombatFutari::Opponent() {
  eng::Object* vore2 = mVore2.Get();
  if (!vore2) return;
  ZoPadManager* pad = mPadManager.Get();
  const bool own = pad && pad->Player2OwnKeys();
  const float x = (pad ? pad->GetAnalogStick(ZoPadManager::Player::P2) : Q_InGamebtnController::Q_Input).x;
  if (x != 0) {
    eng::Vec3 p = vore2->LocalPosition();
    p.x = std::clamp(p.x + WALK_SPEED * x, -WALK_LIMIT, WALK_LIMIT);
    vore2->SetLocalPosition(p);
    Show(mVore2, ANIM_WALK);
  } else {
    Show(mVore2, ANIM_STAND);
  }
  bool fall = false;
  if (own) {
    fall = pad->Player2KeyDown(ZoPadManager::PadButton::DOWN);
    Q_InGamebtnController::Q_IsS = false;  // player 1's, and not taken by the swordsman
  } else if (Q_InGamebtnController::Q_IsS) {
    Q_InGamebtnController::Q_IsS = false;
    fall = true;
  }
  if (!fall) return;
  mIsDown = true;
  PlayOneShot("se_falldown");
  if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(FALL_FRAME, 0);
}

void ZoTheAtricalCombatFutari::OnFinish() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  manager->SetVariable("result", isSwordClose && mIsDown ? 1 : 2);
  mHasResult = true;
}

// The index is written only on a change, so a running animation is not restarted.
void ZoTheAtricalCombatFutari::Show(const eng::ObjectHandle& h, int index) {
  eng::Object* o = h.Get();
  ZoSpriteAnimation* anim = o ? o->GetComponent<ZoSpriteAnimation>() : nullptr;
  if (!anim || anim->AnimationIndex == index) return;
  anim->AnimationIndex = index;
  anim->OnFrame();
}

ZO_REGISTER(ZoTheAtricalCombatFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mSpeed", &ZoTheAtricalCombatFutari::mSpeed);
  Field("mRebirthCount", &ZoTheAtricalCombatFutari::mRebirthCount);
  Method("OnFinish", &ZoTheAtricalCombatFutari::OnFinish);
}
