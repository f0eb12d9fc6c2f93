// Standing position: where the boyfriend stands around his girlfriend when the script judges.
#include "stages/ZoTatiitiVore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"

namespace {
constexpr float PI = 3.14159265f;
constexpr float STICK_GAIN = 1.5f;
}  // namespace

void ZoTatiitiVore::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mScriptDriven = false;
  // The field starts at -1, so this first call is not taken for a repeat and puts him at her left,
  // 180 degrees.
  Place(PI);
}

// Both handles are looked up again on each call, but the error is logged only once per object,
// since UpdateCore can get here every frame.
bool ZoTatiitiVore::HasCouple() {
  if (KaresiObject.Get() && KanojoObject.Get()) return true;
  if (!mReported) eng::Log::Error("tatiiti: no boyfriend or girlfriend on '" + Obj().Name() + "'");
  mReported = true;
  return false;
}

void ZoTatiitiVore::Place(float radians) {
  // The exact compare works at the ends because the clamp yields exactly 0 or PI, so a stick held
  // there writes nothing. With a figure missing, the old angle stays.
  if (radians == mRadians || !HasCouple()) return;
  mRadians = radians;
  eng::Object* boy = KaresiObject.Get();
  const eng::Vec3 centre = KanojoObject.Get()->LocalPosition();
  boy->SetLocalPosition(eng::Vec3(centre.x + Radius * std::cos(radians), centre.y + Radius * std::sin(radians),
                                  boy->LocalPosition().z));
}

// Pushing right turns him clockwise, over the top towards her right; 0.015 pi a frame at full stick.
void ZoTatiitiVore::UpdateCore() {
  ZoPadManager* pad = mPadManager.Get();
  const float s = (pad ? pad->GetAnalogStick(ZoPadManager::Player::P1).x : 0.0f) * STICK_GAIN;
  // At the default ScaleFactor, full stick takes 67 frames from PI to 0; a zero divisor disables
  // turning.
  if (s != 0 && ScaleFactor != 0) Place(std::clamp(mRadians - s * PI / ScaleFactor, 0.0f, PI));
}

void ZoTatiitiVore::OnJudge() {
  ZoCommandManager* manager = CommandManager();
  if (!manager || !HasCouple()) return;
  const float d = Degrees();
  // Exactly 30, 60 or 120 sets nothing, nor does the starting 180.
  if (d < 30) manager->SetVariable("result", 1);
  else if (d > 60 && d < 120) manager->SetVariable("secret", 1);
}

ZO_REGISTER(ZoTatiitiVore) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("KaresiObject", &ZoTatiitiVore::KaresiObject);
  Field("KanojoObject", &ZoTatiitiVore::KanojoObject);
  Field("Radius", &ZoTatiitiVore::Radius);
  Field("ScaleFactor", &ZoTatiitiVore::ScaleFactor);
  Field("MoveScale", &ZoTatiitiVore::MoveScale);
  Field("Speed", &ZoTatiitiVore::Speed);
  Method("OnJudge", &ZoTatiitiVore::OnJudge);
}
