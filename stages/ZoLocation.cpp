// The train stage: a train pulls in, opens its doors, lets sixteen passengers off, and two players board
// through the door without bumping into each other or a passenger. ZoLocation drives the train and judges;
// ZoLocationVore is a player, ZoLocationInsideMan a passenger, ZoLocationWaitingMan a figure the script
// sends into the train. Positions are local positions of siblings; amounts marked "per frame" assume 60
// frames a second.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoAudioElement.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "input/ZoInputDrag.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoLocation.h"

namespace {
// Jump sends the script here both when the train has left and when a player was caught in the
// doors; OnFinish tells the two apart by the flags.
constexpr int END_FRAME = 1000;
constexpr int PASSENGERS_MADE = 13;  // "man0" .. "man12"; then the three waiting inside
// The 13 passengers made plus man13, man14 and man15 from inside. Changing PASSENGERS_MADE changes
// this sum too.
constexpr int PASSENGER_EVENTS = 16;

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}
void StopMusic() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance())
    if (ZoAudioElement* e = audio->AudioElement(0)) e->Stop(0);
}
void SetAnim(eng::Object& o, int index) {
  if (auto* a = o.GetComponent<ZoSpriteAnimation>()) a->AnimationIndex = index;
}
void Move(eng::Object& o, eng::Vec3 d) { o.SetLocalPosition(o.LocalPosition() + d); }
void SetXY(eng::Object& o, float x, float y) {
  const eng::Vec3 p = o.LocalPosition();
  o.SetLocalPosition({x, y, p.z});
}
// A smaller z is nearer the viewer, as the passengers show by losing z while they come out. The
// players are layered by steps of 1.
void SetZ(eng::Object& o, float z) {
  const eng::Vec3 p = o.LocalPosition();
  o.SetLocalPosition({p.x, p.y, z});
}
float Distance(eng::Vec3 a, eng::Vec3 b) {
  const eng::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
const char* Bool(bool b) { return b ? "True" : "False"; }
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// A passenger stepping out of the train and walking off towards the viewer.
class ZoLocationInsideMan final : public ZoScriptObject {
 public:
  // Until this is called no state is set, so a passenger placed inside the train stands still;
  // ZoLocation calls it for made and waiting passengers alike.
  void OnStartMove() { mState.ChangeState(&ZoLocationInsideMan::StateStartMove, this); }

 protected:
  void OnFirstUpdate() override {
    ZoScriptObject::OnFirstUpdate();
    mElapsedTime = 0;
  }
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateStartMove() {
    eng::Object& o = Obj();
    const float dt = DeltaTime();
    switch (mState.Sequence()) {
      case 0:
        SetAnim(o, 1);
        // One step sideways of a fixed 6 units, taken once and not scaled by time.
        Move(o, {-6, 0, 0});
        mState.SetSequence(1);
        break;
      case 1:
        // Down and out of the train together: from y 95 and z 55 this takes about 0.63 s and ends
        // near z -40, in front of the players at -20 and -21.
        if (o.LocalPosition().y > 0) Move(o, eng::Vec3{0, -150, -150} * dt);
        else mState.SetSequence(2);
        break;
      case 2:
        SetAnim(o, 2);
        // Then diagonally off to the left. Going from y 0 to -350 takes about 2.3 s and shifts x
        // by the same 350.
        if (o.LocalPosition().y > -350) Move(o, eng::Vec3{-150, -150, 0} * dt);
        else mState.SetSequence(3);
        break;
      case 3:
        // The state is cleared before the destroy, so this step cannot run a second time on an
        // object that is on its way out.
        mState.ChangeState(nullptr);
        eng::Destroy(GetObject());
        break;
    }
    mElapsedTime += dt;
    return 0;
  }

 public:
  float mElapsedTime = 0;
  ZoStateManager mState;
};

// ---------------------------------------------------------------------------------------------------------
// A figure on the platform the script walks up to the door and then into the train.
class ZoLocationWaitingMan final : public ZoScriptObject {
 public:
  void OnChangeStatePrepareRiding() { mState.ChangeState(&ZoLocationWaitingMan::StatePrepareRiding, this); }
  void OnChangeStateRiding() { mState.ChangeState(&ZoLocationWaitingMan::StateRiding, this); }

 protected:
  void OnFirstUpdate() override {
    ZoScriptObject::OnFirstUpdate();
    mElapsedTime = 0;
  }
  void UpdateCore() override { mState.Execute(); }

 private:
  // Stands for one second, then walks up to y 44, just short of the platform edge at 45. The clock
  // goes back to 0 at the end, so a second call waits its full second again.
  int StatePrepareRiding() {
    eng::Object& o = Obj();
    mElapsedTime += DeltaTime();
    if (mElapsedTime < 1) return 0;
    if (o.LocalPosition().y < 44) {
      SetAnim(o, 2);
      Move(o, {0, 150 * DeltaTime(), 0});
    } else {
      SetAnim(o, 0);
      mElapsedTime = 0;
      mState.ChangeState(nullptr);
    }
    return 0;
  }
  // Right to x 25, up to y 90, then 50 deeper in z. Each leg tests before it moves, so the last
  // step may overshoot by up to one frame's distance.
  int StateRiding() {
    eng::Object& o = Obj();
    const float dt = DeltaTime();
    switch (mState.Sequence()) {
      case 0:
        SetAnim(o, 1);
        if (o.LocalPosition().x < 25) Move(o, {100 * dt, 0, 0});
        else mState.SetSequence(1);
        break;
      case 1:
        SetAnim(o, 2);
        if (o.LocalPosition().y < 90) Move(o, {0, 100 * dt, 0});
        else mState.SetSequence(2);
        break;
      case 2:
        SetAnim(o, 0);
        Move(o, {0, 0, 50});
        mState.ChangeState(nullptr);
        break;
    }
    return 0;
  }

 public:
  float mElapsedTime = 0;
  ZoStateManager mState;
};

// ---------------------------------------------------------------------------------------------------------
void ZoLocation::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  // The index here is the slot that Part() takes: 3 and 4 are the door leaves, 10 is "train8".
  // Inserting a name shifts the slots used all through the states.
  static const std::array<const char*, 16> PARTS = {"train0", "train1", "train2", "doorr", "doorl", "train3",
                                                    "train4", "train5", "train6", "train7", "train8", "train9",
                                                    "train10", "train11", "train12", "train13"};
  auto find = [self](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(self, name);
    return o ? o->Handle() : eng::ObjectHandle();
  };
  for (size_t i = 0; i < PARTS.size(); ++i) mTrain[i] = find(PARTS[i]);
  // The order matches mCount % 3 in PassengerEvent: event 13 gives slot 1, man13; event 14 gives
  // slot 2, man14; event 15 gives slot 0, man15. That makes slot 0 the last passenger off, which
  // StateTrainEnter relies on.
  mInsideMan = {find("man15"), find("man13"), find("man14")};
  mDest = find("dest");
  mPlayer1_Vore = find("vore1");
  mPlayer2_Vore = find("vore2");
  std::string missing;
  // Just the slots that the states place, open or watch by number. Other parts may be absent,
  // since MoveTrain skips empty handles; so may "dest", which is tested at each use.
  for (int slot : {1, 2, 3, 4, 5, 10})
    if (!Part(slot)) missing += std::string(" ") + PARTS[static_cast<size_t>(slot)];
  static const std::array<const char*, 3> INSIDE = {"man15", "man13", "man14"};
  for (size_t i = 0; i < mInsideMan.size(); ++i)
    if (!mInsideMan[i].Get()) missing += std::string(" ") + INSIDE[i];
  if (!Vore(0)) missing += " vore1";
  if (!Vore(1)) missing += " vore2";
  if (!missing.empty()) {
    eng::Log::Error("location: missing beside '" + Obj().Name() + "':" + missing + "; the train stays idle");
    return;
  }
  // The numbers double as bits in mCrashedPlayer, so they have to stay 1 and 2. Both figures and
  // their components were checked above, hence no null tests here.
  Vore(0)->SetPlayer(1);
  Vore(1)->SetPlayer(2);
  Vore(0)->SetOtherPlayer(VoreObject(1));
  Vore(1)->SetOtherPlayer(VoreObject(0));
  mElapsedTime = 0;
  mState.ChangeState(&ZoLocation::StateWaiting, this);
}

