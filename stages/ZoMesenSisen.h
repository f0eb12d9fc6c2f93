// Gaze stages: a gaze marker is pulled steadily towards a goal (where it would stare at somebody) while the
// script's drag lets the player hold it away. The stage adds up the seconds the marker spends in a "hot"
// (staring) and a "cool" (looking away) rectangle, both in the marker's local coordinates, and judges on
// `OnJudge`. Plain components: the stage runner is the parent, read at the first update; the work runs only
// while the script clock runs. Declared here for their tests.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class ZoCommandManager;
class ZoGameEngine;

// What both gaze stages share: the pull, the rectangles, the thresholds and the runner.
class ZoMesenSisenBase : public eng::Component {
 public:
  eng::Vec3 GoalPosition;
  eng::Rect RangeHot;
  eng::Rect RangeCool;
  float Speed = 4;               // units per second
  float ThresholdVellita = 3;    // hot seconds below which the player did not stare
  float ThresholdDolvanni = 7;   // hot seconds above which the player stared too long
  float ThresholdSecret = 5;     // cool seconds for the hidden outcome

  static constexpr int JUMP_NOT_STARED = 1000;
  static constexpr int JUMP_STARED = 2000;
  static constexpr int JUMP_BETWEEN = 3000;

 protected:
  void OnFirstUpdate() override;
  // Pulls `marker` one step towards the goal and adds the step to the times of the areas it is then in.
  void Pull(eng::Object& marker, float dt, float& hot, float& cool) const;
  // The runner's current manager; null without a runner.
  ZoCommandManager* Manager() const;

  eng::Ref<ZoGameEngine> mEngine;
};

// The solo stage: the marker is the component's own object.
class ZoMesenSisen final : public ZoMesenSisenBase {
 public:
  float mTotalTimeHot = 0;
  float mTotalTimeCool = 0;

  // "secret" 1 when the cool time reached ThresholdSecret; then a jump to 1000 when the hot time is below
  // ThresholdVellita, to 2000 when it is above ThresholdDolvanni, else to 3000. Nothing without a runner.
  void OnJudge();

 protected:
  void OnFrame() override;
};

// The pair stage: the siblings "sisen" (player 1) and "sisen2" (player 2) are the markers.
class ZoMesenSisenFutari final : public ZoMesenSisenBase {
 public:
  eng::ObjectHandle player1;
  eng::ObjectHandle player2;
  float mTotalTimeHot = 0;
  float mTotalTimeCool = 0;
  float mTotalTimeHot2 = 0;
  float mTotalTimeCool2 = 0;

  // A jump to 1000 when both hot times are below ThresholdVellita, else to 2000. Nothing without a runner
  // or a marker.
  void OnJudge();

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  bool mMissing = false;  // a marker was missing at the first update (logged): the stage idles
};
