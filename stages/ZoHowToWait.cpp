// Waiting one's turn: the player "vore" is dragged along the walkway while two men, "leftman" and
// "rightman", walk in behind it and, when the script says the player stepped aside ("omaestate"), walk into
// line beside it. Bumps make a figure shout; the script decides what they end. Each figure runs its own
// state routine; the player's result hooks read the men's states and the runner's GameMode.
#include <algorithm>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "library/Utility/Register.h"
#include "presentation/ZoAnimWhenMove.h"
#include "presentation/ZoAnimWhenMove2.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoDragControl.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/ZoGameEngine.h"

namespace {
// The *_FRAME values are script positions handed to Jump.
constexpr int START_FRAME = 2000;
constexpr int VORE_BUMP_OVER_FRAME = 5000;
constexpr int MAN_TOUCHED_FRAME = 6000;
constexpr int FALL_FRAME = 8000;
constexpr float SHOUT_SECONDS = 0.5f;
constexpr float FALL_Y = -110;
constexpr float GRAVITY_START = -100;
constexpr float GRAVITY_STEP = 20;  // per frame
constexpr const char* BUMP_SOUND = "se_doortrapped";
constexpr const char* OH_RES = "howtowait/howtowait_05_04";
constexpr const char* AH_RES = "howtowait/howtowait_05_05";

// Two figures touch when their local positions differ by less than 50 across and 15 up or down.
bool Touching(const eng::Object& a, const eng::Object& b) {
  const eng::Vec3 d = a.LocalPosition() - b.LocalPosition();
  // The bounds are exclusive: figures exactly 50 apart across don't touch. The knock-back in
  // StateManWait relies on this.
  return -15 < d.y && d.y < 15 && -50 < d.x && d.x < 50;
}

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name);
}

void SetVisible(const eng::ObjectHandle& h, bool visible) {
  if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
}

// Sets the pose and shows it at once.
void SetAnimation(eng::Object* o, int index) {
  ZoSpriteAnimation* anim = o ? o->GetComponent<ZoSpriteAnimation>() : nullptr;
  if (!anim) return;
  anim->AnimationIndex = index;
  anim->OnFrame();
}

// Flips the figure left to right. A second call undoes the first, so the bump states call it in
// pairs.
void Mirror(eng::Object* o) {
  if (!o) return;
  eng::Vec3 s = o->LocalScale();
  s.x = -s.x;
  o->SetLocalScale(s);
}

// Shows one of the two bubbles, chosen at random, beside the figure.
void ShowBubble(const eng::Object& figure, int dir, const eng::ObjectHandle& oh, const eng::ObjectHandle& ah) {
  // Range(0, 2) yields 0 or 1. The choice isn't kept, which is why the bump states hide both
  // bubbles afterwards.
  eng::Object* bubble = (eng::Random::Range(0, 2) == 1 ? ah : oh).Get();
  if (!bubble) return;
  const eng::Vec3 p = figure.LocalPosition();
  // `dir` is -1 or 1 and puts the bubble 50 units to that side; a player bump with no direction
  // yet passes 0, which puts it straight above.
  bubble->SetLocalPosition({p.x + static_cast<float>(dir) * 50, p.y + 100, 0});
  ZoUtil::SetVisibleWithChildren(bubble, true);
}
}  // namespace

// The parts the three figures share: the runner's variables, the mode, the bubbles and missing-object logs.
class ZoHowToWaitFigure : public ZoScriptObject {
 public:
  // Values of the script variable "omaestate"; the men compare against them to decide when to join
  // the line.
  enum VoreState { Waiting = 0, OneStepLeft = 1, OneStepRight = 2, Free = 3 };
  // How far a man has come. The player's result hooks read this through ManOf.
  enum ManState { Enter = 0, WaitingBehind = 1, LineUp = 2 };
  // The side of a figure on which the other one stands. The values double as signs in the position
  // arithmetic.
  enum CollisionDir { Left = -1, Right = 1 };

 protected:
  void UpdateCore() override { mState.Execute(); }