ZoLocationVore* ZoLocation::Vore(int i) const {
  eng::Object* o = VoreObject(i);
  return o ? o->GetComponent<ZoLocationVore>() : nullptr;
}

// Returns null for a passenger that is gone, and callers go on without it: a made passenger then
// keeps its template position, and a missing last one no longer holds up the doors.
eng::Object* ZoLocation::InsideMan(int slot) {
  eng::Object* o = mInsideMan[static_cast<size_t>(slot)].Get();
  if (!o && !mInsideManLogged) {
    mInsideManLogged = true;
    eng::Log::Error("location: a passenger inside the train is gone; counted as off the train");
  }
  return o;
}

int ZoLocation::StateWaiting() {
  mElapsedTime += DeltaTime();
  if (mElapsedTime > 3.3f) {
    PlayOneShot("se_trainarrive");
    mElapsedTime = 0;
    mState.ChangeState(&ZoLocation::StateTrainEnter, this);
  }
  return 0;
}

void ZoLocation::MoveTrain(float dx) {
  for (auto& h : mTrain)
    if (eng::Object* o = h.Get()) Move(*o, {dx, 0, 0});
}

// The left leaf alone decides. It goes from 32 to -36, 68 units at 200 a second, so about 0.34 s;
// the right leaf just runs alongside. A missing leaf counts as open, so that the sequence does not
// hang.
bool ZoLocation::OpenDoors() {
  const float dt = DeltaTime();
  eng::Object* r = Part(3);
  eng::Object* l = Part(4);
  if (!r || !l) return true;
  if (l->LocalPosition().x <= -36) return true;
  Move(*r, {210 * dt, 0, 0});
  Move(*l, {-200 * dt, 0, 0});
  return l->LocalPosition().x <= -36;
}

