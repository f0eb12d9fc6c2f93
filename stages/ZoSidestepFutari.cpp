// Side-step for two: each player stands on a ledge of three places and steps left and right. Out, back,
// out the other way and back counts one success; a step past the outer place falls. The script may make a
// figure jump, sit down or stand up, and asks for the evaluation: both at 4 or more gives result 1.
// The figure is drawn by swapping pose objects, siblings of the player's object named pose + suffix.
// Player 1 steps with the on-screen A and D flags; player 2 with their own Left and Right arrows once they
// have pressed a key of theirs. Until then the controller tests the shared flags again, which player 1 has
// just taken, so player 2 cannot step.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/DebugUtil.h"
#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteTextCustom.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/runner/ZoGameEngine.h"

namespace {
// The stage's objects sit in one template under the script's root: the game engine is further up.
ZoCommandManager* ManagerAbove(const eng::Object& obj) {
  // Searched for on each call and not cached. With no engine above the object the result is null,
  // so callers test it before use.
  ZoGameEngine* engine = obj.GetComponentInParent<ZoGameEngine>();
  return engine ? engine->CommandManager() : nullptr;
}

constexpr int FALL_FRAME = 6000;
constexpr int EVALUATION_FRAME = 9000;
constexpr int CLEAR_COUNT = 4;
constexpr float EVALUATION_WAIT = 1.5f;
// Must equal the last offset in StepOrDrop (55). The ledge test there compares positions for
// equality, so changing one without the other would stop the fall from triggering.
constexpr float STEP_WIDTH = 55;
constexpr float DOLVANI_EDGE = 220;
// Holds the poses the routines use except the standing sidestep_01. UpdateCore hides them at the
// start, so a pose added to a routine belongs here too.
const char* const POSES[] = {"sidestep_02_02", "sidestep_02_01", "sidestep_02_11", "sidestep_02_10", "sidestep_02_06",
                             "sidestep_02_05", "sidestep_02_04", "sidestep_02_03", "sidestep_03_01", "sidestep_03_02",
                             "sidestep_03_03", "sidestep_03_04", "sidestep_03_05", "sidestep_04_01", "sidestep_04_02",
                             "sidestep_05_05", "sidestep_05_04", "sidestep_05_03", "sidestep_05_02", "sidestep_05_01"};
}  // namespace

// One player's figure. An OnStart call queues timed pose steps through Run, and UpdateCore plays
// them through StateSteps. Only one routine runs at a time, and the figure's position is that of
// the pose object now shown.
class ZoSidestepVore : public ZoScriptObject {
 public:
  int Player = 1;
  bool IsDrop = false;
  // When set, StepOrDrop only logs at the screen edge and the figure does not fall.
  bool isDolvaniMode = false;
  // Net steps from the centre, left negative. It changes at the press, before the figure moves,
  // and picks the step sound.
  int VorePosition = 0;

  void OnStartMoveLeft() { StartMove(-1); }
  void OnStartMoveRight() { StartMove(1); }
  void OnStartJump();
  void OnStartSitDown();
  void OnStartStandUp();
  int GetSuccessCount() const { return mSuccessCount; }
  bool Busy() const { return mState.HasState(); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // One pose step: waits `wait` seconds of script time after the previous step (the first runs at once;
  // a wait of 0 later on means the next frame), then acts.
  struct Step {
    float wait;
    std::function<void()> act;
  };

  void StartMove(int direction);
  void PushDirection(int direction);
  void Run(std::vector<Step> steps);
  int StateSteps();
  void StepOrDrop(int direction);
  void Drop(int direction);
  // Shows pose + suffix at `pos` in place of the pose shown until now; a missing pose is skipped.
  void Show(const std::string& pose, eng::Vec3 pos, bool turned = false);
  eng::Object* Pose(const std::string& pose);
  eng::Vec3 ShownPosition() const;
  // Offsets count from where the figure stood when the routine began, not from the pose now shown,
  // so 10, 35, 45, 55 are distances along one step and do not add up.
  eng::Vec3 At(float dx, float dy = 0) const {
    return {mCurrentPosition.x + dx, dy == 0 ? 0 : mCurrentPosition.y + dy, 0};
  }

  std::string suffix;
  // While true, steps count towards a success. Leaving the range, jumping or sitting down clears
  // it, and nothing sets it again; the figure can still move, but its count stands still.
  bool mAlive = true;
  bool mDropping = false;
  int mHideUpdates = 0;
  int mDirectionSum = 0;
  // Steps taken in the present round, 0 to 3. See PushDirection.
  int mDirectionState = 0;
  int mOldDirection = 0;
  int mSuccessCount = 0;
  float mElapsedTime = 0;
  // The pose object now visible. Show and the last step of a jump replace it.
  eng::ObjectHandle mVore;
  eng::Vec3 mCurrentPosition;
  eng::Vec3 mDefaultPosition;
  eng::Ref<ZoJumpTweener> mJump;
  ZoStateManager mState;
  std::vector<Step> mSteps;
  size_t mStep = 0;
  // Lets StateSteps tell whether the step it just ran has started another routine.
  int mRun = 0;  // routines started so far
  std::set<std::string> mMissing;  // poses already reported missing
};

void ZoSidestepVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  suffix = Player == 1 ? "" : "_2";
  // The standing pose's starting place becomes the centre from which the ledge test measures.
  mVore = eng::ObjectHandle(Pose("sidestep_01"));
  if (eng::Object* v = mVore.Get()) mDefaultPosition = v->LocalPosition();
  mState.ChangeState(nullptr);
}