  // Without a command manager each variable reads as 0, the same as one that holds 0.
  float GetVar(const char* name) const {
    ZoCommandManager* m = CommandManager();
    return m ? m->GetVariable(name) : 0;
  }
  void SetVar(const char* name, float v) {
    if (ZoCommandManager* m = CommandManager()) m->SetVariable(name, v);
  }
  void Jump(int label) {
    if (ZoCommandManager* m = CommandManager()) m->MoveFrame(label, 0);
  }
  // A missing engine counts as the first mode.
  int Mode() const {
    ZoGameEngine* engine = GameEngine();
    return engine ? static_cast<int>(engine->GameMode) : 0;
  }
  // 0 in the first mode, 3 in any other.
  void SetBumpResult() { SetVar("result", Mode() == 0 ? 0 : 3); }

  // A sibling by name; a missing one is logged once.
  eng::ObjectHandle Sibling(const std::string& name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o) eng::Log::Error("howtowait: no sibling '" + name + "' beside '" + Obj().Name() + "'; it is skipped");
    return o ? o->Handle() : eng::ObjectHandle();
  }
  // A bubble of the stage's own, hidden until a bump shows it; a missing picture is logged and skipped.
  eng::ObjectHandle MakeBubble(const char* id, const char* res) {
    ZoCommandManager* manager = CommandManager();
    const std::string name = res;
    eng::Object* obj = manager ? manager->CreateZoObject(id, &name) : nullptr;
    if (!obj) {
      eng::Log::Error(std::string("howtowait: no picture '") + res + "' for '" + id + "'; it is left out");
      return {};
    }
    // Adopted before it is hidden, so the bubble hangs under this script's object; callers keep
    // just the handle and test it on each use.
    AdoptChild(obj);
    ZoUtil::SetVisibleWithChildren(obj, false);
    return obj->Handle();
  }

  ZoStateManager mState;
};

// One of the two men; the right man is the left man's mirror twin.
class ZoHowToWaitLeftMan : public ZoHowToWaitFigure {
 public:
  ManState manState = Enter;
  float mElapsedTime = 0;
  CollisionDir mCollisionDir = Left;

  // Leaves the man without a state, so he no longer reacts to bumps.
  void OnFinish() { mState.ChangeState(nullptr); }

 protected:
  // What differs between the two men. The state routines read it through Config(), so a twin needs
  // no code beyond its own table.
  struct Side {
    const char* self;
    eng::Vec3 entryEnd;
    float entrySeconds;
    int stateA, stateB;  // the "omaestate" values that let him into line
    eng::Vec3 lineEnd;
    const char* oh;
    const char* ah;
  };
  virtual const Side& Config() const {
    // He walks in for about 6.2 seconds and waits at y 125. "omaestate" 2 (the player stepped
    // right) or 3 lets him down to y 50.
    static const Side side{"leftman", {-55, 125, 0}, 370.0f / 60, OneStepRight, Free, {-55, 50, 0}, "ohr", "ahr"};
    return side;
  }

  void OnFirstUpdate() override;

 private:
  int StateManEnter();
  int StateManLineUp();
  int StateManWait();
  int StateManCollied();
  // Jumps to 6000 while the player stands in his bump box and no player bump is being acted on.
  void TouchTest();
  void Tween(eng::Vec3 to, float seconds);
  bool Tweening() const;

  // mVore is filled by TouchTest, not at the first update; StateManWait uses it without looking it
  // up.
  eng::ObjectHandle mSubMan, mVore, mOh, mAh;
  bool mVoreLooked = false;
};

void ZoHowToWaitLeftMan::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  // The figure to move is found by name among the siblings and may be this script's own object.
  // The player's ManOf looks for this component on the object of that name.
  mSubMan = Sibling(Config().self);
  eng::Object* man = mSubMan.Get();
  if (!man) return;  // logged; the man idles
  man->AddComponent<ZoAnimWhenMove>();
  mState.ChangeState(&ZoHowToWaitLeftMan::StateManEnter, this);
}

void ZoHowToWaitLeftMan::TouchTest() {
  // Looked up once, at the first test, so a missing player is logged a single time and not on
  // every run.
  if (!mVore.Get() && !mVoreLooked) {
    mVore = Sibling("vore");
    mVoreLooked = true;
  }
  eng::Object* man = mSubMan.Get();
  eng::Object* vore = mVore.Get();
  // A non-zero "omaecollied" means a player bump is in hand, and the jump would pull the script
  // away from it. The man's own state doesn't change here.
  if (man && vore && Touching(*man, *vore) && GetVar("omaecollied") == 0) Jump(MAN_TOUCHED_FRAME);
}

