// The car after the rain: a speed of 0..1 that creeps up by itself and that the player pushes up or down
// with the stick; the car drives up the road at that speed and the bar shows it. The script reads "speed".
#include <algorithm>
#include <string>

#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoGaugeCommon.h"

namespace { const std::string CAR_NAME = "car"; }

class ZoAmeagariSpeed final : public ZoScriptObject {
 public:
  static constexpr float MoveScale = 4.0f;

  float DefaultSpeed = 0.5f;
  float Acceleration = 0.2f;  // per second
  float SpeedFactor = 30;     // units per second at speed 1
  float DragFactor = 0.5f;
  float GaugeLength = 120;    // units at speed 1
  eng::ObjectHandle CarObject;
  eng::Ref<SpriteSimple> GaugeSprite;

  void SetSpeed(float speed);

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  bool mEnabled = true;
  float mSpeed = 0;
  bool mNoCarReported = false;
  bool mNoBarReported = false;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoAmeagariSpeed::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  if (eng::Object* car = ZoUtil::FindSibling(GetObject(), CAR_NAME)) CarObject = car->Handle();
  mScriptDriven = true;
  gauge::Missing(!GaugeSprite.Get(), mNoBarReported, "ZoAmeagariSpeed: no gauge sprite");
  SetSpeed(DefaultSpeed);
}

void ZoAmeagariSpeed::SetSpeed(float speed) {
  mSpeed = speed;
  gauge::SetBarHeight(GaugeSprite.Get(), GaugeLength * speed);
  if (ZoCommandManager* m = CommandManager()) m->SetVariable("speed", speed);
}

void ZoAmeagariSpeed::UpdateCore() {
  if (!mEnabled) return;
  const float step = DeltaTime();
  float s = mSpeed + Acceleration * step;
  ZoPadManager* pad = mPadManager.Get();
  const float push = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1).y * MoveScale : 0;
  if (push != 0) s += push / GaugeLength * DragFactor;  // per frame, not scaled by time
  s = std::clamp(s, 0.0f, 1.0f);
  if (s != mSpeed) SetSpeed(s);
  eng::Object* car = CarObject.Get();
  if (gauge::Missing(!car, mNoCarReported, "ZoAmeagariSpeed: no car")) return;
  eng::Vec3 p = car->LocalPosition();
  p.y += mSpeed * SpeedFactor * step;
  car->SetLocalPosition(p);
}

ZO_REGISTER(ZoAmeagariSpeed) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("DefaultSpeed", &ZoAmeagariSpeed::DefaultSpeed);
  Field("Acceleration", &ZoAmeagariSpeed::Acceleration);
  Field("SpeedFactor", &ZoAmeagariSpeed::SpeedFactor);
  Field("DragFactor", &ZoAmeagariSpeed::DragFactor);
  Field("GaugeLength", &ZoAmeagariSpeed::GaugeLength);
  Field("CarObject", &ZoAmeagariSpeed::CarObject);
  Field("GaugeSprite", &ZoAmeagariSpeed::GaugeSprite);
}
