// Robot docking for two: a head sinks from above and a pair of legs rises from below (ZoFusion, the timer).
// Player 1 flies the chest, player 2 the shoulder unit (their own arrows; their action key transforms it).
// Each part flies as a plane and docks only as a robot: the shoulders onto the chest (or the legs), then the
// chest between head and legs in time. Both on the chest: the robot takes off, "result" 1, frame 2000.
// Otherwise the parts fall apart and the script goes to 1000 (nothing docked), 3000 (shoulders on the legs),
// 4000 (chest only) or 5000 (shoulders on the legs, then the chest). A finished transformation asks for
// frame 5, where the script waits; once the stage has left its docking state those requests are refused.
//
// ZoFusionVore and ZoFusion sit on one object, ZoFusionVore first, so a dock stops the timer in its frame.
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "core/DebugUtil.h"
#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteSimple.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"

namespace {
// Steering limits, applied in VoreControl to the part a stick moves. Docking snaps, followers and
// the endings write positions directly, so a part can leave this box once it is no longer steered.
constexpr float CLAMP_X = 332;
constexpr float CLAMP_Y = 200;
constexpr int TRANSFORM_LABEL = 5;

// A missing object reads as the origin, and Place, Show, Turn, Anim and TweenBy skip a null one.
// The layout code can therefore chain from part to part without testing each, at the price that
// parts hung on a missing one gather around the origin.
eng::Vec3 PosOf(eng::Object* o) { return o ? o->LocalPosition() : eng::Vec3{}; }
void Place(eng::Object* o, eng::Vec3 p) {
  if (o) o->SetLocalPosition(p);
}
void Show(eng::Object* o, bool visible) {
  if (o) ZoUtil::SetVisibleWithChildren(o, visible);
}
void Turn(eng::Object* o, eng::Vec3 euler) {
  if (o) o->SetLocalEuler(euler);
}
// Runs the animation's OnFrame at once, so the new index is handled in this update and does not
// wait for the component's own turn.
void Anim(eng::Object* o, int index) {
  if (!o) return;
  if (auto* a = o->GetComponent<ZoSpriteAnimation>()) {
    a->AnimationIndex = index;
    a->OnFrame();
  }
}
// A position-only tween from where the part is to there plus `by`.
void TweenBy(eng::Object* o, eng::Vec3 by, float seconds, bool scriptTime = true) {
  if (!o) return;
  const eng::Vec3 from = o->LocalPosition();
  auto* t = o->AddComponent<ZoTweener>();
  t->Duration = seconds;
  t->IgnoreZ = true;
  t->AutoDestroy = true;
  t->UseScriptTime = scriptTime;
  t->UseFlag |= ZoTweener::UseStart;
  t->TweenPosition(from, from + by);
}
// Distance in the plane. The parts lie at different depths (4, 5, 10 and so on), and z must not
// count towards a docking distance.
float Length2(eng::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
void OneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
// Optional siblings ("when present"): no error when absent.
eng::Object* Optional(eng::Object* self, const char* name) { return ZoUtil::FindSibling(self, name); }
void DestroyOptional(eng::Object* self, const char* name) {
  if (eng::Object* o = Optional(self, name)) eng::Destroy(o);
}
}  // namespace

class ZoFusion;

// Steers, transforms and docks the parts. StateFusion runs until the chest docks or the gap
// between head and legs becomes too small; then StateFusionSuccess or StateFusionFail plays the
// ending and asks for the final frame. After a miss there is no state at all until ZoFusion calls
// ChangeStateFusionFail.
class ZoFusionVore final : public ZoScriptObject {
 public:
  enum TRANSFORMTARGET { NONE = 0, ROBO = 1, PLANE = 2 };

  // What one player's unit needs: the leading object, the object it is docked to, and the progress
  // of its transformation. The two are independent, so a unit can be docked and in the middle of a
  // transformation at once.
  class DockingControl {
   public:
    explicit DockingControl(eng::Object* self = nullptr) : mSelfObject(self ? self->Handle() : eng::ObjectHandle()) {}
    // Remembers the offset the unit has at this moment, so the snap to the docked position must
    // come before the call. Shoulders put at chest + (85, 14) keep that offset for as long as
    // Follow is used.
    void Docking(eng::Object* parent) {
      mDockingParent = parent ? parent->Handle() : eng::ObjectHandle();
      mDockingPositionDiff = PosOf(mSelfObject.Get()) - PosOf(parent);
    }
    void UnDocking() {
      mDockingParent = eng::ObjectHandle();
      mDockingPositionDiff = {};
    }
    // Asks the handle each time instead of keeping a flag: when the parent no longer resolves, the
    // unit counts as undocked and Follow leaves it where it is.
    bool isDocking() const { return mDockingParent.Get() != nullptr; }
    void Follow() {
      if (eng::Object* p = mDockingParent.Get()) Place(mSelfObject.Get(), p->LocalPosition() + mDockingPositionDiff);
    }
    void StartTransform(TRANSFORMTARGET target) {
      mTarget = target;
      mTransformSequence = 0;
    }
    bool isTransforming() const { return mTransformSequence >= 0; }
    void EndTransform() {
      mTransformElapsedTime = 0;
      mTarget = NONE;
      mTransformSequence = -1;
    }
    eng::Object* Parent() const { return mDockingParent.Get(); }

    eng::ObjectHandle mSelfObject;
    eng::ObjectHandle mDockingParent;
    eng::Vec3 mDockingPositionDiff;
    // Step of the running transformation, -1 when there is none. It is set and cleared together
    // with mTarget, so isTransforming and a target other than NONE agree.
    int mTransformSequence = -1;
    // Cleared when the change to robot has finished, but set at the start of the change to plane.
    // In both directions the unit is a plane while it changes, and the docking tests refuse it.
    bool mIsPlane = true;
    float mTransformElapsedTime = 0;
    TRANSFORMTARGET mTarget = NONE;
  };

  float mElapsedTime = 0;
  // Set by either player's stick, not by the transformation keys. It decides between result 2 and
  // result 0 when the docking is missed.
  bool mUserInput = false;

  void OnStartTransformation1p();
  void OnStartTransformation2p();
  void ChangeStateFusionFail();