// The left leaf has to pass 32, not merely reach it, before the leaves snap back to their exact
// places. Called on doors already shut, it therefore moves them for one frame, snaps them and
// returns true.
bool ZoLocation::CloseDoors() {
  const float dt = DeltaTime();
  eng::Object* r = Part(3);
  eng::Object* l = Part(4);
  if (!r || !l) return true;
  if (l->LocalPosition().x <= 32) {
    Move(*r, {-210 * dt, 0, 0});
    Move(*l, {200 * dt, 0, 0});
  }
  if (l->LocalPosition().x <= 32) return false;
  SnapDoors();
  return true;
}

void ZoLocation::SnapDoors() {
  if (eng::Object* r = Part(3)) SetXY(*r, 100, 87);
  if (eng::Object* l = Part(4)) SetXY(*l, 32, 87);
}

// Clearing the state stops the train and keeps the jump from being asked for again on the next
// frame.
void ZoLocation::Jump() {
  if (ZoCommandManager* m = CommandManager()) m->MoveFrame(END_FRAME, 0);
  mState.ChangeState(nullptr);
}

// One passenger per call. Events 0 to 12 make a new one at the place of one of the three waiting
// inside, in turn, so they come out in three lanes; events 13 to 15 send out those three
// themselves. mCount advances even when making one fails, so the doors still get to close.
void ZoLocation::PassengerEvent() {
  ZoCommandManager* manager = CommandManager();
  if (mCount < PASSENGERS_MADE) {
    eng::Object* from = InsideMan(mCount % 3);
    const std::string name = "man" + std::to_string(mCount);
    eng::Object* man = manager ? manager->CreateZoObject(name, std::string("location/locationInsideMan")) : nullptr;
    if (!man) {
      eng::Log::Error("location: no template 'location/locationInsideMan' for '" + name + "'");
    } else {
      // It must share this object's parent: the players look passengers up as siblings by the
      // names "man0" to "man15", and would walk through one placed elsewhere.
      AdoptChild(man, Obj().Parent());
      if (from) man->SetLocalPosition(from->LocalPosition());
      if (auto* walker = man->GetComponent<ZoLocationInsideMan>()) walker->OnStartMove();
    }
  } else {
    if (eng::Object* man = InsideMan(mCount % 3))
      if (auto* walker = man->GetComponent<ZoLocationInsideMan>()) walker->OnStartMove();
    // Where the players stand is looked at on each of the last three events, and one hit is
    // enough, as the flag is not taken back. Example: player 1 at x -60 during event 13 sets it
    // even if he has moved to 0 by event 14.
    if (eng::Object* v = VoreObject(0); v && v->LocalPosition().x < -55) {
      mVore1IsLeftSideBeforeRiding = true;
      eng::Log::Info("PLAYER1 LEFT is Success!!");
    }
    if (eng::Object* v = VoreObject(1); v && v->LocalPosition().x > 185) {
      mVore2IsRightSideBeforeRiding = true;
      eng::Log::Info("PLAYER2 RIGHT is Success!!");
    }
  }
  ++mCount;
}

