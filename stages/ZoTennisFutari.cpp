// Tennis court for two: "vore" and "vore2" turn left or right (player 1 with the on-screen A and D, player 2
// with their own Left and Right arrows). Facing each other for 60 frames they kiss: both show animation 2,
// the love music plays and the hearts "heart1" and "heart2" rise in turn; the first frame without it stops
// every sound channel and hides the hearts. "muki" is player 1's facing whenever both face the same way.
//
// ZoTennisBall and ZoTennisUfo move their own object on engine time, so they go on while the script is
// paused.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr int LEFT = 0;
constexpr int RIGHT = 1;
constexpr int ANIM_KISS = 2;
constexpr int KISS_FRAMES = 60;
constexpr float HEART_SECONDS = 0.5f;
constexpr int HEART_FRAMES = 30;  // script frames of each heart's half
const eng::Vec3 HEART1_FROM{15, 170, 0};
const eng::Vec3 HEART1_TO{45, 200, 0};
const eng::Vec3 HEART2_FROM{-15, 170, 0};
const eng::Vec3 HEART2_TO{-45, 200, 0};

void RemoveTweens(eng::Object* o) {
  if (!o) return;
  for (ZoTweener* t : o->GetComponents<ZoTweener>()) eng::Destroy(t);
}
}  // namespace

class ZoTennisFutari final : public ZoScriptObject {
 public:
  int mVore1Muki = LEFT;
  int mVore2Muki = LEFT;
  int kissSceneFrameCount = 0;
  bool isKiss = false;

  // Always 1: the script judges the stage from "muki".
  void OnFinish() {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable("result", 1);
  }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  void Input();
  void Anim(const eng::ObjectHandle& who, int index);
  void StartHearts();
  void StopHearts();
  void HeartStep();

  eng::ObjectHandle mVore1;
  eng::ObjectHandle mVore2;
  eng::ObjectHandle mHeart1;
  eng::ObjectHandle mHeart2;
  // The heart routine: running, frames into its half, which heart rises.
  bool mCoroutine = false;
  int mHeartFrames = 0;
  int mHeartTurn = 0;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoTennisFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  bool missing = false;
  auto find = [this, &missing](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o) {
      eng::Log::Error(std::string("tennis: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the court stays idle");
      missing = true;
    }
    return o ? o->Handle() : eng::ObjectHandle();
  };
  mVore1 = find("vore");
  mVore2 = find("vore2");
  mHeart1 = find("heart1");
  mHeart2 = find("heart2");
  mPadManager = ZoPadManager::Instance();
  // A press left over from before the stage is no turn.
  Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = false;
  if (missing) return;
  eng::Object* heart2 = mHeart2.Get();
  eng::Vec3 s = heart2->LocalScale();
  heart2->SetLocalScale({-s.x, s.y, s.z});
  ZoUtil::SetVisibleWithChildren(mHeart1.Get(), false);
  ZoUtil::SetVisibleWithChildren(heart2, false);
  mState.ChangeState(&ZoTennisFutari::StateRun, this);
}

int ZoTennisFutari::StateRun() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  Input();

  if (mVore1Muki == mVore2Muki) {
    kissSceneFrameCount = 0;
    isKiss = false;
    manager->SetVariable("muki", static_cast<float>(mVore1Muki));
  } else if (mVore1Muki == RIGHT) {
    ++kissSceneFrameCount;
  } else {
    kissSceneFrameCount = 0;
  }

  if (kissSceneFrameCount >= KISS_FRAMES) {
    if (!isKiss) {
      isKiss = true;
      Anim(mVore1, ANIM_KISS);
      Anim(mVore2, ANIM_KISS);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_love", true);
      StartHearts();
    } else {
      HeartStep();
    }
    return 0;
  }
  // The kiss ends with the first frame without it, also when both turned away at once.
  isKiss = false;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Stop(0);
  StopHearts();
  Anim(mVore1, mVore1Muki);
  Anim(mVore2, mVore2Muki);
  return 0;
}

// Player 1 takes the shared A and D first; player 2 turns with their own arrows (or a flag still set).
void ZoTennisFutari::Input() {
  if (Q_InGamebtnController::Q_IsA) {
    Q_InGamebtnController::Q_IsA = false;
    mVore1Muki = LEFT;
    Anim(mVore1, LEFT);
  }
  if (Q_InGamebtnController::Q_IsD) {
    Q_InGamebtnController::Q_IsD = false;
    mVore1Muki = RIGHT;
    if (!isKiss) Anim(mVore1, RIGHT);
  }
  ZoPadManager* pad = mPadManager.Get();
  const bool left = Q_InGamebtnController::Q_IsA || (pad && pad->Player2KeyDown(ZoPadManager::PadButton::LEFT));
  const bool right = Q_InGamebtnController::Q_IsD || (pad && pad->Player2KeyDown(ZoPadManager::PadButton::RIGHT));
  if (left) {
    Q_InGamebtnController::Q_IsA = false;
    mVore2Muki = LEFT;
    if (!isKiss) Anim(mVore2, LEFT);
  }
  if (right) {
    Q_InGamebtnController::Q_IsD = false;
    mVore2Muki = RIGHT;
    Anim(mVore2, RIGHT);
  }
}