  // For tests.
  int Step() const { return mState.Sequence(); }
  bool InFusion() const { return mInFusion; }
  const DockingControl& Chest() const { return m1pDockingCtrl; }
  const DockingControl& Shoulders() const { return m2pDockingCtrl; }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  int StateFusion();
  int StateFusionSuccess();
  int StateFusionFail();
  void VoreControl();
  void Docking();
  void UpdateVore1p();
  void UpdateVore2p();
  void UpdateAll();
  void PlaneVore();
  void Transform1p();
  void Transform2p();
  bool Waited(DockingControl& c, float seconds);
  // Clears the clock along with the step, so a Waited in the next step measures from the moment
  // that step was entered.
  void Next(DockingControl& c) {
    c.mTransformElapsedTime = 0;
    ++c.mTransformSequence;
  }
  void FinishTransform(DockingControl& c, bool robot);
  void RequestFrame(int frame) {
    if (ZoCommandManager* m = CommandManager()) m->MoveFrame(frame, 0);
  }
  void SetResult(float r) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable("result", r);
  }
  // Closes the docking phase for requests: no new transformation starts, and one already running
  // ends without asking for a frame. The state itself is changed by the caller.
  void Leave() { mInFusion = false; }
  ZoFusion* Timer();
  eng::Object* Find(const char* name);

  eng::ObjectHandle mHead, mLegs, mChest, mLeftShoulder, mRightShoulder, mLeftUpperArm, mRightUpperArm,
      mLeftLowerArm, mRightLowerArm, mLeftFist, mRightFist, mPlaneHead, mLeftWing, mRightWing;
  DockingControl m1pDockingCtrl;
  DockingControl m2pDockingCtrl;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  // True from the first update until the chest docks, the gap closes or the timer reports failure.
  // It is separate from mState because transformations go on running in StateFusionFail.
  bool mInFusion = false;
};

// Moves head and legs on a fixed timetable. If nothing stops it, the two meet without a chest,
// ZoFusionVore is told to fail, and the pair flies out at the top. A chest dock clears the state,
// after which ZoFusionVore alone moves head and legs.
class ZoFusion final : public ZoScriptObject {
 public:
  float mElapsedTime = 0;
  // Climbing speed of the flight out, in units per second. It starts from 200 and gains 10 with
  // each update, not with elapsed time.
  int mDelta = 0;

  void ChangeStateFusionArms() { mState.ChangeState(nullptr); }
  void ChangeStateFusionChest() { mState.ChangeState(nullptr); }

  // False before the first update, when head or legs were not found, and after a chest dock. It
  // stays true once the flight out is over, since that state is left in place at its last step.
  bool Running() const { return mState.HasState(); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateFusion();
  int StateFusionFail();
  int StateFlyingOut();
  void UpdateGrayFire();
  void HeadFire();

  eng::ObjectHandle mHead, mLegs;
  ZoStateManager mState;
};

// ---- ZoFusionVore -------------------------------------------------------------------------------------

eng::Object* ZoFusionVore::Find(const char* name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  if (!o) eng::Log::Error(std::string("robot docking: no sibling '") + name + "' beside '" + Obj().Name() + "'; skipped");
  return o;
}

ZoFusion* ZoFusionVore::Timer() { return GetComponent<ZoFusion>(); }

void ZoFusionVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  auto h = [](eng::Object* o) { return o ? o->Handle() : eng::ObjectHandle(); };
  mHead = h(Find("head"));
  mLegs = h(Find("legs"));
  mChest = h(Find("chest"));
  mLeftShoulder = h(Find("leftshoulder"));
  mRightShoulder = h(Find("rightshoulder"));
  mLeftUpperArm = h(Find("leftupperarm"));
  mRightUpperArm = h(Find("rightupperarm"));
  mLeftLowerArm = h(Find("leftlowerarm"));
  mRightLowerArm = h(Find("rightlowerarm"));
  mLeftFist = h(Find("leftfist"));
  mRightFist = h(Find("rightfist"));
  mPlaneHead = h(Find("planehead"));
  mLeftWing = h(Find("leftwing"));
  mRightWing = h(Find("rightwing"));
  Turn(mLeftWing.Get(), {0, 180, 0});
  mElapsedTime = 0;
  Q_InGameBtn::Space_InGame = false;  // a press from before the stage is no transformation
  // The lookups above must come first: both docking controls take their object from the handles,
  // and the three layout calls at the end need the handles and the controls' initial plane flags.
  mState.ChangeState(&ZoFusionVore::StateFusion, this);
  mInFusion = true;
  m1pDockingCtrl = DockingControl(mChest.Get());
  // The left shoulder leads player 2's unit. Steering, docking and the limits act on it, and
  // UpdateVore2p derives the right shoulder, arms, fists and wings from it.
  m2pDockingCtrl = DockingControl(mLeftShoulder.Get());
  PlaneVore();
  UpdateVore1p();
  UpdateVore2p();
}

void ZoFusionVore::UpdateCore() {
  mElapsedTime += DeltaTime();
  mState.Execute();
}

void ZoFusionVore::PlaneVore() {
  Turn(mLeftShoulder.Get(), {0, 0, 90});
  Turn(mRightShoulder.Get(), {0, 0, 270});
  for (eng::Object* o : {mLeftUpperArm.Get(), mRightUpperArm.Get(), mLeftFist.Get(), mRightFist.Get()}) Show(o, false);
  for (eng::Object* o : {mLeftWing.Get(), mRightWing.Get(), mPlaneHead.Get()}) Show(o, true);
}

// Reached from the Space input and, by its registered name, from the script. A request during a
// running transformation is dropped, not queued; otherwise the direction follows the present
// shape.
void ZoFusionVore::OnStartTransformation1p() {
  if (!mInFusion) {
    DebugUtil::Log("OnStartTransformation().. but the current state is not StateFusion.:" +
                   std::to_string(mState.Sequence()));
    return;
  }
  if (m1pDockingCtrl.mTarget != NONE) return;
  m1pDockingCtrl.mTransformElapsedTime = 0;
  m1pDockingCtrl.StartTransform(m1pDockingCtrl.mIsPlane ? ROBO : PLANE);
}

void ZoFusionVore::OnStartTransformation2p() {
  if (!mInFusion || m2pDockingCtrl.mTarget != NONE) return;
  m2pDockingCtrl.mTransformElapsedTime = 0;
  m2pDockingCtrl.StartTransform(m2pDockingCtrl.mIsPlane ? ROBO : PLANE);
}

