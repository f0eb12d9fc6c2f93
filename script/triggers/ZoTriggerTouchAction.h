// Condition `beginIf target="touchaction"`: sums the stick (the on-screen direction pad) over the frames
// in which script time runs and fires once sum . Direction >= |Direction|^2, so Direction gives both the
// way and the distance: (0, 30, 0) fires after 30 frames of holding up; a zero Direction at once.
#pragma once
#include "input/ZoPadManager.h"
#include "script/triggers/ZoTrigger.h"

class ZoTriggerTouchAction : public ZoTrigger {
 public:
  enum class ActionType { None = 0, Slide = 1 };
  enum class State { None = 0, TouchUp = 1, TouchDown = 2, Interval = 3 };

  ActionType Action = ActionType::None;
  eng::Vec3 Direction;
  eng::Rect Range;
  float IntervalTime = 0;  // seconds; kept, not used by the test
  int Player = 1;          // 1: player 1, else player 2

  float SummedX() const { return lastPadFx; }
  float SummedY() const { return lastPadFy; }

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::Ref<ZoPadManager> mPadMng;
  State mState = State::None;
  eng::Vec3 mStartPos, mEndPos;
  float mDirect2 = 0;
  float mElapsedTime = 0;
  float lastPadFx = 0, lastPadFy = 0;  // the summed stick, never reset
};