int ZoLocation::StateTrainEnter() {
  const float dt = DeltaTime();
  mElapsedTime += dt;
  switch (mState.Sequence()) {
    case 0: {
      // Train, waiting passengers and "dest" move by the same amount, so they arrive as one.
      MoveTrain(mVelocity * dt);
      for (auto& h : mInsideMan)
        if (eng::Object* o = h.Get()) Move(*o, {mVelocity * dt, 0, 0});
      if (eng::Object* d = mDest.Get()) Move(*d, {mVelocity * dt, 0, 0});
      eng::Object* l = Part(4);
      if (!l) break;
      // Slows from 250 to 50 in 40 frames and then rolls on at 50. The floor matters: at 0 the
      // left leaf might not reach 32 and the train would not arrive.
      if (l->LocalPosition().x >= -100 && mVelocity > 50) mVelocity -= 5;  // per frame
      if (l->LocalPosition().x < 32) break;
      // The last frame can overshoot, so the parts around the door are put at exact places. The
      // door limits, the passenger lanes and the doorway tests in ZoLocationVore are all fixed
      // numbers that count on them.
      auto place = [](eng::Object* o, eng::Vec3 p) {
        if (o) o->SetLocalPosition(p);
      };
      place(Part(1), {300, 106, 40});
      place(Part(2), {68, 106, 40});
      SnapDoors();
      place(Part(5), {-187, 106, 40});
      place(mDest.Get(), {-230, 207.5f, 0});
      if (eng::Object* inside = ZoUtil::FindSibling(GetObject(), "traininside")) {
        inside->SetLocalPosition({64, 90, 70});
        ZoUtil::SetVisibleWithChildren(inside, true);
      }
      place(mInsideMan[0].Get(), {68, 95, 55});
      place(mInsideMan[1].Get(), {110, 95, 60});
      place(mInsideMan[2].Get(), {26, 95, 65});
      mElapsedTime = 0;
      mState.SetSequence(1);
      break;
    }
    case 1:
      // Half a second after the stop the players may go up to the platform edge; before that their
      // limit is still 0. Repeating it each frame does no harm.
      if (mElapsedTime >= 0.5f)
        for (int i = 0; i < 2; ++i)
          if (ZoLocationVore* v = Vore(i)) v->SetYLimit(45);
      if (mElapsedTime >= 3) {
        // mCheck lets the sound play once although OpenDoors is called for many frames. It is
        // cleared afterwards because the closing in sequence 5 uses it again.
        if (!mCheck) {
          mCheck = true;
          PlayOneShot("se_dooropen2");
        }
        if (OpenDoors()) {
          mElapsedTime = 0;
          mCheck = false;
          mState.SetSequence(2);
        }
      }
      break;
    case 2:
      // One event every 0.4 s. After the sixteenth, one more interval passes before the limit
      // rises to 90 and boarding becomes possible.
      if (mElapsedTime < 0.4f) break;
      mElapsedTime = 0;
      if (mCount == 0)
        for (int i = 0; i < 2; ++i)
          if (ZoLocationVore* v = Vore(i)) v->SetOpenDoor(true);
      if (mCount < PASSENGER_EVENTS) {
        PassengerEvent();
      } else {
        for (int i = 0; i < 2; ++i)
          if (ZoLocationVore* v = Vore(i)) v->SetYLimit(90);
        mElapsedTime = 0;
        mState.SetSequence(3);
      }
      break;
    case 3:
      // The last passenger off; one that is gone counts as off, so the doors still close.
      if (eng::Object* last = InsideMan(0); !last || last->LocalPosition().y < -100) mState.SetSequence(4);
      break;
    case 4:
      if (mElapsedTime > 3) {
        mElapsedTime = 0;
        mState.SetSequence(5);
      }
      break;
    case 5: {
      if (mElapsedTime < 2) break;
      if (!mCheck) {
        mCheck = true;
        PlayOneShot("se_dooropen2");
      }
      const bool shut = CloseDoors();
      ZoLocationVore* v1 = Vore(0);
      ZoLocationVore* v2 = Vore(1);
      // The first call on a figure ends its dragging or its bump. The 1 comes back just on the
      // call that settles the figure, so it has to be acted on at once. Asking goes on while the
      // doors close because a bump can put a settled figure back to dragging.
      if ((v1 && v1->OnStateFinish() == 1) || (v2 && v2->OnStateFinish() == 1)) {
        mState.SetSequence(7);
      } else if (shut) {
        mElapsedTime = 0;
        mState.SetSequence(6);
      }
      break;
    }
    case 6:
      if (mElapsedTime < 2) break;
      mElapsedTime = 0;
      // The train starts again from rest. The players' states are cleared as well, or their own
      // movement would work against StateStartTrain carrying them along.
      mVelocity = 0;
      for (int i = 0; i < 2; ++i)
        if (ZoLocationVore* v = Vore(i)) v->OnChangeNullState();
      mState.ChangeState(&ZoLocation::StateStartTrain, this);
      break;
    // The doors bang three times on the figure caught: 7, 9 and 11 shut them, 8 and 10 open them
    // again, and 12 waits 2 s before the jump. This path does not pass through StateStartTrain, so
    // neither player is marked as being in the train.
    case 7:
    case 9:
    case 11:
      if (!CloseDoors()) break;
      if (mState.Sequence() == 7) mIsVore1DoorTrapped = true;
      PlayOneShot("se_doortrapped");
      SnapDoors();
      mElapsedTime = 0;
      mState.SetSequence(mState.Sequence() + 1);
      break;
    case 8:
    case 10:
      if (!OpenDoors()) break;
      mElapsedTime = 0;
      mState.SetSequence(mState.Sequence() + 1);
      break;
    case 12:
      if (mElapsedTime >= 2) Jump();
      break;
  }
  return 0;
}

