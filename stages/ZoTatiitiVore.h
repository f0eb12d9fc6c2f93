// Standing position: the player walks the boyfriend with the stick along a half circle around his
// girlfriend, from her left over the top to her right. Where he stands when the script judges decides the
// outcome. It runs in every engine frame, also while the script is paused. Declared here for its tests.
#pragma once
#include "engine/Object.h"
#include "input/ZoPadManager.h"
#include "script/ZoScriptObject.h"

class ZoTatiitiVore final : public ZoScriptObject {
 public:
  eng::ObjectHandle KaresiObject;  // the boyfriend
  eng::ObjectHandle KanojoObject;  // the girlfriend, centre of the half circle
  float Radius = 60;
  float ScaleFactor = 100;  // divisor of the stick's turn rate
  float MoveScale = 1;      // not read
  float Speed = 10;         // not read

  // d < 30 degrees: "result" 1; 60 < d < 120: "secret" 1; otherwise nothing.
  void OnJudge();

  static constexpr float RAD_PER_DEG = 0.017453292f;

  // The boyfriend's angle on the circle, in degrees (0 her right, 90 above her, 180 her left).
  float Degrees() const { return mRadians / RAD_PER_DEG; }
  // Places the boyfriend at `radians`; nothing when he is already there or a figure is missing.
  void Place(float radians);

 protected:
  void OnCreate() override { mPadManager = eng::Ref<ZoPadManager>(ZoPadManager::Instance()); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  bool HasCouple();

  eng::Ref<ZoPadManager> mPadManager;
  float mRadians = -1;
  bool mReported = false;
};
