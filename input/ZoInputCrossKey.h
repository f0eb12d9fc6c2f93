// Reads a pointer swipe as a four-way key: once the pointer has moved Threshold world units from where
// the swipe started, the first allowed direction (up, down, left, right) is reported for that frame and
// the next swipe is measured from there.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class ZoInputCrossKey {
 public:
  enum Direction : int { None = 0, Up = 1, Down = 2, Left = 4, Right = 8, All = 15 };
  enum class State { None = 0, TouchUp = 1, TouchDown = 2 };

  ZoInputCrossKey() { Clear(); }

  void Update();
  void Clear();
  // A zero-size rect hits everywhere; the owner is not applied.
  bool HitTest(eng::Vec3 pos) const;

  bool Enabled() const { return mEnabled; }
  void SetEnabled(bool e) { mEnabled = e; }
  int DirectionMask() const { return mDirMask; }
  void SetDirectionMask(int m) { mDirMask = m; }
  float Threshold() const { return mThreshold; }
  void SetThreshold(float t) { mThreshold = t; }
  eng::Object* Owner() const { return mOwner.Get(); }
  void SetOwner(eng::Object* o) { mOwner = eng::ObjectHandle(o); }
  int Slide() const { return mDirSlide; }
  eng::Rect HitRect() const { return mHitRect; }
  void SetHitRect(eng::Rect r) { mHitRect = r; }

 private:
  bool mEnabled = true;
  int mDirMask = All;
  float mThreshold = 5;  // world units
  int mDirSlide = None;
  State mState = State::TouchUp;
  eng::Vec3 mStartPos, mEndPos;
  eng::Rect mHitRect{-240, -240, 480, 480};
  eng::ObjectHandle mOwner;  // stored, not used
};