void ZoHowToWaitLeftMan::Tween(eng::Vec3 to, float seconds) {
  eng::Object* man = mSubMan.Get();
  if (!man) return;
  auto* tween = man->AddComponent<ZoTweener>();
  tween->Duration = seconds;
  tween->IgnoreZ = true;
  // Tweening() takes the component's presence as "still walking", so the tweener has to remove
  // itself at the end or the man would never leave his walking state.
  tween->AutoDestroy = true;
  tween->UseScriptTime = true;
  tween->TweenPosition(man->LocalPosition(), to);
}

bool ZoHowToWaitLeftMan::Tweening() const {
  eng::Object* man = mSubMan.Get();
  // A vanished man counts as having arrived.
  return man && man->GetComponent<ZoTweener>() != nullptr;
}

int ZoHowToWaitLeftMan::StateManEnter() {
  manState = Enter;
  TouchTest();
  // The states share a pattern: sequence 0 does the one-time start and later runs wait for the
  // end. Each relies on Sequence() being 0 when it is entered.
  if (mState.Sequence() == 0) {
    Tween(Config().entryEnd, Config().entrySeconds);
    SetAnimation(mSubMan.Get(), 2);
    mState.SetSequence(1);
  } else if (!Tweening()) {
    SetAnimation(mSubMan.Get(), 0);
    mState.ChangeState(&ZoHowToWaitLeftMan::StateManLineUp, this);
  }
  return 0;
}

int ZoHowToWaitLeftMan::StateManLineUp() {
  TouchTest();
  if (mState.Sequence() == 0) {
    const int s = static_cast<int>(GetVar("omaestate"));
    // For the left man 2 and 3 match and 1 doesn't; for the right man 1 and 3 match. With 3 both
    // come into line.
    if (s == Config().stateA || s == Config().stateB) {
      Tween(Config().lineEnd, 40.0f / 60);
      SetAnimation(mSubMan.Get(), 1);
      mState.SetSequence(1);
    } else {
      // Set just while he is held back. It keeps this value during the walk into line and turns to
      // LineUp in StateManWait, so for those 0.67 seconds he still counts as waiting behind.
      manState = WaitingBehind;
    }
  } else if (!Tweening()) {
    SetAnimation(mSubMan.Get(), 0);
    // The bubbles are created on arrival. This state is entered once, while the wait and bump
    // states alternate after it, so no second pair is made.
    mOh = MakeBubble(Config().oh, OH_RES);
    mAh = MakeBubble(Config().ah, AH_RES);
    mState.ChangeState(&ZoHowToWaitLeftMan::StateManWait, this);
  }
  return 0;
}

// In line the man handles bumps himself: he is knocked aside and shouts, without the jump to 6000
// that TouchTest makes.
int ZoHowToWaitLeftMan::StateManWait() {
  manState = LineUp;
  eng::Object* man = mSubMan.Get();
  if (mState.Sequence() == 0) {
    // Runs on each entry, but after the first one there is no walk component left to remove. It is
    // gone before a bump can shift him.
    if (man)
      if (auto* walk = man->GetComponent<ZoAnimWhenMove>()) eng::Destroy(walk);
    mState.SetSequence(1);
    return 0;
  }
  eng::Object* vore = mVore.Get();
  if (!man || !vore || !Touching(*man, *vore)) return 0;
  // Standing to the player's right, he is hit on his left. At equal x the comparison fails and the
  // result is Right.
  mCollisionDir = man->LocalPosition().x > vore->LocalPosition().x ? Left : Right;
  eng::Vec3 p = man->LocalPosition();
  const float dy = p.y - vore->LocalPosition().y;
  // Moves him away from the player by 50, so the gap across is at least 50 and the same bump can't
  // fire again. Man (-55, 50) and player (-70, 45) give Left: x becomes -5, and with dy 5 y
  // becomes 65.
  p.x -= 50 * static_cast<float>(mCollisionDir);
  p.y = std::clamp(p.y + 3 * dy, -50.0f, 240.0f);
  man->SetLocalPosition(p);
  mState.ChangeState(&ZoHowToWaitLeftMan::StateManCollied, this);
  return 0;
}