// Built and run at once, as the script's beginAnim would.
void ZoTennisFutari::Anim(const eng::ObjectHandle& who, int index) {
  ZoCommandManager* manager = CommandManager();
  eng::Object* o = who.Get();
  if (!manager || !o) return;
  ZoCommandBeginAnim anim;
  anim.Id = o->Name();
  anim.AnimIndex = ZoVariable(static_cast<float>(index));
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

void ZoTennisFutari::StartHearts() {
  mCoroutine = true;
  mHeartFrames = 0;
  mHeartTurn = 0;
  HeartStep();
}

void ZoTennisFutari::StopHearts() {
  mCoroutine = false;
  for (const eng::ObjectHandle* h : {&mHeart1, &mHeart2}) {
    RemoveTweens(h->Get());
    ZoUtil::SetVisibleWithChildren(h->Get(), false);
  }
}

// One step of the heart routine on script time: at the start of each half the other heart shows and gets
// a looping rise of half a second.
void ZoTennisFutari::HeartStep() {
  if (!mCoroutine) return;
  if (mHeartFrames > 0) {
    if (++mHeartFrames <= HEART_FRAMES) return;
    mHeartFrames = 0;
    mHeartTurn ^= 1;
  }
  eng::Object* rise = (mHeartTurn == 0 ? mHeart1 : mHeart2).Get();
  eng::Object* other = (mHeartTurn == 0 ? mHeart2 : mHeart1).Get();
  if (!rise || !other) return;
  ZoUtil::SetVisibleWithChildren(rise, true);
  ZoUtil::SetVisibleWithChildren(other, false);
  const eng::Vec3 from = mHeartTurn == 0 ? HEART1_FROM : HEART2_FROM;
  const eng::Vec3 to = mHeartTurn == 0 ? HEART1_TO : HEART2_TO;
  RemoveTweens(rise);
  rise->SetLocalPosition(from);
  auto* tween = rise->AddComponent<ZoTweener>();
  tween->Duration = HEART_SECONDS;
  tween->LoopProp = ZoTweener::Loop;
  tween->UseScriptTime = true;
  tween->AutoDestroy = false;
  tween->UseFlag = ZoTweener::UsePosition | ZoTweener::UseStart;
  tween->TweenPosition(from, to);
  mHeartFrames = 1;  // this frame is the first of the half
}

ZO_REGISTER(ZoTennisFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnFinish", &ZoTennisFutari::OnFinish);
}

// The ball: by its own animation index, 1 flies right and 2 left, falling as it goes, until it passes the
// edge of the court.
class ZoTennisBall final : public eng::Component {
 public:
  float grav = 0.06f;
  float sped = 10;
  float down = 0;

  void OnFrame() override {
    auto* anim = GetComponent<ZoSpriteAnimation>();
    if (!anim || (anim->AnimationIndex != 1 && anim->AnimationIndex != 2)) return;
    const float step = eng::Time::DeltaTime() * 60;
    eng::Vec3 p = Obj().LocalPosition();
    const bool right = anim->AnimationIndex == 1;
    if (right ? p.x < EDGE : p.x > -EDGE) {
      p.x += (right ? sped : -sped) * step;
      p.y -= down * step;
      down += grav;
      Obj().SetLocalPosition(p);
    } else {
      down = 0;
    }
  }

 private:
  static constexpr float EDGE = 480;
};

ZO_REGISTER(ZoTennisBall) {
  Field("grav", &ZoTennisBall::grav);
  Field("sped", &ZoTennisBall::sped);
  Field("down", &ZoTennisBall::down);
}

// The UFO: wanders from its start point, 140 units right of where it was put, through eight waypoints on
// a circle round that place, each leg taking its own time.
class ZoTennisUfo final : public eng::Component {
 public:
  std::vector<float> plist{0, 90, 270, 180, 12, 170, 120, 320};  // degrees
  std::vector<float> slist{1.0f, 0.8f, 0.4f, 1.2f, 0.3f, 1.1f, 0.8f, 1.3f};  // seconds
  float leng = 40;
  int mod = 0;
  int ptr = 0;
  float wait = 0;
  eng::Vec3 orgpos;
  eng::Vec3 nowpos;
  eng::Vec3 movvec;

  void OnFirstUpdate() override {
    orgpos = Obj().LocalPosition();
    nowpos = orgpos + eng::Vec3{140, 0, 0};
    Obj().SetLocalPosition(nowpos);
  }

  void OnFrame() override {
    const size_t count = std::min(plist.size(), slist.size());
    if (count == 0) return;
    if (ptr < 0 || static_cast<size_t>(ptr) >= count) ptr = 0;
    const float seconds = slist[static_cast<size_t>(ptr)];
    nowpos = Obj().LocalPosition();
    if (mod == 0) {
      const float a = plist[static_cast<size_t>(ptr)] * 3.14159265f / 180;
      const eng::Vec3 target = orgpos + eng::Vec3{leng * std::cos(a), leng * std::sin(a), 0};
      movvec = target - nowpos;
      wait = seconds;
      mod = 1;
    }
    const float dt = eng::Time::DeltaTime();
    if (seconds > 0) {
      nowpos.x += movvec.x * dt / seconds;
      nowpos.y += movvec.y * dt / seconds;
    } else {
      nowpos.x += movvec.x;  // a leg of no time ends at its waypoint at once
      nowpos.y += movvec.y;
    }
    Obj().SetLocalPosition(nowpos);
    wait -= dt;
    if (wait <= 0) {
      ptr = (ptr + 1) % static_cast<int>(count);
      mod = 0;
    }
  }
};

ZO_REGISTER(ZoTennisUfo) {
  Field("plist", &ZoTennisUfo::plist);
  Field("slist", &ZoTennisUfo::slist);
  Field("leng", &ZoTennisUfo::leng);
}