void ZoSidestepVore::UpdateCore() {
  if (mHideUpdates < 2) {
    // Only the standing pose shows; the sprites show themselves at their own first frame, so this runs on
    // the first two updates. A missing pose is reported here, once.
    ++mHideUpdates;
    for (const char* pose : POSES) ZoUtil::SetVisibleWithChildren(Pose(pose), false);
  }
  // IsDrop is a public, registered field; repeating the write on each update keeps it true after a
  // fall even if something else clears it.
  if (mDropping) IsDrop = true;
  mState.Execute();
}

eng::Object* ZoSidestepVore::Pose(const std::string& pose) {
  const std::string name = pose + suffix;
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  // insert reports true only for a name not yet in the set, so each pose is logged once however
  // often it is asked for.
  if (!o && mMissing.insert(name).second)
    eng::Log::Error("sidestep: no pose '" + name + "' beside '" + Obj().Name() + "'; it is skipped");
  return o;
}

eng::Vec3 ZoSidestepVore::ShownPosition() const {
  const eng::Object* v = mVore.Get();
  return v ? v->LocalPosition() : mDefaultPosition;
}

void ZoSidestepVore::Show(const std::string& pose, eng::Vec3 pos, bool turned) {
  eng::Object* next = Pose(pose);
  // Checked before anything is hidden, so a missing pose leaves the previous one on screen.
  if (!next) return;
  // Hiding comes before showing: if the same pose is asked for again, it still ends up visible.
  if (eng::Object* shown = mVore.Get()) ZoUtil::SetVisibleWithChildren(shown, false);
  mVore = eng::ObjectHandle(next);
  next->SetLocalPosition(pos);
  // Set on each showing, so a pose turned earlier goes back to 0 degrees when shown unturned.
  next->SetLocalEuler({0, turned ? 180.0f : 0.0f, 0});
  ZoUtil::SetVisibleWithChildren(next, true);
}

void ZoSidestepVore::Run(std::vector<Step> steps) {
  mSteps = std::move(steps);
  mStep = 0;
  ++mRun;
  mElapsedTime = 0;
  mState.ChangeState(&ZoSidestepVore::StateSteps, this);
}

// Runs at most one step per call. Time is reset to 0 after each step, so any overshoot is dropped
// and a routine lasts at least the sum of its waits.
int ZoSidestepVore::StateSteps() {
  if (mStep > 0) {
    mElapsedTime += DeltaTime();
    if (mElapsedTime < mSteps[mStep].wait) return 0;
  }
  mElapsedTime = 0;
  const int run = mRun;
  // Taken as a copy because act may call Run, which replaces mSteps and would destroy the function
  // while it is still running.
  const std::function<void()> act = mSteps[mStep++].act;  // the step may start another routine
  act();
  // If act called Run, mRun has moved on and the state must stay set for the new queue. Otherwise
  // the last step frees the figure for the next action.
  if (run == mRun && mStep >= mSteps.size()) mState.ChangeState(nullptr);
  return 0;
}

void ZoSidestepVore::StartMove(int direction) {
  if (mState.HasState()) return;  // a press during an action is lost
  VorePosition += direction;
  PushDirection(direction);
  mCurrentPosition = ShownPosition();
  // A queue of one step; StepOrDrop then puts either the walking or the falling routine in its
  // place.
  Run({{0, [this, direction] { StepOrDrop(direction); }}});
}

