// Lets the player move a script object: added by `beginDrag`, removed by `endDrag` and `halt`. A hold
// (on-screen Space, on-screen A or the pointer inside the allowed area) takes the object; the on-screen
// direction pad moves it with smoothing (v = stick * MoveScale + 0.4 * previous v); when the hold has
// ended and the movement has died away, the object can jump back to where it was taken. Works only
// while the script clock runs.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render.h"

class ZoPadManager;

class ZoDragControl : public eng::Component {
 public:
  enum class TouchState { None = 0, Touching = 1, Releasing = 2 };

  eng::Rect Range;       // limits of the world x and y; 0 x 0: no limit
  eng::Rect GrabRange;   // around the object, relative to its world position (OnlyGrab)
  eng::Rect ScreenRange{-240, -320, 480, 640};  // world area in which a touch may take hold
  bool UseRange = false;
  bool Rewind = false;
  bool OnlyGrab = false;
  int RewindWait = 1;    // frames before jumping back
  float ScaleFactor = 1;
  int Player = 1;        // 1: player 1, else player 2
  bool UseAudioClip = false;
  std::string AudioClipName;
  float MoveScale = 1;

  eng::Vec3 DeltaPosition() const { return mDeltaPos; }  // always zero
  TouchState State() const { return mTouchState; }
  eng::Vec3 Origin() const { return mOrigin; }
  // The pointer's screen point lies in ScreenRange (and, with OnlyGrab, in GrabRange around the object).
  bool Contains(eng::Vec2 screen) const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  eng::Vec3 PointerWorld() const;

  eng::Ref<eng::Camera> mCamera;
  TouchState mTouchState = TouchState::None;
  eng::Vec3 mOldPosition;
  eng::Vec3 mOrigin;
  eng::Vec3 mDeltaPos;
  int mFrameCount = 0;
  eng::Ref<ZoPadManager> mPadMng;
  float lastPadFx = 0, lastPadFy = 0;  // smoothed stick velocity, world units per frame
};
