// Costume contest: the applause meter. Every on-screen Space press is one step of applause, up to GaugeMax;
// each step lights the meter higher and plays a click a little higher in pitch. Once the contest is won
// (OnGoukaku) the meter stops counting and its light blinks red and white.
#include "core/ZoAudioManager.h"
#include "core/ZoScriptTime.h"
#include "engine/Object.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoGaugeCommon.h"

namespace {
constexpr float BLINK_TIME = 0.3f;  // seconds per colour of the won meter
constexpr float PITCH_STEP = 1.13f;
const eng::Color RED{1, 0, 0, 1};
const eng::Color WHITE{1, 1, 1, 1};
}  // namespace

class ZoKasouGauge final : public eng::Component {
 public:
  static constexpr int GaugeMax = 20;
  static constexpr float GaugeStride = 16.0f;  // units of height per step
  static constexpr float PitchMin = 0.2f;
  static constexpr float PitchMax = 2.0f;
  static constexpr float GaugeWidth = 60.0f;
  static constexpr float GaugeHeight = 20.0f;
  static constexpr int GaugeOthers = 14;

  eng::Ref<SpriteSimple> GaugeLightSprite;
  eng::Ref<SpriteSimple> GaugeBackSprite;

  void OnScoreUp();
  void OnStartTouch() { mTouchEnabled = true; }
  void OnEndTouch() { mTouchEnabled = false; }
  void OnGoukaku();

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  int mScore = 0;
  float mPitch = PitchMin;
  bool mTouchEnabled = false;
  bool mGoukakuEnabled = false;
  float mElapsedTime = 0;
  bool mGaugeRed = false;
  bool mNoLightReported = false;
  eng::Ref<ZoPadManager> mPadManager;
  eng::Ref<ZoGameEngine> mEngine;
};

void ZoKasouGauge::OnFirstUpdate() {
  eng::Object* parent = Obj().Parent();
  mEngine = eng::Ref<ZoGameEngine>(parent ? parent->GetComponent<ZoGameEngine>() : nullptr);
  gauge::Missing(!GaugeLightSprite.Get(), mNoLightReported, "ZoKasouGauge: no light sprite");
  gauge::SetBarHeight(GaugeLightSprite.Get(), 0);
}

// Presses count whatever the touch hooks say: mTouchEnabled only records them.
void ZoKasouGauge::OnFrame() {
  if (ZoScriptTime::DeltaTime == 0) return;
  if (!mGoukakuEnabled) {
    if (Q_InGameBtn::Space_InGame) {
      Q_InGameBtn::Space_InGame = false;  // the press is taken
      mTouchEnabled = false;
      OnScoreUp();
    }
    return;
  }
  mElapsedTime += ZoScriptTime::DeltaTime;
  if (mElapsedTime < BLINK_TIME) return;
  mElapsedTime -= BLINK_TIME;
  mGaugeRed = !mGaugeRed;
  gauge::SetBarColor(GaugeLightSprite.Get(), mGaugeRed ? RED : WHITE);
}

void ZoKasouGauge::OnScoreUp() {
  if (mScore >= GaugeMax) return;
  ++mScore;
  gauge::SetBarHeight(GaugeLightSprite.Get(), static_cast<float>(mScore) * GaugeStride);
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_cursor", 1, mPitch);
  mPitch *= PITCH_STEP;
  if (ZoGameEngine* engine = mEngine.Get())
    if (ZoCommandManager* m = engine->CommandManager()) m->SetVariable("score", static_cast<float>(mScore));
}

void ZoKasouGauge::OnGoukaku() {
  if (mGoukakuEnabled) return;
  mGoukakuEnabled = true;
  mElapsedTime = 0;
  mGaugeRed = true;
  gauge::SetBarColor(GaugeLightSprite.Get(), RED);
}

ZO_REGISTER(ZoKasouGauge) {
  Field("GaugeLightSprite", &ZoKasouGauge::GaugeLightSprite);
  Field("GaugeBackSprite", &ZoKasouGauge::GaugeBackSprite);
  Method("OnScoreUp", &ZoKasouGauge::OnScoreUp);
  Method("OnStartTouch", &ZoKasouGauge::OnStartTouch);
  Method("OnEndTouch", &ZoKasouGauge::OnEndTouch);
  Method("OnGoukaku", &ZoKasouGauge::OnGoukaku);
}
