// Moves a cursor object with the on-screen stick and uses the on-screen Space button as its click: the
// first press on a hit area clicks and marks the start point, the next press releases, the third clicks
// and marks the end point. Takes the Space flag.
#pragma once
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "input/ZoPadManager.h"

class ZoInputPad {
 public:
  enum class State { None = 0, ButtonUp = 1, ButtonDown = 2 };
  enum Trigger : int { None = 0, Click = 1, DoubleClick = 2 };

  ZoInputPad();

  void Update();
  // An empty area list hits everywhere (HitRect becomes 0 x 0); otherwise the first area holding the point.
  bool HitTest(eng::Vec3 pos);
  void AddHitArea(eng::Rect r) { mHitAreaList.push_back(r); }
  void ClearHitArea() { mHitAreaList.clear(); }

  bool Enabled() const { return mEnabled; }
  void SetEnabled(bool e) { mEnabled = e; }
  const std::optional<eng::Rect>& HitRect() const { return mHitRect; }
  void SetHitRect(std::optional<eng::Rect> r) { mHitRect = r; }
  eng::Object* Cursor() const { return mCursor.Get(); }
  void SetCursor(eng::Object* o) { mCursor = eng::ObjectHandle(o); }
  float MoveScale() const { return mMoveScale; }
  void SetMoveScale(float s) { mMoveScale = s; }
  eng::Rect MoveRange() const { return mMoveRange; }
  void SetMoveRange(eng::Rect r) { mMoveRange = r; }
  eng::Object* Owner() const { return mOwner.Get(); }
  void SetOwner(eng::Object* o) { mOwner = eng::ObjectHandle(o); }
  State InputState() const { return mState; }
  int InputTrigger() const { return mTrigger; }
  eng::Vec3 LastPosition() const { return mLastPos; }
  eng::Vec3 StartPosition() const { return mStartPos; }
  eng::Vec3 EndPosition() const { return mEndPos; }
  eng::Vec3 DeltaPosition() const { return mDeltaPos; }
  eng::Vec3 DragPosition() const { return mLastPos - mStartPos; }

 private:
  eng::Ref<ZoPadManager> mPadManager;
  std::vector<eng::Rect> mHitAreaList;
  bool mEnabled = true;
  std::optional<eng::Rect> mHitRect = eng::Rect(-240, -240, 480, 480);
  int mTrigger = None;
  bool isClicked = false;  // the next click is the second of a pair
  eng::Vec3 mStartPos, mEndPos, mLastPos, mDeltaPos;
  float mSingleClickTime = 0;
  float mDoubleClickTimeSpan = 0.3f;
  eng::ObjectHandle mOwner;
  State mState = State::ButtonUp;
  eng::ObjectHandle mCursor;
  float mMoveScale = 1;
  eng::Rect mMoveRange{-430, -240, 860, 480};
};