// Called by ZoFusion shortly after head and legs have met. The docks made so far are kept, because
// StateFusionFail chooses its frame from them.
void ZoFusionVore::ChangeStateFusionFail() {
  mElapsedTime = 0;
  Leave();
  mState.ChangeState(&ZoFusionVore::StateFusionFail, this);
}

// The chest takes its docked position first, and everything else here is measured from the result.
// The head of the plane is carried along only while the plane flag is set; as a robot it stays
// hidden where it was left.
void ZoFusionVore::UpdateVore1p() {
  m1pDockingCtrl.Follow();
  eng::Object* chest = mChest.Get();
  if (!chest) return;
  const eng::Vec3 c = chest->LocalPosition();
  if (m1pDockingCtrl.mIsPlane) Place(mPlaneHead.Get(), c + eng::Vec3{0, 65, 0});
  if (eng::Object* f = Optional(GetObject(), "leftredfire")) Place(f, {c.x + 20, c.y - 68, f->LocalPosition().z});
  if (eng::Object* f = Optional(GetObject(), "rightredfire")) Place(f, {c.x - 20, c.y - 68, f->LocalPosition().z});
}

// Lays out the whole unit from the left shoulder. Call it after UpdateVore1p: when the shoulders
// are docked to the chest, Follow needs the chest's position of this update.
void ZoFusionVore::UpdateVore2p() {
  DebugUtil::Log("update 2p!");
  m2pDockingCtrl.Follow();
  // During a transformation the tweens own the positions of the parts, and a fresh layout would
  // pull them back. The first call after its end sets the exact layout again.
  if (m2pDockingCtrl.isTransforming()) return;
  eng::Object* ls = mLeftShoulder.Get();
  if (!ls) return;
  const eng::Vec3 l = ls->LocalPosition();
  const bool plane = m2pDockingCtrl.mIsPlane;
  // The right shoulder stands 28 units to the left of the leading one as a plane and 168 as a
  // robot. With the leader at x 85 the robot's right shoulder is at -83, almost symmetrical about
  // the chest.
  Place(mRightShoulder.Get(), {l.x - (plane ? 28.0f : 168.0f), l.y, 4});
  const eng::Vec3 r = PosOf(mRightShoulder.Get());
  if (plane) {
    Place(mLeftLowerArm.Get(), {l.x, l.y - 49, 4});
    Place(mRightLowerArm.Get(), {r.x, r.y - 49, 4});
    Place(mLeftWing.Get(), PosOf(mLeftLowerArm.Get()) + eng::Vec3{30, 20, 0});
    Place(mRightWing.Get(), PosOf(mRightLowerArm.Get()) + eng::Vec3{-30, 20, 0});
    if (eng::Object* f = Optional(GetObject(), "leftredfire2p")) Place(f, PosOf(mLeftLowerArm.Get()) + eng::Vec3{0, -53, 0});
    if (eng::Object* f = Optional(GetObject(), "rightredfire2p")) Place(f, PosOf(mRightLowerArm.Get()) + eng::Vec3{0, -53, 0});
    return;
  }
  // Each link is placed from the one before, so the order shoulder, upper arm, lower arm, fist
  // must stay. Measured from the left shoulder, the upper arm is at (-5, -33), the lower arm at
  // (-4, -69) and the fist at (-4, -113).
  Place(mLeftUpperArm.Get(), {l.x - 5, l.y - 33, 5});
  Place(mRightUpperArm.Get(), {r.x + 5, r.y - 33, 5});
  const eng::Vec3 lu = PosOf(mLeftUpperArm.Get());
  const eng::Vec3 ru = PosOf(mRightUpperArm.Get());
  Place(mLeftLowerArm.Get(), {lu.x + 1, lu.y - 36, 4});
  Place(mRightLowerArm.Get(), {ru.x - 1, ru.y - 36, 4});
  const eng::Vec3 ll = PosOf(mLeftLowerArm.Get());
  const eng::Vec3 rl = PosOf(mRightLowerArm.Get());
  Place(mLeftFist.Get(), {ll.x, ll.y - 44, 5});
  Place(mRightFist.Get(), {rl.x, rl.y - 44, 5});
}

// Moves the assembled robot as one. A caller shifts the legs first; the docked chest follows them,
// and head and legs are then set from the chest at +63 and -126, which makes 189 units from head
// to legs.
void ZoFusionVore::UpdateAll() {
  UpdateVore1p();
  UpdateVore2p();
  const eng::Vec3 c = PosOf(mChest.Get());
  if (eng::Object* head = mHead.Get()) Place(head, {c.x, c.y + 63, head->LocalPosition().z});
  eng::Object* legs = mLegs.Get();
  if (!legs) return;
  Place(legs, {c.x, c.y - 126, legs->LocalPosition().z});
  const eng::Vec3 g = legs->LocalPosition();
  if (eng::Object* f = Optional(GetObject(), "leftgrayfire")) Place(f, {g.x + 30, g.y - 116, 12});
  if (eng::Object* f = Optional(GetObject(), "rightgrayfire")) Place(f, {g.x - 30, g.y - 116, 12});
}

// Takes the input of both players and lays the parts out afterwards, so that transformations and
// docking tests in the same update see the new positions. The stick moves a part by twice its
// value per update, independent of the frame time.
void ZoFusionVore::VoreControl() {
  ZoPadManager* pad = mPadManager.Get();
  auto clamp = [](eng::Vec3 p) {
    return eng::Vec3{std::clamp(p.x, -CLAMP_X, CLAMP_X), std::clamp(p.y, -CLAMP_Y, CLAMP_Y), p.z};
  };
  const eng::Vec3 s1 = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : eng::Vec3{};
  if ((s1.x != 0 || s1.y != 0) && !m1pDockingCtrl.isTransforming()) {
    if (eng::Object* chest = mChest.Get()) chest->SetLocalPosition(clamp(chest->LocalPosition() + s1 * 2.0f));
    mUserInput = true;
  }
  const eng::Vec3 s2 = pad ? pad->GetAnalogStick(ZoPadManager::Player::P2) : eng::Vec3{};
  // Docked shoulders ignore the stick, since their place comes from the parent through Follow.
  if ((s2.x != 0 || s2.y != 0) && !m2pDockingCtrl.isTransforming() && !m2pDockingCtrl.isDocking()) {
    if (eng::Object* ls = mLeftShoulder.Get()) ls->SetLocalPosition(clamp(ls->LocalPosition() + s2 * 2.0f));
    mUserInput = true;
  }
  // Clearing the flag makes one press one request. Once the shoulders have docked the sequence is
  // 1, and Space is neither read as a request nor cleared here.
  if (Q_InGameBtn::Space_InGame && mState.Sequence() == 0) {
    Q_InGameBtn::Space_InGame = false;
    OnStartTransformation1p();
  }
  if (pad && pad->Player2KeyDown(ZoPadManager::PadButton::POSITIVE)) OnStartTransformation2p();
  UpdateVore1p();
  UpdateVore2p();
}