int ZoLocation::StateStartTrain() {
  // Taken before the speed is raised, so the first frame moves nothing. 5 per frame reaches the
  // top speed of 500 after 100 frames.
  const float dx = mVelocity * DeltaTime();
  MoveTrain(dx);
  for (const char* name : {"traininside", "dest"}) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o) continue;
    Move(*o, {dx, 0, 0});
    if (o->LocalPosition().x > 600) eng::Destroy(o);
  }
  for (int i = 0; i < 2; ++i) {
    eng::Object* v = VoreObject(i);
    // Above y 75 a figure is aboard and travels along; one on the platform, at 45 or lower, stays
    // behind. The flag is set before the figure can be destroyed, so the verdict outlives it.
    if (!v || v->LocalPosition().y <= 75) continue;
    (i == 0 ? mVore1InTheTrain : mVore2InTheTrain) = true;
    Move(*v, {dx, 0, 0});
    if (v->LocalPosition().x > 600) eng::Destroy(v);
  }
  if (mVelocity < 500) mVelocity += 5;  // per frame
  // The end hangs on slot 10; if that part is gone the script still moves on.
  if (eng::Object* last = Part(10); !last || last->LocalPosition().x > 550) Jump();
  return 0;
}

// Turns the flags into script variables. In mode 0, also taken when there is no engine, both
// aboard gives result 1 and anything else 2. In other modes player 1 gets 2 aboard and 3
// otherwise, while "result2p" is written just when player 2 is aboard.
void ZoLocation::OnFinish() {
  ZoCommandManager* m = CommandManager();
  if (!m) return;
  ZoGameEngine* engine = GameEngine();
  const int mode = engine ? static_cast<int>(engine->GameMode) : 0;
  if (mode == 0) {
    eng::Log::Info("Crash flag:" + std::to_string(mCrashedPlayer) + " left:" +
                   Bool(mVore1IsLeftSideBeforeRiding) + " right:" + Bool(mVore2IsRightSideBeforeRiding) +
                   " in 1:" + Bool(mVore1InTheTrain) + " in 2:" + Bool(mVore2InTheTrain));
    m->SetVariable("result", mVore1InTheTrain && mVore2InTheTrain ? 1 : 2);
    return;
  }
  // Each rule in turn; a later one overwrites an earlier "result".
  if (!mVore1InTheTrain) m->SetVariable("result", 3);
  if (mIsVore1DoorTrapped) {
    m->SetVariable("result", 3);
    m->SetVariable("secret", 16);
  }
  if (mVore1InTheTrain) m->SetVariable("result", 2);
  if (mVore2InTheTrain) m->SetVariable("result2p", 2);
}

