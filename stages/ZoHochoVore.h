// Walking-pace stages: figures are pulled steadily up towards a goal on the script clock while the
// script's drag lets the player hold a figure back or let it go; `OnJudge` looks at where they ended.
// Script-driven objects (the stage runner is the parent). Declared here for their tests.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"
#include "script/ZoScriptObject.h"

// The solo stage: the object pulls itself.
class ZoHochoVore final : public ZoScriptObject {
 public:
  eng::Vec3 GoalPosition{0, 300, 0};
  float Speed = 4;  // units per second
  bool isFutari = false;  // not read

  // Local y strictly between 220 and 300: "result" 1; else strictly between -20 and 40: "secret" 1; else
  // nothing (the script presets "result").
  void OnJudge();

 protected:
  void UpdateCore() override;
};

// The pair stage: the siblings "vore" (with the Kareshi values) and "kano" (with the Kanojo values).
class ZoHochoFutari final : public ZoScriptObject {
 public:
  eng::Vec3 GoalPositionKareshi{0, 300, 0};
  float SpeedKareshi = 4;
  eng::Vec3 GoalPositionKanojo{0, 300, 0};
  float SpeedKanojo = 4;
  eng::ObjectHandle vore;
  eng::ObjectHandle kano;

  // "result" 1 when the local y of the two differ by less than 35, else 2. Nothing while a figure is missing.
  void OnJudge();
  void OnFutariMode() {}

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  bool mMissing = false;  // a figure was missing at the first update (logged): the stage idles
};