int ZoHowToWaitLeftMan::StateManCollied() {
  eng::Object* man = mSubMan.Get();
  // The first run applies the whole bump at once; the following runs just time the shout.
  if (mState.Sequence() == 0) {
    SetBumpResult();
    PlayOneShot(BUMP_SOUND);
    SetAnimation(man, 3);
    if (mCollisionDir == Right) Mirror(man);
    // The bubble goes on the side facing the player, since the knock-back moved the man the other
    // way.
    if (man) ShowBubble(*man, mCollisionDir, mOh, mAh);
    mElapsedTime = 0;
    mState.SetSequence(1);
    return 0;
  }
  mElapsedTime += DeltaTime();
  if (mElapsedTime < SHOUT_SECONDS) return 0;
  SetVisible(mOh, false);
  SetVisible(mAh, false);
  // Undoes the flip made at the start. mCollisionDir is written in StateManWait alone, so it can't
  // change between the two.
  if (mCollisionDir == Right) Mirror(man);
  SetAnimation(man, 0);
  mState.ChangeState(&ZoHowToWaitLeftMan::StateManWait, this);
  return 0;
}

class ZoHowToWaitRightMan final : public ZoHowToWaitLeftMan {
 protected:
  // Swaps the table and inherits the rest: x is mirrored to 55, the walk in takes about 5.8
  // seconds, and "omaestate" 1 or 3 lets him into line.
  const Side& Config() const override {
    static const Side side{"rightman", {55, 125, 0}, 350.0f / 60, OneStepLeft, Free, {55, 50, 0}, "ohl", "ahl"};
    return side;
  }
};

// The player's figure.
class ZoHowToWaitVore final : public ZoHowToWaitFigure {
 public:
  // Copy of "omaecollied", read afresh on each run of StateVoreFree.
  int mVoreCollied = 0;
  float mElapsedTime = 0;
  // Vertical speed of the fall, in units per second, negative for downwards.
  float mGravity = GRAVITY_START;
  // Stays 0 until a bump finds a touching man, and keeps its last value when one doesn't.
  int mCollisionDir = 0;

  void OnSetResultAboutLineUp();
  void OnSetResultAboutEscapeLine() { SetVar("result", Mode() == 0 ? 1 : 2); }
  void OnSetResultAboutDoNothing() {
    // Acts just while the player hasn't stepped aside; otherwise "result" keeps what it had.
    if (GetVar("omaestate") == 0) SetVar("result", Mode() == 0 ? 0 : 2);
  }
  int LeftManState() const { return ManOf(mLeftMan); }
  int RightManState() const { return ManOf(mRightMan); }

 protected:
  void OnFirstUpdate() override;

 private:
  static int ManOf(const eng::ObjectHandle& h);
  int StateVoreWait();
  int StateVoreFree();
  int StateVoreCollied();
  int StateVoreDrop();
  void ApplyDepthOrder();
  void RemoveDrag();
  eng::Vec3 RearrangeZOrder(eng::Vec3 v, int order) const { return {v.x, v.y, static_cast<float>(order)}; }

  eng::ObjectHandle mVore, mLeftMan, mRightMan, mReverseVore, mOh, mAh;
};

void ZoHowToWaitVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mVore = Sibling("vore");
  mLeftMan = Sibling("leftman");
  mRightMan = Sibling("rightman");
  mReverseVore = Sibling("reverseomae");
  mOh = MakeBubble("oh", OH_RES);
  mAh = MakeBubble("ah", AH_RES);
  ZoCommandManager* manager = CommandManager();
  // The bubbles exist by now, but in preview no state starts, so there is no drag and no jump to
  // 2000.
  if (manager && manager->PreviewMode()) return;
  if (!mVore.Get()) return;  // logged; the player idles
  mState.ChangeState(&ZoHowToWaitVore::StateVoreWait, this);
}