// ---------------------------------------------------------------------------------------------------------
void ZoLocationVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    return o ? o->Handle() : eng::ObjectHandle();
  };
  mAh = find("ah");
  mOh = find("oh");
  mElapsedTime = 0;
  Change(Routine::Drag);
}

// Sets mRoutine together with the state function, because OnStateFinish and IsFinished have to
// know which state is running.
void ZoLocationVore::Change(Routine r) {
  mRoutine = r;
  switch (r) {
    case Routine::None: mState.ChangeState(nullptr); break;
    case Routine::Drag: mState.ChangeState(&ZoLocationVore::StateVoreDrag, this); break;
    case Routine::CrashPassenger: mState.ChangeState(&ZoLocationVore::StateVoreCrashWithPassengers, this); break;
    case Routine::CrashOther: mState.ChangeState(&ZoLocationVore::StateVoreCrashWithWaitingMan, this); break;
    case Routine::Finish: mState.ChangeState(&ZoLocationVore::StateFinish, this); break;
  }
}

// After a bump the first seven steps are swallowed and the eighth goes through. It is called only
// when the stick leans clearly along one axis, so standing still does not use the count up.
float ZoLocationVore::GetNewDeltaValue(float step) {
  if (!mIsCrashed) return step;
  if (mCount < 7) {
    ++mCount;
    return 0;
  }
  mIsCrashed = false;
  mCount = 0;
  return step;
}

void ZoLocationVore::SetLoop(bool loop) {
  if (auto* a = GetComponent<ZoSpriteAnimation>())
    a->SetCurrentLoop(loop ? ZoSpriteAnimation::AnimLoop::Loop : ZoSpriteAnimation::AnimLoop::None);
}

int ZoLocationVore::StateVoreDrag() {
  eng::Object& o = Obj();
  ZoCommandManager* manager = CommandManager();
  if (!manager || !manager->PreviewMode()) mInput.Update();

  eng::Object* other = mOtherPlayer.Get();
  SetZ(o, -20);
  if (other) {
    const bool higher = o.LocalPosition().y > other->LocalPosition().y;
    // The figure lower on the screen goes in front. At equal height this figure takes -21 and the
    // other -20, so the two do not share a depth.
    SetZ(o, higher ? -20.0f : -21.0f);
    SetZ(*other, higher ? -21.0f : -20.0f);
  }

  ZoPadManager* pad = mPadManager.Get();
  const eng::Vec3 stick =
      pad ? pad->GetAnalogStick(mPlayer == 1 ? ZoPadManager::Player::P1 : ZoPadManager::Player::P2) : eng::Vec3{};
  // The step is 0.6 of this, so a full stick moves 3 units per frame, not scaled by time. A lean
  // of more than 0.2 counts as walking for the animation and the sound.
  const float vx = stick.x * 5;
  const float vy = stick.y * 5;
  const float speed = std::sqrt(vx * vx + vy * vy);
  if (speed > 1) {
    SetLoop(true);
    eng::Log::Info("Anime Loop");
    if (ZoAudioManager* audio = ZoAudioManager::Instance(); audio && !audio->IsOneShotSounding("se_move1"))
      audio->PlayOneShot("se_move1");
  } else {
    SetLoop(false);
    eng::Log::Info("Anime Stop");
  }

  eng::Vec3 p = o.LocalPosition();
  // Movement follows the stronger axis alone; an exact tie, a centred stick included, moves
  // nothing.
  if (std::fabs(vx) > std::fabs(vy)) {
    SetAnim(o, vx > 0 ? 5 : 4);
    mUpward = true;
    p.x = std::clamp(p.x + GetNewDeltaValue(vx * 0.6f), -300.0f, 300.0f);
    o.SetLocalPosition(p);
  } else if (std::fabs(vy) > std::fabs(vx)) {
    SetAnim(o, vy > 0 ? 1 : 3);
    mUpward = vy > 0;
    const float y = p.y + GetNewDeltaValue(vy * 0.6f);
    // Up to 45 the limit holds along the whole platform. Once it is 90, only x 25 to 108, the
    // doorway, lets a figure higher; elsewhere 45 still holds. Example: at x 60 a player can climb
    // to 90, at x 150 he stops at 45.
    if (mYLimit <= 45) {
      p.y = y > mYLimit ? mYLimit : std::clamp(y, -145.0f, mYLimit);
    } else if (p.x >= 25 && p.x <= 108) {
      p.y = y > mYLimit ? mYLimit : std::clamp(y, -145.0f, mYLimit);
      // Past 85 the figure has boarded. The position is stored first because OnStateFinish reads
      // the height from the object.
      if (p.y > 85) {
        o.SetLocalPosition(p);
        OnStateFinish();
        return 0;
      }
    } else {
      p.y = y > 45 ? 45.0f : std::clamp(y, -145.0f, 45.0f);
    }
    o.SetLocalPosition(p);
  }
  p = o.LocalPosition();
  // Sideways steps are not held by the doorway, so a figure that has slipped past its sides while
  // inside goes back to the platform edge.
  if (p.y >= 60 && (p.x < 7 || p.x > 120)) SetXY(o, p.x, 45);

  if (speed < 0.1f) StopMusic();

  if (other && Distance(o.LocalPosition(), other->LocalPosition()) < 40) {
    mElapsedTime = 0;
    Change(Routine::CrashOther);
    return 0;
  }
  // The distance includes z: passengers placed inside the train stand at z 55 or more, at least 75
  // from a player at -20, so they cannot be bumped before they come out. The lowest number within
  // 60 wins, and the other player was tested first.
  for (int i = 0; i <= 15; ++i) {
    eng::Object* man = ZoUtil::FindSibling(GetObject(), "man" + std::to_string(i));
    if (!man || Distance(o.LocalPosition(), man->LocalPosition()) >= 60) continue;
    mPassengerIndex = i;
    mPassenger = man->Handle();
    mElapsedTime = 0;
    Change(Routine::CrashPassenger);
    return 0;
  }
  if (mInput.InputState() == ZoInputDrag::State::TouchUp && speed == 0) SetAnim(o, mUpward ? 0 : 2);
  return 0;
}