// Adds this update's time as well as testing it, so it may run just once per update for a unit.
// The switches in Transform1p and Transform2p ensure this by running a single case per call.
bool ZoFusionVore::Waited(DockingControl& c, float seconds) {
  c.mTransformElapsedTime += DeltaTime();
  return c.mTransformElapsedTime >= seconds;
}

// Ends the transformation and frees the unit for the next request. The shape flag is touched only
// for a robot, because the change to plane has set it in its first step.
void ZoFusionVore::FinishTransform(DockingControl& c, bool robot) {
  // Once the stage has left its docking state an ending is under way: the script stays where it was sent.
  if (mInFusion) RequestFrame(TRANSFORM_LABEL);
  c.EndTransform();
  if (robot) c.mIsPlane = false;
}

// Plays one step per update until the target is cleared. To robot, the plane's head slides 65 down
// into the chest and is hidden; to plane, it appears at the chest and slides 65 up. Either way the
// waits add up to 1.1 seconds: 0.5 for the slide or the fire, then 0.6.
void ZoFusionVore::Transform1p() {
  DockingControl& c = m1pDockingCtrl;
  if (c.mTarget == NONE) return;
  eng::Object* chest = mChest.Get();
  eng::Object* lf = Optional(GetObject(), "leftredfire");
  eng::Object* rf = Optional(GetObject(), "rightredfire");
  if (c.mTarget == ROBO) {
    DebugUtil::Log("Transform 1p Robo");
    switch (c.mTransformSequence) {
      case 0: Next(c); break;
      case 1: TweenBy(mPlaneHead.Get(), {0, -65, 0}, 0.5f); Next(c); break;
      case 2:
        if (Waited(c, 0.5f)) {
          Show(mPlaneHead.Get(), false);
          Next(c);
        }
        break;
      case 3: {
        const eng::Vec3 p = PosOf(chest);
        if (lf) Place(lf, {p.x + 20, p.y - 68, lf->LocalPosition().z});
        if (rf) Place(rf, {p.x - 20, p.y - 68, rf->LocalPosition().z});
        Anim(lf, 0);
        Anim(rf, 0);
        Next(c);
        break;
      }
      case 4:
        if (Waited(c, 0.6f)) FinishTransform(c, true);
        break;
      default: break;
    }
    return;
  }
  DebugUtil::Log("Transform 1p Plane");
  switch (c.mTransformSequence) {
    case 0:
      // Set before anything moves, so the chest cannot dock as a robot while it is turning back.
      c.mIsPlane = true;
      Anim(lf, 1);
      Anim(rf, 1);
      Next(c);
      break;
    case 1:
      if (Waited(c, 0.5f)) {
        Place(mPlaneHead.Get(), PosOf(chest) + eng::Vec3{0, 0, 1});
        Show(mPlaneHead.Get(), true);
        TweenBy(mPlaneHead.Get(), {0, 65, 0}, 0.5f);
        Anim(lf, 0);
        Anim(rf, 0);
        Next(c);
      }
      break;
    case 2:
      if (Waited(c, 0.6f)) FinishTransform(c, false);
      break;
    default: break;
  }
}