int ZoHowToWaitVore::ManOf(const eng::ObjectHandle& h) {
  eng::Object* o = h.Get();
  const ZoHowToWaitLeftMan* man = o ? o->GetComponent<ZoHowToWaitLeftMan>() : nullptr;
  // A missing figure, or one without the component, reads as Enter and so as not waiting behind.
  return man ? man->manState : Enter;
}

void ZoHowToWaitVore::OnSetResultAboutLineUp() {
  // One man waiting is enough. In the first mode that gives 2 and otherwise 3; in other modes 1
  // and 0.
  const bool behind = LeftManState() == WaitingBehind || RightManState() == WaitingBehind;
  if (Mode() == 0) SetVar("result", behind ? 2 : 3);
  else SetVar("result", behind ? 1 : 0);
}

void ZoHowToWaitVore::RemoveDrag() {
  if (eng::Object* vore = mVore.Get())
    if (auto* drag = vore->GetComponent<ZoDragControl>()) eng::Destroy(drag);
}

int ZoHowToWaitVore::StateVoreWait() {
  eng::Object* vore = mVore.Get();
  if (!vore) return 0;
  // Three steps: give the player the drag and start the script at 2000, wait until "omaestate"
  // rises above 0, then set the result and go free.
  switch (mState.Sequence()) {
    case 0: {
      auto* drag = vore->AddComponent<ZoDragControl>();
      drag->UseRange = true;
      drag->Range = eng::Rect(-60, 50, 120, 0);
      Jump(START_FRAME);
      mState.SetSequence(1);
      break;
    }
    case 1:
      if (GetVar("omaestate") > 0) mState.SetSequence(2);
      break;
    default: {
      auto* walk = vore->AddComponent<ZoAnimWhenMove2>();
      walk->IntervalDistance = 20;
      walk->AnimationIndexWhenMovedLeft = 2;
      walk->AnimationIndexWhenMovedRight = 3;
      // Judged here, as the player steps out, from what the men are doing at that moment; the
      // script can call the same hook itself.
      OnSetResultAboutLineUp();
      mState.ChangeState(&ZoHowToWaitVore::StateVoreFree, this);
    }
  }
  return 0;
}

void ZoHowToWaitVore::ApplyDepthOrder() {
  eng::Object* vore = mVore.Get();
  eng::Object* left = mLeftMan.Get();
  eng::Object* right = mRightMan.Get();
  // The order needs all three heights; with a figure missing, each z stays as it was.
  if (!vore || !left || !right) return;
  // Heights relative to the player: a for the right man, b for the left.
  const float a = right->LocalPosition().y - vore->LocalPosition().y;
  const float b = left->LocalPosition().y - vore->LocalPosition().y;
  int pz, rz, lz;
  // The figures get z 4, 5 and 6 by rising y. With the player at 50, the right man at 125 and the
  // left at 50, a is 75 and b is 0: the second case gives the player 4, the left man 5 and the
  // right man 6. The order of the cases settles ties.
  if (a >= 0 && a <= b) pz = 4, rz = 5, lz = 6;
  else if (b >= 0 && a >= b) pz = 4, rz = 6, lz = 5;
  else if (b > 0 && a <= 0) pz = 5, rz = 4, lz = 6;
  else if (b <= 0 && a <= b) pz = 6, rz = 4, lz = 5;
  else if (a > 0 && b < 0) pz = 5, rz = 6, lz = 4;
  else pz = 6, rz = 5, lz = 4;
  vore->SetLocalPosition(RearrangeZOrder(vore->LocalPosition(), pz));
  right->SetLocalPosition(RearrangeZOrder(right->LocalPosition(), rz));
  left->SetLocalPosition(RearrangeZOrder(left->LocalPosition(), lz));
}

int ZoHowToWaitVore::StateVoreFree() {
  eng::Object* vore = mVore.Get();
  if (!vore) return 0;
  mVoreCollied = static_cast<int>(GetVar("omaecollied"));
  ApplyDepthOrder();
  // The drag goes first, so the player can't pull the figure about during the shout.
  // StateVoreCollied doesn't put it back.
  if (mVoreCollied == 1) {
    RemoveDrag();
    mState.ChangeState(&ZoHowToWaitVore::StateVoreCollied, this);
  }
  // Tested after the bump, so when both hold in one run the change to the fall is requested last.
  if (vore->LocalPosition().y == FALL_Y) {
    RemoveDrag();
    if (auto* walk = vore->GetComponent<ZoAnimWhenMove2>()) eng::Destroy(walk);
    SetBumpResult();
    Jump(FALL_FRAME);
    mState.ChangeState(&ZoHowToWaitVore::StateVoreDrop, this);
  }
  return 0;
}