// Counts rounds. Left, right, right, left gives sums -1, 0, 1, 0 and states 1, 2, 3, then back to
// 0 with one success. A sum beyond 1 either way means a step past the outer place and ends the
// counting.
void ZoSidestepVore::PushDirection(int direction) {
  if (!mAlive) return;
  const int s = mDirectionState;
  mDirectionSum += direction;
  mDirectionState = s + 1;
  if (mDirectionSum < -1 || mDirectionSum > 1) {
    DebugUtil::Log("--- out of range!");
    mAlive = false;
  } else if (s == 3) {
    if (mDirectionSum == 0) {
      mDirectionState = 0;
      ++mSuccessCount;
      DebugUtil::Log("------ SUCCESS=" + std::to_string(mSuccessCount));
    }
  } else if (s == 2 && direction == mOldDirection) {
    // Out to the same side twice: this step becomes the first of a new round. Left, right, left
    // leaves state 1, so right, right, left from there still completes a success.
    mDirectionState = 1;
  } else if (s == 0) {
    // Remembers the side on which the round began, for the comparison at its third step.
    mOldDirection = direction;
  }
}

// The first step of StateStartMoveLeft / StateStartMoveRight.
void ZoSidestepVore::StepOrDrop(int direction) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(VorePosition != 0 ? "se_step1" : "se_step2");
  const float x = ShownPosition().x;
  if (isDolvaniMode) {
    if (direction < 0 && x <= -DOLVANI_EDGE) DebugUtil::Log("--- LEFT Beyond Screen");
    if (direction > 0 && x >= DOLVANI_EDGE) DebugUtil::Log("--- RIGHT Beyond Screen");
  } else if (x == mDefaultPosition.x + direction * STEP_WIDTH) {
    // With the centre at x 0, a figure at -55 that steps left again falls, while a step right from
    // there leads back to the centre.
    Drop(direction);
    return;
  }
  const float d = static_cast<float>(direction);
  static const char* const left[] = {"sidestep_02_02", "sidestep_02_01", "sidestep_02_11", "sidestep_02_10"};
  static const char* const right[] = {"sidestep_02_06", "sidestep_02_05", "sidestep_02_04", "sidestep_02_03"};
  const char* const* poses = direction < 0 ? left : right;
  Show(poses[0], At(d * 10));
  // The empty first entry stands for the pose just shown above. The remaining waits add up to 0.33
  // s, during which further presses are lost.
  Run({{0, [] {}},
       {0.08f, [this, poses, d] { Show(poses[1], At(d * 35)); }},
       {0.07f, [this, poses, d] { Show(poses[2], At(d * 45)); }},
       {0.08f, [this, poses, d] { Show(poses[3], At(d * 55)); }},
       {0.1f, [this, d] { Show("sidestep_01", At(d * 55)); }}});
  // Skips the empty entry, so the 0.08 s wait of the second pose applies from now. It must follow
  // Run, which sets mStep to 0.
  mStep = 1;
}

// StateLeftDropDown / StateRightDropDown.
void ZoSidestepVore::Drop(int direction) {
  // Raised at the start of the fall, so the controller stops taking steps for both players while
  // this figure's own routine plays on.
  mDropping = IsDrop = true;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_fall");
  const float d = static_cast<float>(direction);
  // Both sides share the sidestep_03 poses; a fall to the right turns them by 180 degrees.
  const bool turned = direction > 0;
  static const char* const left[] = {"sidestep_02_02", "sidestep_02_01", "sidestep_02_11"};
  static const char* const right[] = {"sidestep_02_06", "sidestep_02_05", "sidestep_02_04"};
  const char* const* poses = direction < 0 ? left : right;
  Show(poses[0], At(d * 10));
  std::vector<Step> steps{{0, [] {}},
                          {0.08f, [this, poses, d] { Show(poses[1], At(d * 35)); }},
                          {0.07f, [this, poses, d] { Show(poses[2], At(d * 45)); }}};
  struct Fall { const char* pose; float dx, dy; };
  // Offsets from the place of the last stand. A left fall from x -55 ends at x -115, 200 lower.
  for (const Fall f : {Fall{"sidestep_03_01", 55, -5}, Fall{"sidestep_03_02", 60, -35}, Fall{"sidestep_03_03", 60, -80},
                       Fall{"sidestep_03_04", 60, -140}, Fall{"sidestep_03_05", 60, -200}})
    steps.push_back({0.08f, [this, f, d, turned] { Show(f.pose, At(d * f.dx, f.dy), turned); }});
  // Comes 0.63 s after the fall began: the figure vanishes and the script is sent to FALL_FRAME,
  // if a manager is found.
  steps.push_back({0.08f, [this] {
                     if (eng::Object* shown = mVore.Get()) ZoUtil::SetVisibleWithChildren(shown, false);
                     if (ZoCommandManager* manager = ManagerAbove(Obj())) manager->MoveFrame(FALL_FRAME, 0);
                   }});
  Run(std::move(steps));
  mStep = 1;
}

