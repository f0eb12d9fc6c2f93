// The train stage's controller and players (see ZoLocation.cpp), declared for the tests.
#pragma once
#include <array>

#include "core/ZoStateManager.h"
#include "engine/Object.h"
#include "input/ZoInputDrag.h"
#include "input/ZoPadManager.h"
#include "script/ZoScriptObject.h"

// ---------------------------------------------------------------------------------------------------------
class ZoLocationVore;

// Runs as a chain of states: waiting, arrival with its numbered sequences, departure. The players
// are steered through their limit and door flag, and report bumps back through SetCrashedPlayer.
class ZoLocation final : public ZoScriptObject {
 public:
  int CrashedPlayer() const { return mCrashedPlayer; }
  void SetCrashedPlayer(int v) { mCrashedPlayer = v; }
  void OnFinish();

  float mElapsedTime = 0;
  // Units per second: 250 on arrival, down to 50 at the platform, 0 before leaving, then up to
  // 500.
  float mVelocity = 250;
  // Passenger events so far, 0 to 16; it also picks the name and the lane of the next passenger.
  int mCount = 0;
  // Bits: 1 for player 1, 2 for player 2, 3 when both have bumped into something.
  int mCrashedPlayer = 0;
  bool mCheck = false;
  bool mIsVore1DoorTrapped = false;
  // Set during departure alone, so both stay false when the doors caught somebody.
  bool mVore1InTheTrain = false;
  bool mVore2InTheTrain = false;
  bool mVore1IsLeftSideBeforeRiding = false;
  bool mVore2IsRightSideBeforeRiding = false;
  ZoStateManager mState;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateWaiting();
  int StateTrainEnter();
  int StateStartTrain();
  void MoveTrain(float dx);
  bool OpenDoors();   // one frame; true when open
  bool CloseDoors();  // one frame; true when shut (the leaves then snap)
  void SnapDoors();
  // The slot must be 0 to 15 and is not checked; null means the part is absent or destroyed.
  eng::Object* Part(int slot) const { return mTrain[static_cast<size_t>(slot)].Get(); }
  ZoLocationVore* Vore(int i) const;
  eng::Object* VoreObject(int i) const { return (i == 0 ? mPlayer1_Vore : mPlayer2_Vore).Get(); }
  eng::Object* InsideMan(int slot);  // logs a missing or destroyed one once
  void PassengerEvent();
  void Jump();

  std::array<eng::ObjectHandle, 16> mTrain;
  // Handles, not pointers, since passengers destroy themselves after walking off.
  std::array<eng::ObjectHandle, 3> mInsideMan;
  eng::ObjectHandle mDest;
  eng::ObjectHandle mPlayer1_Vore, mPlayer2_Vore;
  bool mInsideManLogged = false;
};

// ---------------------------------------------------------------------------------------------------------
class ZoLocationVore final : public ZoScriptObject {
 public:
  // Settles the figure when the doors close; 1 when it is caught in the doorway.
  int OnStateFinish();
  // Stops the figure for good unless a state is set anew; ZoLocation does this before it carries
  // the figure away.
  int OnChangeNullState() {
    mRoutine = Routine::None;
    mState.ChangeState(nullptr);
    return 0;
  }
  float YLimit() const { return mYLimit; }
  void SetYLimit(float v) { mYLimit = v; }
  bool OpenDoor() const { return mIsDoorOpened; }
  void SetOpenDoor(bool v) { mIsDoorOpened = v; }
  void SetOtherPlayer(eng::Object* o) { mOtherPlayer = o ? o->Handle() : eng::ObjectHandle(); }
  int Player() const { return mPlayer; }
  void SetPlayer(int v) { mPlayer = v; }
  bool IsFinished() const { return mRoutine == Routine::Finish; }

  float mElapsedTime = 0;
  // Highest y allowed: 0 at first, 45 for the platform, 90 once boarding is open.
  float mYLimit = 0;
  int mPassengerIndex = -1;
  bool mUpward = true;
  // Outlasts the bump itself and is cleared by GetNewDeltaValue, which counts the swallowed steps
  // in mCount.
  bool mIsCrashed = false;
  bool mIsDoorOpened = false;
  int mCount = 0;
  int mPlayer = 1;
  ZoStateManager mState;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  enum class Routine { None, Drag, CrashPassenger, CrashOther, Finish };
  int StateVoreDrag();
  int StateVoreCrashWithPassengers();
  int StateVoreCrashWithWaitingMan();
  int StateFinish();
  void Change(Routine r);
  float GetNewDeltaValue(float step);
  void SetLoop(bool loop);
  void StartBump();  // bits, sound, pose
  void ShowBubble();
  void HideBubbles();

  eng::ObjectHandle mAh, mOh, mOtherPlayer, mPassenger;
  ZoInputDrag mInput;
  eng::Ref<ZoPadManager> mPadManager;
  // Must change together with mState; a state set without it would mislead OnStateFinish.
  Routine mRoutine = Routine::None;
};