int ZoHowToWaitVore::StateVoreCollied() {
  eng::Object* vore = mVore.Get();
  if (!vore) return 0;
  if (mState.Sequence() == 0) {
    SetBumpResult();
    PlayOneShot(BUMP_SOUND);
    eng::Object* man = nullptr;
    // The left man is tried first, so he decides the direction when both touch the player.
    if (eng::Object* l = mLeftMan.Get(); l && Touching(*vore, *l)) man = l;
    else if (eng::Object* r = mRightMan.Get(); r && Touching(*vore, *r)) man = r;
    if (man) mCollisionDir = vore->LocalPosition().x > man->LocalPosition().x ? Left : Right;
    SetAnimation(vore, 4);
    if (mCollisionDir == Right) {
      Mirror(vore);
      // The mirrored pose gets an extra picture beside it, set off by (-10, 22) at the player's
      // own depth; it is hidden again when the shout ends.
      if (eng::Object* rev = mReverseVore.Get()) {
        const eng::Vec3 p = vore->LocalPosition();
        rev->SetLocalPosition({p.x - 10, p.y + 22, p.z});
        ZoUtil::SetVisibleWithChildren(rev, true);
      }
    }
    ShowBubble(*vore, mCollisionDir, mOh, mAh);
    mElapsedTime = 0;
    mState.SetSequence(1);
    return 0;
  }
  mElapsedTime += DeltaTime();
  if (mElapsedTime < SHOUT_SECONDS) return 0;
  SetVisible(mOh, false);
  SetVisible(mAh, false);
  if (mCollisionDir == Right) {
    Mirror(vore);
    SetVisible(mReverseVore, false);
  }
  SetAnimation(vore, 0);
  Jump(VORE_BUMP_OVER_FRAME);
  // Clears just the copy. StateVoreFree reads "omaecollied" again, so a value still at 1 there
  // starts another bump.
  mVoreCollied = 0;
  mState.ChangeState(&ZoHowToWaitVore::StateVoreFree, this);
  return 0;
}

int ZoHowToWaitVore::StateVoreDrop() {
  if (eng::Object* vore = mVore.Get()) {
    eng::Vec3 p = vore->LocalPosition();
    // Moves first and speeds up afterwards: the first run uses -100, the second -120, the third
    // -140. No exit is coded, so the figure keeps falling for as long as the state runs.
    p.y += mGravity * DeltaTime();
    vore->SetLocalPosition(p);
  }
  mGravity -= GRAVITY_STEP;
  return 0;
}

ZO_REGISTER(ZoHowToWaitFigure) { Base<ZoScriptObject>("ZoScriptObject"); }

ZO_REGISTER(ZoHowToWaitLeftMan) {
  Base<ZoHowToWaitFigure>("ZoHowToWaitFigure");
  Field("mElapsedTime", &ZoHowToWaitLeftMan::mElapsedTime);
  Method("OnFinish", &ZoHowToWaitLeftMan::OnFinish);
}

ZO_REGISTER(ZoHowToWaitRightMan) { Base<ZoHowToWaitLeftMan>("ZoHowToWaitLeftMan"); }

ZO_REGISTER(ZoHowToWaitVore) {
  Base<ZoHowToWaitFigure>("ZoHowToWaitFigure");
  Field("mVoreCollied", &ZoHowToWaitVore::mVoreCollied);
  Field("mElapsedTime", &ZoHowToWaitVore::mElapsedTime);
  Field("mGravity", &ZoHowToWaitVore::mGravity);
  Method("OnSetResultAboutLineUp", &ZoHowToWaitVore::OnSetResultAboutLineUp);
  Method("OnSetResultAboutEscapeLine", &ZoHowToWaitVore::OnSetResultAboutEscapeLine);
  Method("OnSetResultAboutDoNothing", &ZoHowToWaitVore::OnSetResultAboutDoNothing);
}
