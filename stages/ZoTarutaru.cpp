// Barrels: five roll in from the right, one every two seconds, at the figure (sibling "vore") on the
// left. Space swings the hammer and smashes a barrel in front; W jumps. Landing on a barrel rides it off
// (frame 3000); a barrel that reaches the figure squashes it (frame 2000). "taruclash" counts the smashes.
//
// Within one collision pass a landing removes the jump component and a squash destroys the figure; both
// go at the end of the frame, so the rest of the pass works from checked handles and leaves them alone.
#include <string>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr float SWING_HAMMER_TIME = 0.3f;
constexpr float TARU_INTERVAL = 2.0f;
constexpr int TARU_CREATE_COUNT = 5;
constexpr float TARU_CREATE_POS_Y = -92;
constexpr float TARU_MOVE_DISTANCE = 920;
// 920 units in 7 seconds is about 131 units per second, so barrels fired 2 seconds apart roll
// about 263 units apart.
constexpr float TARU_MOVE_TIME = 7.0f;
constexpr float TARU_RADIUS = 21;
constexpr float HAMMER_HIT_DISTANCE = 50;
constexpr float LANDING_DISTANCE = TARU_RADIUS + 10;
constexpr float RUN_OVER_HEIGHT = 20;
constexpr float FIGURE_PRESS_DROP = 41;
constexpr float BARREL_SQUASH_TIME = 0.05f;
constexpr float FIGURE_SQUASH_TIME = 0.25f;
constexpr int FRAME_RUN_OVER = 2000;
constexpr int FRAME_LANDED = 3000;

constexpr int POSE_STAND = 0;
constexpr int POSE_JUMP = 1;
constexpr int POSE_SWING = 2;
constexpr int POSE_RIDE = 3;

const std::string BARREL = "tarutaru/tarutatakiTaru";
const std::string BARREL_PRESS = "tarutaru/tarutatakiTaruPress";
const std::string FIGURE_PRESS = "tarutaru/tarutatakiVorePress";

// The direct child of obj's parent named exactly `name` ("/" is part of the name, not a path).
eng::Object* FindSiblingExact(eng::Object& obj, const std::string& name) {
  eng::Object* parent = obj.Parent();
  return parent ? parent->FindChild(name) : nullptr;
}

// A live object: resolved and not yet marked for the end-of-frame sweep.
eng::Object* Live(const eng::ObjectHandle& h) {
  eng::Object* o = h.Get();
  return o && !o->Doomed() ? o : nullptr;
}
}  // namespace

// StateRun drives everything while the state is set: input first, then barrel creation, then
// collisions. A landing, a squash or OnFinish clears the state, and that stops the stage.
class ZoTarutaru final : public ZoScriptObject {
 public:
  void OnFinish() { mState.ChangeState(nullptr); }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  void SwingHammer();
  void StartJump();
  void TaruFire();
  void CollisionPass();
  void Land(eng::Object& vore);
  void Smash(eng::Object& barrel, eng::Vec3 b);
  void RunOver(eng::Object& vore, eng::Vec3 p);
  bool Jumping() const;
  void PlayVoreAnimation(int index);
  void Squash(eng::Object& obj, float duration);
  void GoToFrame(int frame);
  static void Sound(const char* name);
  void ReportOnce(const std::string& line);

  eng::ObjectHandle mVore;
  eng::Ref<ZoJumpTweener> mJumpTweener;
  // How far the figure's origin stands above the barrels' lane. Taking it off makes the vertical
  // distance 0 for a standing figure.
  float mCollisionDiffPosY = 0;
  bool mIsJump = false;
  bool mIsDownfall = false;
  // Height at the end of the previous update; a lower one now means the figure is falling.
  float mBeforeFramePosY = 0;
  bool mIsSwingHammer = false;
  float mSwingHammerTimeNow = 0;
  std::vector<eng::ObjectHandle> mTaruObjs;
  // Starts full, so the first barrel comes in the first running update instead of two seconds
  // later.
  float mTaruTimer = TARU_INTERVAL;
  int mTaruCreateCnt = 0;
  eng::Vec3 mOnTheTaruVorePosition{-130, -34, 1};
  int mTaruClashCount = 0;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  // Shared by all ReportOnce messages: after the first one, the others stay silent as well.
  bool mReported = false;
};