void ZoSidestepVore::OnStartJump() {
  if (mState.HasState()) return;
  mAlive = false;
  mCurrentPosition = ShownPosition();
  const eng::Vec3 at = mCurrentPosition;
  Run({{0, [this, at] { Show("sidestep_04_01", at); }},
       {0.08f, [this, at] { Show("sidestep_04_02", at); }},
       {0, [this] {
          // The tweener goes on the pose shown by the step before, so this has to run after
          // sidestep_04_02 has become mVore.
          eng::Object* air = mVore.Get();
          if (!air) return;
          ZoJumpTweener* jump = air->AddComponent<ZoJumpTweener>();
          jump->JumpTime = 0.2f;
          jump->JumpHeight = 50;
          jump->Jump();
          mJump = jump;
        }},
       {0.4f, [this, at] {
          // Removed before the landing pose is shown, so the pose object does not keep a tweener
          // that the next jump would add to.
          if (ZoJumpTweener* jump = mJump.Get()) eng::Destroy(jump);
          mJump = nullptr;
          Show("sidestep_04_01", at);
        }},
       {0.08f, [this] {
          // Swapped by hand and not through Show: the standing pose keeps the position and turn it
          // already had.
          eng::Object* stand = Pose("sidestep_01");
          if (!stand) return;
          if (eng::Object* shown = mVore.Get()) ZoUtil::SetVisibleWithChildren(shown, false);
          mVore = eng::ObjectHandle(stand);
          ZoUtil::SetVisibleWithChildren(stand, true);
        }}});
}

void ZoSidestepVore::OnStartSitDown() {
  if (mState.HasState()) return;
  mAlive = false;
  mCurrentPosition = ShownPosition();
  std::vector<Step> steps;
  // The first pose shows at the routine's first step and the rest follow 0.08 s apart, 0.32 s in
  // all. The figure then stays on sidestep_05_01.
  for (const char* p : {"sidestep_05_05", "sidestep_05_04", "sidestep_05_03", "sidestep_05_02", "sidestep_05_01"})
    steps.push_back({steps.empty() ? 0 : 0.08f, [this, p] { Show(p, mCurrentPosition); }});
  Run(std::move(steps));
}

void ZoSidestepVore::OnStartStandUp() {
  if (mState.HasState()) return;
  mCurrentPosition = ShownPosition();
  std::vector<Step> steps;
  // Starts at sidestep_05_02 because sitting down ends on sidestep_05_01; the standing pose comes
  // last.
  for (const char* p : {"sidestep_05_02", "sidestep_05_03", "sidestep_05_04", "sidestep_05_05", "sidestep_01"})
    steps.push_back({steps.empty() ? 0 : 0.08f, [this, p] { Show(p, mCurrentPosition); }});
  Run(std::move(steps));
}

// Controls the round: StateRun hands the key presses to the two figures and writes their counts to
// the score labels, until a fall stops it or OnEvaluation switches to StateFinish.
class ZoSidestepFutari : public ZoScriptObject {
 public:
  // Replaces StateRun, so from here on no steps are taken and the score labels are no longer
  // refreshed.
  void OnEvaluation() {
    mElapsedTime = 0;
    mState.ChangeState(&ZoSidestepFutari::StateFinish, this);
  }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  int StateFinish();
  template <class T>
  T* Part(const char* name);

  float mElapsedTime = 0;
  eng::Ref<ZoSidestepVore> mVore1;
  eng::Ref<ZoSidestepVore> mVore2;
  eng::Ref<SpriteTextCustom> mScore1;
  eng::Ref<SpriteTextCustom> mScore2;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  // Set once the wait is over; the evaluation itself happens on the following update.
  bool mWaited = false;
};

template <class T>
T* ZoSidestepFutari::Part(const char* name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  T* part = o ? o->GetComponent<T>() : nullptr;
  if (!part) eng::Log::Error(std::string("sidestep: no part '") + name + "' beside '" + Obj().Name() + "'; it is skipped");
  return part;
}

void ZoSidestepFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  mVore1 = Part<ZoSidestepVore>("vore1");
  mVore2 = Part<ZoSidestepVore>("vore2");
  mScore1 = Part<SpriteTextCustom>("score1");
  mScore2 = Part<SpriteTextCustom>("score2");
  mState.ChangeState(&ZoSidestepFutari::StateRun, this);
}

int ZoSidestepFutari::StateRun() {
  if (!ManagerAbove(Obj())) return 0;
  ZoSidestepVore* v1 = mVore1.Get();
  ZoSidestepVore* v2 = mVore2.Get();
  // One fall ends play for both. The labels keep the counts last written.
  if ((v1 && v1->IsDrop) || (v2 && v2->IsDrop)) {
    mState.ChangeState(nullptr);
    return 0;
  }
  // The flag is cleared even when the figure is absent or busy, so a press does not linger until
  // later. With A and D both set, left starts and right is lost.
  if (Q_InGamebtnController::Q_IsA) {
    Q_InGamebtnController::Q_IsA = false;
    if (v1) v1->OnStartMoveLeft();
  }
  if (Q_InGamebtnController::Q_IsD) {
    Q_InGamebtnController::Q_IsD = false;
    if (v1) v1->OnStartMoveRight();
  }
  ZoPadManager* pad = mPadManager.Get();
  const bool own = pad && pad->Player2OwnKeys();
  bool left = own ? pad->Player2KeyDown(ZoPadManager::PadButton::LEFT) : Q_InGamebtnController::Q_IsA;
  bool right = own ? pad->Player2KeyDown(ZoPadManager::PadButton::RIGHT) : Q_InGamebtnController::Q_IsD;
  if (left) {
    if (!own) Q_InGamebtnController::Q_IsA = false;
    if (v2) v2->OnStartMoveLeft();
  }
  if (right) {
    if (!own) Q_InGamebtnController::Q_IsD = false;
    if (v2) v2->OnStartMoveRight();
  }
  const std::pair<ZoSidestepVore*, SpriteTextCustom*> rows[] = {{v1, mScore1.Get()}, {v2, mScore2.Get()}};
  for (const auto& [vore, score] : rows) {
    if (!vore || !score) continue;
    // Written on every run of the state, so a success appears without any signal from the figure.
    score->Text = std::to_string(vore->GetSuccessCount());
    score->UpdateAll();
  }
  return 0;
}

int ZoSidestepFutari::StateFinish() {
  if (!mWaited) {
    mElapsedTime += DeltaTime();
    mWaited = mElapsedTime >= EVALUATION_WAIT;
    return 0;
  }
  // Reset so that a further OnEvaluation waits its full time again.
  mWaited = false;
  ZoSidestepVore* v1 = mVore1.Get();
  ZoSidestepVore* v2 = mVore2.Get();
  // Both must reach the count: 4 and 4 gives result 1, while 7 and 3 gives 2. An absent figure
  // also gives 2.
  const bool clear = v1 && v2 && v1->GetSuccessCount() >= CLEAR_COUNT && v2->GetSuccessCount() >= CLEAR_COUNT;
  ZoCommandManager* manager = ManagerAbove(Obj());
  // Cleared before the manager test, so the evaluation is not repeated when there is no manager.
  mState.ChangeState(nullptr);
  if (!manager) return 0;
  // Set before the jump, so the result is in place when the script is moved to EVALUATION_FRAME.
  manager->SetVariable("result", clear ? 1.0f : 2.0f);
  manager->MoveFrame(EVALUATION_FRAME, 0);
  return 0;
}

// The step handlers are not registered by name: ZoSidestepFutari::StateRun calls them directly.
ZO_REGISTER(ZoSidestepVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("Player", &ZoSidestepVore::Player);
  Field("IsDrop", &ZoSidestepVore::IsDrop);
  Field("isDolvaniMode", &ZoSidestepVore::isDolvaniMode);
  Field("VorePosition", &ZoSidestepVore::VorePosition);
  Method("OnStartJump", &ZoSidestepVore::OnStartJump);
  Method("OnStartSitDown", &ZoSidestepVore::OnStartSitDown);
  Method("OnStartStandUp", &ZoSidestepVore::OnStartStandUp);
}

ZO_REGISTER(ZoSidestepFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnEvaluation", &ZoSidestepFutari::OnEvaluation);
}