// Works like Transform1p for player 2's unit, with waits of 2.3 seconds to robot and 2.4 to plane.
// The waits match the tweens started one step earlier; shortening one would start the next tween
// from a position still in motion, since TweenBy reads its start at the call.
void ZoFusionVore::Transform2p() {
  DockingControl& c = m2pDockingCtrl;
  if (c.mTarget == NONE) return;
  eng::Object* ls = mLeftShoulder.Get();
  eng::Object* rs = mRightShoulder.Get();
  eng::Object* ll = mLeftLowerArm.Get();
  eng::Object* rl = mRightLowerArm.Get();
  eng::Object* lu = mLeftUpperArm.Get();
  eng::Object* ru = mRightUpperArm.Get();
  eng::Object* lfist = mLeftFist.Get();
  eng::Object* rfist = mRightFist.Get();
  eng::Object* lw = mLeftWing.Get();
  eng::Object* rw = mRightWing.Get();
  eng::Object* lf = Optional(GetObject(), "leftredfire2p");
  eng::Object* rf = Optional(GetObject(), "rightredfire2p");
  // Moves shoulder and lower arm of each side together: a positive dx opens the two sides, a
  // negative one closes them. pair(66) followed by pair(3) carries each side 69 units outwards.
  auto pair = [&](float dx, float seconds) {
    TweenBy(ls, {dx, 0, 0}, seconds);
    TweenBy(ll, {dx, 0, 0}, seconds);
    TweenBy(rs, {-dx, 0, 0}, seconds);
    TweenBy(rl, {-dx, 0, 0}, seconds);
  };
  auto nudge = [](eng::Object* o, float dx) {
    if (o) Place(o, o->LocalPosition() + eng::Vec3{dx, 0, 0});
  };
  if (c.mTarget == ROBO) {
    DebugUtil::Log("Transform 2p Robo");
    switch (c.mTransformSequence) {
      case 0: Anim(lf, 1); Anim(rf, 1); Next(c); break;
      case 1: Show(lf, false); Show(rf, false); Next(c); break;
      case 2: TweenBy(lw, {-30, 0, 0}, 0.5f); TweenBy(rw, {30, 0, 0}, 0.5f); Next(c); break;
      case 3:
        if (Waited(c, 0.5f)) {
          Show(lw, false);
          Show(rw, false);
          pair(66, 0.5f);
          Next(c);
        }
        break;
      case 4:
        if (Waited(c, 0.5f)) {
          pair(3, 0.2f);
          Next(c);
        }
        break;
      case 5:
        if (Waited(c, 0.2f)) {
          // Upper arms and fists are still hidden here and must be put in place before they are
          // shown. The slide then ends in the robot layout: the lower arm goes from 49 to 69 below
          // the shoulder, and the fist ends 18 + 46 - 20 = 44 below the lower arm.
          const eng::Vec3 l = PosOf(ls);
          Place(lu, {l.x - 2, l.y - 32, 5});
          Place(ru, {PosOf(rs).x + 2, PosOf(lu).y, 5});
          Place(lfist, {PosOf(ll).x, PosOf(ll).y - 18, 5});
          Place(rfist, {PosOf(rl).x, PosOf(rl).y - 18, 5});
          for (eng::Object* o : {lu, ru, lfist, rfist}) Show(o, true);
          TweenBy(ll, {0, -20, 0}, 0.5f);
          TweenBy(rl, {0, -20, 0}, 0.5f);
          TweenBy(lfist, {0, -46, 0}, 0.5f);
          TweenBy(rfist, {0, -46, 0}, 0.5f);
          Next(c);
        }
        break;
      case 6:
        if (Waited(c, 0.5f)) {
          Turn(ls, {0, 0, 0});
          Turn(rs, {0, 0, 0});
          // Shifts the shoulder but not the lower arm, which gives the sideways offset of 4 that
          // the robot layout in UpdateVore2p has between them.
          nudge(ls, 4);
          nudge(rs, -4);
          Next(c);
        }
        break;
      case 7:
        if (Waited(c, 0.6f)) FinishTransform(c, true);
        break;
      default: break;
    }
    return;
  }
  DebugUtil::Log("Transform 2p Plane");
  switch (c.mTransformSequence) {
    case 0:
      c.mIsPlane = true;
      Anim(lf, 1);
      Anim(rf, 1);
      Next(c);
      break;
    case 1:
      if (Waited(c, 0.3f)) {
        Turn(ls, {0, 0, 90});
        nudge(ls, -4);
        Turn(rs, {0, 0, 270});
        nudge(rs, 4);
        Next(c);
      }
      break;
    case 2:
      if (Waited(c, 0.3f)) {
        TweenBy(ll, {0, 21, 0}, 0.5f);
        TweenBy(rl, {0, 21, 0}, 0.5f);
        TweenBy(lfist, {0, 60, 0}, 0.5f);
        TweenBy(rfist, {0, 60, 0}, 0.5f);
        Next(c);
      }
      break;
    case 3:
      if (Waited(c, 0.5f)) {
        for (eng::Object* o : {lu, ru, lfist, rfist}) Show(o, false);
        pair(-3, 0.2f);
        Next(c);
      }
      break;
    case 4:
      if (Waited(c, 0.2f)) {
        pair(-64, 0.5f);
        Next(c);
      }
      break;
    case 5:
      if (Waited(c, 0.5f)) {
        Place(lw, PosOf(ll) + eng::Vec3{0, 20, 1});
        Place(rw, PosOf(rl) + eng::Vec3{0, 20, 1});
        Show(lw, true);
        Show(rw, true);
        TweenBy(lw, {30, 0, 0}, 0.5f);
        TweenBy(rw, {-30, 0, 0}, 0.5f);
        if (lf) Place(lf, PosOf(ll) + eng::Vec3{0, -53, 1});
        if (rf) Place(rf, PosOf(rl) + eng::Vec3{0, -53, 1});
        Show(lf, true);
        Show(rf, true);
        Anim(lf, 0);
        Anim(rf, 0);
        Next(c);
      }
      break;
    case 6:
      if (Waited(c, 0.6f)) FinishTransform(c, false);
      break;
    default: break;
  }
}

// Docking comes last: it judges positions and shapes as they stand after input and transformation,
// and it may replace the state.
int ZoFusionVore::StateFusion() {
  VoreControl();
  Transform1p();
  Transform2p();
  Docking();
  return 0;
}