void ZoTarutaru::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* vore = FindSiblingExact(Obj(), "vore");
  if (!vore) {
    eng::Log::Error("tarutaru: no sibling 'vore' beside '" + Obj().Name() + "'; the barrels stay away");
    // The state is never set here, so StateRun does not run and no barrel is made.
    return;
  }
  mVore = vore->Handle();
  mJumpTweener = vore->GetComponent<ZoJumpTweener>();
  if (!mJumpTweener) eng::Log::Error("tarutaru: 'vore' has no jump; W does nothing");
  mBeforeFramePosY = vore->LocalPosition().y;
  mCollisionDiffPosY = vore->LocalPosition().y - TARU_CREATE_POS_Y;
  if (ZoCommandManager* manager = CommandManager())
    manager->SetVariable("tarucount", static_cast<float>(TARU_CREATE_COUNT));
  mState.ChangeState(&ZoTarutaru::StateRun, this);
}

int ZoTarutaru::StateRun() {
  switch (mState.Sequence()) {
    case 0:
      mState.SetSequence(1);
      break;
    case 1: {
      // The hammer goes before the jump, so when Space and W are both down on the ground, the
      // swing wins and StartJump refuses.
      SwingHammer();
      StartJump();
      TaruFire();
      const bool jumping = Jumping();
      // True only in the update where a jump has ended by itself. After a landing on a barrel the
      // state is cleared, so this cannot replace the riding pose.
      if (mIsJump && !jumping) PlayVoreAnimation(POSE_STAND);
      mIsJump = jumping;
      if (Live(mVore)) {
        CollisionPass();
        // Resolved again because the pass may have replaced the figure with its squashed form or
        // left none.
        if (eng::Object* vore = Live(mVore)) mBeforeFramePosY = vore->LocalPosition().y;
      }
      break;
    }
  }
  return 0;
}

void ZoTarutaru::SwingHammer() {
  if (mIsSwingHammer) {
    mSwingHammerTimeNow += DeltaTime();
    if (mSwingHammerTimeNow >= SWING_HAMMER_TIME) {
      PlayVoreAnimation(POSE_STAND);
      mIsSwingHammer = false;
    }
  } else if (!Jumping() && Q_InGameBtn::Space_InGame) {
    // Taking the flag keeps one press from starting another swing as soon as this one ends.
    Q_InGameBtn::Space_InGame = false;
    mIsSwingHammer = true;
    mSwingHammerTimeNow = 0;
    PlayVoreAnimation(POSE_SWING);
    Sound("se_sit");
  }
}

void ZoTarutaru::StartJump() {
  // Together with the check in SwingHammer this keeps swing and jump from overlapping. W is taken
  // only once the jump is certain to start.
  if (Jumping() || mIsSwingHammer || !Q_InGamebtnController::Q_IsW) return;
  ZoJumpTweener* jump = mJumpTweener.Get();
  if (!jump || !Live(mVore)) return;
  Q_InGamebtnController::Q_IsW = false;
  jump->Jump();
  Sound("se_jump");
  PlayVoreAnimation(POSE_JUMP);
}