void ZoLocationVore::StartBump() {
  eng::Object* game = ZoUtil::FindSibling(GetObject(), "game");
  // OR keeps the bit of the other player: 1 and 2 together give 3. Without a sibling "game" the
  // bump still plays but is not recorded.
  if (ZoLocation* location = game ? game->GetComponent<ZoLocation>() : nullptr)
    location->SetCrashedPlayer(location->CrashedPlayer() | mPlayer);
  PlayOneShot("se_doortrapped");
  SetAnim(Obj(), 6);
}

void ZoLocationVore::ShowBubble() {
  eng::Object* bubble = (eng::Random::Range(0, 2) == 1 ? mOh : mAh).Get();
  if (!bubble) return;
  const eng::Vec3 p = Obj().LocalPosition();
  const float z = bubble->LocalPosition().z;
  bubble->SetLocalPosition(
      {p.x + eng::Random::Range(-30.0f, 30.0f), p.y + eng::Random::Range(-50.0f, 50.0f), z});
  ZoUtil::SetVisibleWithChildren(bubble, true);
}

void ZoLocationVore::HideBubbles() {
  for (auto* h : {&mAh, &mOh})
    if (eng::Object* b = h->Get()) ZoUtil::SetVisibleWithChildren(b, false);
}

int ZoLocationVore::StateVoreCrashWithPassengers() {
  eng::Object& o = Obj();
  eng::Object* man = mPassenger.Get();
  if (mState.Sequence() == 0) {
    StartBump();
    eng::Vec3 p = o.LocalPosition();
    const float dx = man ? man->LocalPosition().x - p.x : 0;
    // Pushed away by half the sideways gap: with the passenger at x 100 and the player at 80, he
    // lands at 70. The cap of 45 on y also throws a player in the doorway back onto the platform.
    p.x = std::clamp(p.x - 0.5f * dx, -210.0f, 210.0f);
    p.y = std::clamp(p.y - 10, -145.0f, 45.0f);
    p.z = mIsDoorOpened && man ? man->LocalPosition().z - 1 : 0;
    o.SetLocalPosition(p);
    ShowBubble();
    // Stays set after this state ends, so that the first steps back in StateVoreDrag are
    // swallowed.
    mIsCrashed = true;
    mElapsedTime = 0;
    mState.SetSequence(1);
    return 0;
  }
  // A passenger who has come lower than the player is drawn in front of him; the handle may be
  // empty by now if the passenger has left.
  if (man && man->LocalPosition().y < o.LocalPosition().y) SetZ(o, man->LocalPosition().z + 1);
  mElapsedTime += DeltaTime();
  if (mElapsedTime > 0.6f) {
    SetAnim(o, 2);
    HideBubbles();
    mElapsedTime = 0;
    Change(Routine::Drag);
  }
  return 0;
}