// Sequence 0 means the shoulders are free, 1 that they are docked to chest or legs. The shoulders
// are tried first, so a chest that docks in the same update already finds them attached and leads
// to success.
void ZoFusionVore::Docking() {
  eng::Object* chest = mChest.Get();
  eng::Object* head = mHead.Get();
  eng::Object* legs = mLegs.Get();
  eng::Object* ls = mLeftShoulder.Get();
  eng::Object* rs = mRightShoulder.Get();
  if (!chest || !head || !legs || !ls || !rs) return;  // named once when missing; the stage idles

  if (!m2pDockingCtrl.mIsPlane && !m2pDockingCtrl.isTransforming() && mState.Sequence() == 0) {
    eng::Vec3 dl = ls->LocalPosition() - chest->LocalPosition();
    eng::Vec3 dr = rs->LocalPosition() - chest->LocalPosition();
    // Both shoulders must be near the chest. As they stand 168 apart, a distance below 100 for
    // both leaves the left one between 68 and 100 to the right of the chest at equal height. The
    // snap to 85 lies within that. The chest must be a robot too.
    if (dr.y < 40 && Length2(dr) < 100 && dl.y < 40 && Length2(dl) < 100 && !m1pDockingCtrl.mIsPlane) {
      const eng::Vec3 c = chest->LocalPosition();
      ls->SetLocalPosition({c.x + 85, c.y + 14, 0});
      m2pDockingCtrl.Docking(chest);
      UpdateVore2p();
      OneShot("se_docking_succeed");
      mState.SetSequence(1);
    }
    // The legs are tried only while nothing has docked: a dock to the chest in this frame counts once.
    if (!m2pDockingCtrl.isDocking()) {
      dl = ls->LocalPosition() - legs->LocalPosition();
      dr = rs->LocalPosition() - legs->LocalPosition();
      DebugUtil::Log("Left  Diff Legs :" + std::to_string(Length2(dl)) + " Right Diff Legs :" +
                     std::to_string(Length2(dr)));
      // The wider reach of 115 allows the left shoulder 53 to 115 to the right of the legs at
      // equal height. Unlike the dock to the chest, this one does not depend on the shape of
      // player 1's unit.
      if (dr.y < 64 && Length2(dr) < 115 && dl.y < 64 && Length2(dl) < 115) {
        const eng::Vec3 g = legs->LocalPosition();
        ls->SetLocalPosition({g.x + 85, g.y + 55, 0});
        m2pDockingCtrl.Docking(legs);
        UpdateVore2p();
        OneShot("se_docking_succeed");
        mState.SetSequence(mState.Sequence() + 1);
      }
    }
  }

  // Gap between head and legs, which closes as the timer moves them. It decides both whether the
  // chest still fits and when the chance is over.
  const float d = Length2(head->LocalPosition() - legs->LocalPosition());
  if (!m1pDockingCtrl.mIsPlane && !m1pDockingCtrl.isTransforming() && mState.Sequence() <= 1) {
    const float a = head->LocalPosition().y - chest->LocalPosition().y;
    const float b = legs->LocalPosition().y - chest->LocalPosition().y;
    const float x = chest->LocalPosition().x;
    if (-70 < x && x < 30) {
      // The head pushes a robot chest down ahead of it, and below the legs push it up. When both
      // apply, the legs decide, as their placement comes second. The differences a and b keep
      // their values from before these pushes.
      if (a < 65 && d > 170) {
        const eng::Vec3 c = chest->LocalPosition();
        chest->SetLocalPosition({c.x, head->LocalPosition().y - 63, c.z});
        UpdateVore1p();
        UpdateVore2p();
      }
      if (b > -128 && d > 170) {
        const eng::Vec3 c = chest->LocalPosition();
        chest->SetLocalPosition({c.x, legs->LocalPosition().y + 126, c.z});
        UpdateVore1p();
        UpdateVore2p();
      }
      // The chest must touch both halves while the gap is still at least 185. With the head at
      // 108, the legs at -80 and the chest at 44, a is 64, b is -124 and d is 188, so it docks. As
      // a - b can be at most 193, the halves have to be this close already.
      if (a <= 65 && b >= -128 && d >= 185) {
        DebugUtil::Log("Docking Body");
        for (const char* n : {"leftredfire", "rightredfire", "headgrayfire"}) DestroyOptional(GetObject(), n);
        // From here the endings move head and legs. A timer left running would go on moving them
        // as well and later call ChangeStateFusionFail over the ending chosen here.
        if (ZoFusion* timer = Timer()) timer->ChangeStateFusionChest();
        const eng::Vec3 c = chest->LocalPosition();
        // Centred before Docking records the offset, so Follow keeps the chest at x 0 as long as
        // the legs do not move sideways.
        chest->SetLocalPosition({0, c.y, c.z});
        m1pDockingCtrl.Docking(legs);
        UpdateVore1p();
        UpdateVore2p();
        mElapsedTime = 0;
        OneShot("se_docking_succeed");
        DestroyOptional(GetObject(), "check_transformation");
        Leave();
        // Only shoulders on the chest make the full robot. With the shoulders free or on the legs,
        // the failure state takes over, where the chest's dock to the legs leads to frame 4000 or
        // 5000.
        if (m2pDockingCtrl.Parent() == chest) {
          SetResult(1);
          mState.ChangeState(&ZoFusionVore::StateFusionSuccess, this);
        } else {
          mState.ChangeState(&ZoFusionVore::StateFusionFail, this);
        }
        return;
      }
    }
  }
  // The chance is over. This stands after the chest's test, so a dock in the same update wins.
  // Clearing the state freezes the players' parts until the timer calls ChangeStateFusionFail; the
  // result tells a miss with stick input (2) from one without (0).
  if (d < 185) {
    const eng::Vec3 c = chest->LocalPosition();
    if (eng::Object* f = Optional(GetObject(), "leftredfire")) Place(f, {c.x + 20, c.y - 68, c.z});
    if (eng::Object* f = Optional(GetObject(), "rightredfire")) Place(f, {c.x - 20, c.y - 68, c.z});
    mElapsedTime = 0;
    SetResult(mUserInput ? 2.0f : 0.0f);
    DestroyOptional(GetObject(), "check_transformation");
    Leave();
    mState.ChangeState(nullptr);
  }
}

int ZoFusionVore::StateFusionSuccess() {
  constexpr float FRAME_WAIT = 2;
  if (mState.Sequence() == 0) {
    // The clock was set to 0 at the dock, so this is a pause of two seconds before the robot
    // moves.
    if (mElapsedTime < FRAME_WAIT) return 0;
    if (eng::Object* chest = mChest.Get()) {
      chest->SetLocalPosition(chest->LocalPosition() + eng::Vec3{-80, -100, 0} * DeltaTime());
      UpdateAll();
      if (chest->LocalPosition().x <= 0) mState.SetSequence(1);
    } else {
      mState.SetSequence(1);
    }
    return 0;
  }
  eng::Object* legs = mLegs.Get();
  if (legs) {
    legs->SetLocalPosition(legs->LocalPosition() + eng::Vec3{0, 500 * DeltaTime(), 0});
    UpdateAll();
  }
  // Legs that are gone end the state at once; otherwise no height would ever be reached and the
  // script would not get frame 2000.
  if (!legs || legs->LocalPosition().y > 600) {
    mElapsedTime = 0;
    RequestFrame(2000);
    mState.ChangeState(nullptr);
  }
  return 0;
}

// Free parts drift off while the legs leave at the top, and the height of the legs ends the state.
// With the chest docked, this state lifts them itself after one second; without it,
// ZoFusion::StateFlyingOut does. Running transformations are played to their end.
int ZoFusionVore::StateFusionFail() {
  Transform1p();
  Transform2p();
  const float dt = DeltaTime();
  eng::Object* chest = mChest.Get();
  eng::Object* legs = mLegs.Get();
  eng::Object* ls = mLeftShoulder.Get();
  const bool chestOnLegs = legs && m1pDockingCtrl.Parent() == legs;
  const bool rising = chestOnLegs && mElapsedTime >= 1;
  if (!m1pDockingCtrl.isDocking()) {
    if (chest) chest->SetLocalPosition(chest->LocalPosition() + eng::Vec3{0, -60 * dt, 0});
  } else if (rising) {
    legs->SetLocalPosition(legs->LocalPosition() + eng::Vec3{0, 500 * dt, 0});
  }
  if (ls && !m2pDockingCtrl.isDocking()) {
    if (m2pDockingCtrl.mIsPlane) ls->SetLocalPosition(ls->LocalPosition() + eng::Vec3{-60 * dt, 0, 0});
    else ls->SetLocalPosition(ls->LocalPosition() + eng::Vec3{0, -60 * dt, 0});
  }
  if (rising) {
    legs->SetLocalPosition(legs->LocalPosition() + eng::Vec3{0, 500 * dt, 0});
    UpdateAll();
  } else {
    UpdateVore1p();
    UpdateVore2p();
  }
  if (!legs) return 0;
  DebugUtil::Log("Legs Postion : " + std::to_string(legs->LocalPosition().y));
  // ZoFusion stops lifting when the head is above 500, with the legs 115 below it, so above 385.
  // This limit must stay under that height, or a failure without a chest dock would never ask for
  // its frame.
  if (legs->LocalPosition().y > 350) {
    const bool shouldersOnLegs = m2pDockingCtrl.Parent() == legs;
    // The chest counts only when docked to the legs. Shoulders docked to a chest that never
    // reached the legs therefore give 1000, the same as no dock at all.
    RequestFrame(chestOnLegs && shouldersOnLegs ? 5000 : chestOnLegs ? 4000 : shouldersOnLegs ? 3000 : 1000);
    mState.ChangeState(nullptr);
  }
  return 0;
}