void ZoTarutaru::TaruFire() {
  if (mTaruCreateCnt >= TARU_CREATE_COUNT) return;
  if (mTaruTimer >= TARU_INTERVAL) {
    // Subtracting instead of zeroing keeps the overshoot: 2.03 leaves 0.03, so the rhythm does not
    // drift.
    mTaruTimer -= TARU_INTERVAL;
    // Counted before creation, so a barrel that cannot be made still uses up one of the five.
    ++mTaruCreateCnt;
    ZoCommandManager* manager = CommandManager();
    eng::Object* barrel = manager ? manager->CreateZoObject(BARREL) : nullptr;
    if (!barrel) {
      ReportOnce("tarutaru: no barrel '" + BARREL + "'; those are skipped");
    } else {
      auto* roll = barrel->AddComponent<ZoTweener>();
      roll->UseFlag = ZoTweener::UseStart | ZoTweener::UsePers | ZoTweener::UsePosition;
      roll->StartPosition = {460, TARU_CREATE_POS_Y, 0};
      roll->EndPosition = {460 - TARU_MOVE_DISTANCE, TARU_CREATE_POS_Y, 0};
      roll->Duration = TARU_MOVE_TIME;
      roll->AutoDestroy = true;
      roll->IgnoreZ = true;
      roll->UseScriptTime = true;
      // Places the barrel at the start of its path right away, because the collision pass later in
      // this same update already reads its position. Its own z is kept, in line with IgnoreZ.
      barrel->SetLocalPosition({460, TARU_CREATE_POS_Y, barrel->LocalPosition().z});
      mTaruObjs.push_back(barrel->Handle());
    }
  }
  mTaruTimer += DeltaTime();
}

// Barrels in creation order; a landing does not end the pass, so a later barrel can still squash.
void ZoTarutaru::CollisionPass() {
  // RunOver changes mVore during the loop; comparing with this copy shows that the figure has been
  // replaced.
  const eng::ObjectHandle figure = mVore;
  for (const eng::ObjectHandle& h : mTaruObjs) {
    eng::Object* vore = mVore == figure ? Live(figure) : nullptr;
    if (!vore) break;  // squashed earlier in this pass: the squashed figure is not tested
    eng::Object* barrel = Live(h);
    // Smashed and vanished barrels stay in the list and are passed over here.
    if (!barrel) continue;
    const eng::Vec3 p = vore->LocalPosition();
    const eng::Vec3 b = barrel->LocalPosition();
    eng::Vec3 d = p - b;
    // Example: a figure standing at y -50 has an offset of 42 to the lane at -92, so d.y is 42 -
    // 42 = 0; at y -30 it is 20.
    d.y -= mCollisionDiffPosY;
    const float dist = d.Length();
    mIsDownfall = Jumping() && p.y < mBeforeFramePosY;
    // Landing has to be tested first, since its reach of 31 covers the squash reach of 21. With d
    // (5, 18, 0) the distance is about 18.7: a falling figure lands, while a rising one is run
    // over.
    if (mIsDownfall && dist < LANDING_DISTANCE) {
      Land(*vore);
    } else if (p.x <= b.x && mIsSwingHammer && dist <= HAMMER_HIT_DISTANCE) {
      // Only a barrel level with the figure or to its right can be hit. The reach of 50 lets a
      // swing strike before the barrel comes within the 21 that squashes.
      Smash(*barrel, b);
    } else if (d.y <= RUN_OVER_HEIGHT && dist < TARU_RADIUS) {
      // The height limit spares a figure just above the barrel: with d (0, 20.5, 0) the distance
      // is under 21, but nothing happens.
      RunOver(*vore, p);
    }
  }
}

void ZoTarutaru::Land(eng::Object& vore) {
  if (ZoJumpTweener* jump = mJumpTweener.Get()) eng::Destroy(jump);
  // The component itself goes only at the end of the frame. Dropping the reference now makes
  // Jumping() false at once, so a later barrel in this pass cannot count as a second landing.
  mJumpTweener.Reset();
  PlayVoreAnimation(POSE_RIDE);
  auto* ride = vore.AddComponent<ZoTweener>();
  ride->UseFlag = ZoTweener::UseStart | ZoTweener::UsePers | ZoTweener::UsePosition;
  ride->StartPosition = mOnTheTaruVorePosition;
  // Same distance and duration as a barrel's roll, so the figure travels at the barrel's speed. It
  // starts from a fixed spot, not from where it touched down.
  ride->EndPosition = {mOnTheTaruVorePosition.x - TARU_MOVE_DISTANCE, mOnTheTaruVorePosition.y,
                       mOnTheTaruVorePosition.z};
  ride->Duration = TARU_MOVE_TIME;
  ride->AutoDestroy = true;
  ride->IgnoreZ = true;
  ride->UseScriptTime = true;
  mState.ChangeState(nullptr);
  GoToFrame(FRAME_LANDED);
}