int ZoLocationVore::StateVoreCrashWithWaitingMan() {
  eng::Object& o = Obj();
  if (mState.Sequence() == 0) {
    StartBump();
    eng::Object* other = mOtherPlayer.Get();
    const float dx = other ? other->LocalPosition().x - o.LocalPosition().x : 0;
    // Moves off by the whole sideways gap, which doubles it: 30 against 50 becomes 10 against 50.
    // Straight above or below there is no gap, and just the 20 downwards remain.
    Move(o, {-dx, -20, 0});
    ShowBubble();
    mIsCrashed = true;
    mElapsedTime = 0;
    mState.SetSequence(1);
    return 0;
  }
  mElapsedTime += DeltaTime();
  if (mElapsedTime > 0.6f) {
    SetAnim(o, 2);
    HideBubbles();
    mElapsedTime = 0;
    Change(Routine::Drag);
  }
  return 0;
}

int ZoLocationVore::OnStateFinish() {
  eng::Object& o = Obj();
  StopMusic();
  HideBubbles();
  const float y = o.LocalPosition().y;
  if (y > 75) SetZ(o, 55);
  // A figure already settled keeps its pose and state and reports 0, so being caught is reported
  // once.
  if (mRoutine == Routine::Finish) return 0;
  int result = 0;
  // Between 60 and 72 the figure stands between the leaves. Lower it is on the platform, higher it
  // is inside.
  if (y >= 60 && y <= 72) {
    SetZ(o, 51);
    result = 1;
  } else {
    if (y > 80) SetZ(o, 60);
    SetAnim(o, mUpward ? 0 : 2);
  }
  Change(Routine::Finish);
  // StateFinish reads this number, 1 for caught, so it is set after Change has put that state in
  // place.
  mState.SetSequence(result);
  return result;
}

int ZoLocationVore::StateFinish() {
  eng::Object& o = Obj();
  if (mState.Sequence() == 1) {
    SetAnim(o, 6);
    // A caught figure is drawn towards the middle of the shut leaves, which stand at x 32 and 100.
    const float x = o.LocalPosition().x;
    if (x < 64) Move(o, {200 * DeltaTime(), 0, 0});
    else if (x > 66) Move(o, {-200 * DeltaTime(), 0, 0});
    return 0;
  }
  eng::Object* other = mOtherPlayer.Get();
  // Settled is not final: the other player coming within 40 starts a bump, which leads back to
  // dragging.
  if (other && Distance(o.LocalPosition(), other->LocalPosition()) < 40) {
    mElapsedTime = 0;
    Change(Routine::CrashOther);
  }
  return 0;
}

ZO_REGISTER(ZoLocation) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mElapsedTime", &ZoLocation::mElapsedTime);
  Field("mVelocity", &ZoLocation::mVelocity);
  Field("mCount", &ZoLocation::mCount);
  Field("mCrashedPlayer", &ZoLocation::mCrashedPlayer);
  Field("mCheck", &ZoLocation::mCheck);
  Field("mIsVore1DoorTrapped", &ZoLocation::mIsVore1DoorTrapped);
  Field("mVore1InTheTrain", &ZoLocation::mVore1InTheTrain);
  Field("mVore2InTheTrain", &ZoLocation::mVore2InTheTrain);
  Field("mVore1IsLeftSideBeforeRiding", &ZoLocation::mVore1IsLeftSideBeforeRiding);
  Field("mVore2IsRightSideBeforeRiding", &ZoLocation::mVore2IsRightSideBeforeRiding);
  Method("OnFinish", &ZoLocation::OnFinish);
}

ZO_REGISTER(ZoLocationVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("mYLimit", &ZoLocationVore::mYLimit);
  Field("mPlayer", &ZoLocationVore::mPlayer);
  Field("mIsDoorOpened", &ZoLocationVore::mIsDoorOpened);
}

ZO_REGISTER(ZoLocationInsideMan) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnStartMove", &ZoLocationInsideMan::OnStartMove);
}

ZO_REGISTER(ZoLocationWaitingMan) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnChangeStatePrepareRiding", &ZoLocationWaitingMan::OnChangeStatePrepareRiding);
  Method("OnChangeStateRiding", &ZoLocationWaitingMan::OnChangeStateRiding);
}