ZO_REGISTER(ZoFusionVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mElapsedTime", &ZoFusionVore::mElapsedTime);
  Field("mUserInput", &ZoFusionVore::mUserInput);
  Method("OnStartTransformation1p", &ZoFusionVore::OnStartTransformation1p);
  Method("OnStartTransformation2p", &ZoFusionVore::OnStartTransformation2p);
}

// ---- ZoFusion: the timer ------------------------------------------------------------------------------

void ZoFusion::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o) eng::Log::Error(std::string("robot docking timer: no sibling '") + name + "'; it idles");
    return o ? o->Handle() : eng::ObjectHandle();
  };
  mHead = find("head");
  mLegs = find("legs");
  mElapsedTime = 0;
  // Both parts are required. Without a state UpdateCore has nothing to run, head and legs keep
  // still, and ZoFusionVore is never told to fail.
  if (mHead.Get() && mLegs.Get()) mState.ChangeState(&ZoFusion::StateFusion, this);
}

void ZoFusion::UpdateGrayFire() {
  const eng::Vec3 g = PosOf(mLegs.Get());
  if (eng::Object* f = Optional(GetObject(), "leftgrayfire")) Place(f, g + eng::Vec3{30, -116, 1});
  if (eng::Object* f = Optional(GetObject(), "rightgrayfire")) Place(f, g + eng::Vec3{-30, -116, 1});
}

void ZoFusion::HeadFire() {
  if (eng::Object* f = Optional(GetObject(), "headgrayfire")) Place(f, PosOf(mHead.Get()) + eng::Vec3{0, -55, 1});
}

// The head starts down after 3.5 seconds and the legs start up after 5, both at 60 units per
// second. By 7 seconds they have covered about 210 and 120 units. The legs then go on alone at 30
// for a second, and finally both close in at 30 each.
int ZoFusion::StateFusion() {
  eng::Object* head = mHead.Get();
  eng::Object* legs = mLegs.Get();
  if (!head || !legs) return 0;
  const float dt = DeltaTime();
  mElapsedTime += dt;
  auto move = [dt](eng::Object* o, float speed) { o->SetLocalPosition(o->LocalPosition() + eng::Vec3{0, speed * dt, 0}); };
  switch (mState.Sequence()) {
    case 0:
      if (mElapsedTime >= 3.5f) {
        move(head, -60);
        HeadFire();
      }
      if (mElapsedTime >= 5) {
        move(legs, 60);
        UpdateGrayFire();
      }
      if (mElapsedTime >= 7) {
        mElapsedTime = 0;
        mState.SetSequence(1);
      }
      break;
    case 1:
      move(legs, 30);
      UpdateGrayFire();
      if (mElapsedTime >= 1) mState.SetSequence(2);
      break;
    case 2:
      move(head, -30);
      move(legs, 30);
      HeadFire();
      UpdateGrayFire();
      // Head and legs are set 115 apart, the spacing both flight states keep. That is below the
      // 185 at which ZoFusionVore, with its parts present, gives up, so it has set its result
      // before ChangeStateFusionFail is called at least 0.05 seconds later.
      if (head->LocalPosition().y < 42) {
        DestroyOptional(GetObject(), "headgrayfire");
        head->SetLocalPosition({head->LocalPosition().x, 38, 10});
        legs->SetLocalPosition({legs->LocalPosition().x, -77, 10});
        OneShot("se_docking_miss");
        UpdateGrayFire();
        mElapsedTime = 0;
        mState.ChangeState(&ZoFusion::StateFusionFail, this);
      }
      break;
    default: break;
  }
  return 0;
}

int ZoFusion::StateFusionFail() {
  eng::Object* head = mHead.Get();
  eng::Object* legs = mLegs.Get();
  if (!head || !legs) return 0;
  mElapsedTime += DeltaTime();
  switch (mState.Sequence()) {
    case 0: mState.SetSequence(4); break;
    case 4:
      if (mElapsedTime >= 0.05f) {
        DestroyOptional(GetObject(), "whitesplash");
        if (auto* vore = GetComponent<ZoFusionVore>()) vore->ChangeStateFusionFail();
        mState.SetSequence(5);
      }
      break;
    case 5: {
      // The flight out runs on engine time: it goes on during a pause.
      const eng::Vec3 from = head->LocalPosition();
      const eng::Vec3 to{0, -100, from.z};
      // Duration for a speed of 400 units per second. From (0, 38) to (0, -100) it is 138 / 400,
      // about 0.35 seconds.
      const float seconds = Length2(to - from) / 400;
      TweenBy(head, to - from, seconds, false);
      mState.SetSequence(6);
      break;
    }
    case 6:
      // The tweener was added in the previous step and removes itself at its end, so its absence
      // means the head has arrived. Until then the legs are hung 115 below the head in each
      // update.
      if (head->GetComponent<ZoTweener>()) {
        const eng::Vec3 h = head->LocalPosition();
        legs->SetLocalPosition({h.x, h.y - 115, legs->LocalPosition().z});
        UpdateGrayFire();
      } else {
        mElapsedTime = 0;
        mState.ChangeState(&ZoFusion::StateFlyingOut, this);
      }
      break;
    default: break;
  }
  return 0;
}

int ZoFusion::StateFlyingOut() {
  eng::Object* head = mHead.Get();
  eng::Object* legs = mLegs.Get();
  if (!head || !legs) return 0;
  mElapsedTime += DeltaTime();
  if (mState.Sequence() == 0) {
    if (mElapsedTime >= 1) {
      mElapsedTime = 0;
      mDelta = 200;
      mState.SetSequence(1);
    }
  } else if (mState.Sequence() == 1) {
    mDelta += 10;
    head->SetLocalPosition(head->LocalPosition() + eng::Vec3{0, static_cast<float>(mDelta) * DeltaTime(), 0});
    const eng::Vec3 h = head->LocalPosition();
    legs->SetLocalPosition({h.x, h.y - 115, legs->LocalPosition().z});
    UpdateGrayFire();
    // Ends the climb. The legs are then above 385, which is past the 350 that
    // ZoFusionVore::StateFusionFail waits for.
    if (h.y > 500) mState.SetSequence(2);
  }
  return 0;
}