void ZoTarutaru::Smash(eng::Object& barrel, eng::Vec3 b) {
  // The barrel is marked at once, so Live() refuses it from here on and it cannot be counted
  // twice.
  eng::Destroy(&barrel);
  Sound("se_down");
  ++mTaruClashCount;
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  manager->SetVariable("taruclash", static_cast<float>(mTaruClashCount));
  eng::Object* press = manager->CreateZoObject(BARREL_PRESS);
  if (!press) {
    ReportOnce("tarutaru: no smashed barrel '" + BARREL_PRESS + "'");
    return;
  }
  // Put at the barrel's lower edge: a centre at y -92 gives -113.
  press->SetLocalPosition({b.x, b.y - TARU_RADIUS, b.z});
  Squash(*press, BARREL_SQUASH_TIME);
}

void ZoTarutaru::RunOver(eng::Object& vore, eng::Vec3 p) {
  eng::Destroy(&vore);
  // Emptied first, so that if no squashed figure can be made, Live() finds nothing and the pass
  // ends.
  mVore = eng::ObjectHandle();
  mJumpTweener.Reset();
  ZoCommandManager* manager = CommandManager();
  if (eng::Object* press = manager ? manager->CreateZoObject(FIGURE_PRESS) : nullptr) {
    press->SetLocalPosition({p.x, p.y - FIGURE_PRESS_DROP, p.z});
    Squash(*press, FIGURE_SQUASH_TIME);
    // The squashed figure takes over the handle; as it differs from the one the pass started with,
    // the pass stops there too.
    mVore = press->Handle();
  } else {
    ReportOnce("tarutaru: no squashed figure '" + FIGURE_PRESS + "'");
  }
  Sound("se_down");
  mState.ChangeState(nullptr);
  GoToFrame(FRAME_RUN_OVER);
}

bool ZoTarutaru::Jumping() const {
  const ZoJumpTweener* jump = mJumpTweener.Get();
  return jump && jump->Jumping();
}

// Built and run at once, as the script's beginAnim would.
void ZoTarutaru::PlayVoreAnimation(int index) {
  ZoCommandManager* manager = CommandManager();
  eng::Object* vore = Live(mVore);
  // A figure marked for removal gets no new pose.
  if (!manager || !vore) return;
  ZoCommandBeginAnim anim;
  anim.Id = vore->Name();
  anim.AnimIndex = ZoVariable(static_cast<float>(index));
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

void ZoTarutaru::Squash(eng::Object& obj, float duration) {
  auto* squash = obj.AddComponent<ZoTweener>();
  // Flattens from the current scale, so any scale the object should have must be set before this
  // call. Only y goes to 0; x and z stay.
  const eng::Vec3 s = obj.LocalScale();
  squash->UseFlag = ZoTweener::UseStart | ZoTweener::UseScale;
  squash->StartScale = s;
  squash->EndScale = {s.x, 0, s.z};
  squash->Duration = duration;
  squash->AutoDestroy = true;
  squash->UseScriptTime = true;
}

void ZoTarutaru::GoToFrame(int frame) {
  if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(frame, 0);
}

void ZoTarutaru::Sound(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}

void ZoTarutaru::ReportOnce(const std::string& line) {
  if (!mReported) eng::Log::Error(line);
  mReported = true;
}

ZO_REGISTER(ZoTarutaru) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnFinish", &ZoTarutaru::OnFinish);
}