ZO_REGISTER(ZoFusion) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mElapsedTime", &ZoFusion::mElapsedTime);
  Field("mDelta", &ZoFusion::mDelta);
  Method("ChangeStateFusionArms", &ZoFusion::ChangeStateFusionArms);
  Method("ChangeStateFusionChest", &ZoFusion::ChangeStateFusionChest);
}

// ---- ZoFusionExplosion: two sprites hopping about a base point --------------------------------------

class ZoFusionExplosion final : public ZoScriptObject {
 public:
  float mElapsedTime = 0;
  eng::Vec3 basePosition{0, 0, 0};

 protected:
  void OnFirstUpdate() override {
    ZoScriptObject::OnFirstUpdate();
    if (ZoCommandManager* m = CommandManager()) {
      for (auto [name, res, slot] : {std::tuple{"e1", "fusion/fusion_01_01", &mE1}, {"e2", "fusion/fusion_01_02", &mE2}}) {
        eng::Object* o = m->CreateZoObject(name, std::string(res));
        if (!o) {
          eng::Log::Error(std::string("robot docking explosion: no art '") + res + "'; skipped");
          continue;
        }
        AdoptChild(o, Obj().Parent());
        *slot = o->Handle();
      }
    }
    const eng::Vec3 b = basePosition;
    Place(mE1.Get(), {b.x - 50, b.y, b.z - 5});
    Place(mE2.Get(), {b.x + 50, b.y + 60, b.z - 5});
    Show(mE1.Get(), true);
    Show(mE2.Get(), true);
    mState.ChangeState(&ZoFusionExplosion::StateRun, this);
  }
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun() {
    static constexpr std::array<eng::Vec3, 8> HOPS{{{0, 0, 0}, {-25, 0, 0}, {80, 35, 0}, {-75, 10, 0},
                                                    {20, 45, 0}, {-50, 23, 0}, {50, 60, 0}, {-15, 5, 0}}};
    mElapsedTime += DeltaTime();
    if (mElapsedTime < 0.05f) return 0;
    mElapsedTime = 0;
    // The steps run 1 to 7 and then go round from 2, so the entry at 0 is never taken and the one
    // at 1 only once. The repeating part is six hops long, at least 0.3 seconds.
    const int step = mState.Sequence() >= 7 ? 2 : mState.Sequence() + 1;
    mState.SetSequence(step);
    const eng::Vec3 b = basePosition;
    const eng::Vec3 d = HOPS[static_cast<size_t>(step)];
    // The first sprite takes the place the second is about to leave, so this line must come before
    // the second is moved. It trails one hop behind.
    Place(mE1.Get(), PosOf(mE2.Get()));
    // Counted from this object's own local position. With the object at (10, 0, 0) and a base of
    // 0, step 2 puts the sprite at (90, 35, -5).
    Place(mE2.Get(), Obj().LocalPosition() + eng::Vec3{b.x + d.x, b.y + d.y, b.z - 5});
    return 0;
  }

  eng::ObjectHandle mE1, mE2;
  ZoStateManager mState;
};

ZO_REGISTER(ZoFusionExplosion) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mElapsedTime", &ZoFusionExplosion::mElapsedTime);
  Field("basePosition", &ZoFusionExplosion::basePosition);
}

// ---- ZoFusionSplash: fifteen streaks falling without end ----------------------------------------------

class ZoFusionSplash final : public ZoScriptObject {
 public:
  float mElapsedTime = 0;

 protected:
  void OnFirstUpdate() override {
    ZoScriptObject::OnFirstUpdate();
    ZoCommandManager* m = CommandManager();
    for (size_t i = 0; i < mSplash.size(); ++i) {
      eng::Object* o = m ? m->CreateZoObject("splash" + std::to_string(i)) : nullptr;
      if (!o) continue;
      AdoptChild(o);
      // Added before Throw, which sets size and colour on this component and would otherwise only
      // move the object.
      o->AddComponent<SpriteSimple>();
      mSplash[i] = o->Handle();
      Throw(o);
    }
    mState.ChangeState(&ZoFusionSplash::StateRun, this);
  }
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun() {
    mElapsedTime += DeltaTime();
    for (const eng::ObjectHandle& h : mSplash) {
      eng::Object* o = h.Get();
      if (!o) continue;
      o->SetLocalPosition(o->LocalPosition() + eng::Vec3{0, -1500 * DeltaTime(), 0});
      // A streak is reused instead of being replaced. It starts between 400 and 999, so at 1500
      // units per second a fall to -450 takes roughly 0.6 to 1 second, and the streaks return at
      // different times.
      if (o->LocalPosition().y < -450) Throw(o);
    }
    return 0;
  }
  // The distribution includes both ends, hence the - 1: Random(0, 6) gives 0 to 5, which fits the
  // six colours. hiExclusive must be greater than lo.
  int Random(int lo, int hiExclusive) { return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(mRandom); }
  void Throw(eng::Object* o) {
    static constexpr std::array<eng::Color, 6> PALETTE{{{1, 1, 1, 1},
                                                        {0.5f, 0.5f, 0.5f, 1},
                                                        {0, 0, 0, 1},
                                                        {0.1f, 0.1f, 0.1f, 1},
                                                        {0.7f, 0.7f, 0.7f, 1},
                                                        {0.9f, 0.9f, 0.9f, 1}}};
    if (auto* s = o->GetComponent<SpriteSimple>()) {
      s->Size = {1, static_cast<float>(Random(130, 180))};
      s->MainColor = PALETTE[static_cast<size_t>(Random(0, 6))];
      s->PixelFitting = false;
      s->UpdateAll();
    }
    o->SetLocalPosition({static_cast<float>(Random(-460, 460)), static_cast<float>(Random(400, 1000)), 15});
  }

  std::array<eng::ObjectHandle, 15> mSplash;
  ZoStateManager mState;
  // A fixed seed, so each instance starts from the same sequence of random numbers.
  std::mt19937 mRandom{216};
};

ZO_REGISTER(ZoFusionSplash) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mElapsedTime", &ZoFusionSplash::mElapsedTime);
}
