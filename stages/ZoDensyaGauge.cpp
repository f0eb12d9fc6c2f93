// The phone ringing on the train: the player turns the ring volume (0..1) up or down with the stick while
// the script allows it; the bar and the ringtone (the music channel) follow, and each change of volume band
// jumps the script to that band's reaction. OnJudge turns the final volume into the result.
#include <algorithm>

#include "core/ZoAudioManager.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoGaugeCommon.h"

namespace {
constexpr float RING_VOLUME = 0.5f;   // ringtone volume at full ring volume
constexpr float LOUD_VOLUME = 0.9f;   // above it the judge gives the opposite outcome
constexpr float SILENT_VOLUME = 0.05f;
constexpr int BAND_FRAMES[] = {3000, 2000, 1500, 1000};  // by band, quietest first

int BandOf(float volume) {
  if (volume > 0.8f) return 3;
  if (volume > 0.6f) return 2;
  if (volume > 0.4f) return 1;
  return 0;
}
}  // namespace

class ZoDensyaGauge final : public ZoScriptObject {
 public:
  eng::Ref<SpriteSimple> GaugeSprite;
  float GaugeLength = 140;  // units at volume 1
  float DefaultVolume = 0.9f;

  void OnEnabled() { mEnabled = true; }
  void OnDisabled() { mEnabled = false; }
  void OnJudge();

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  void SetVolume(float v);

  eng::Ref<ZoPadManager> mPadManager;
  float mVolume = 1;
  bool mEnabled = false;
  int mStage = 2;  // the band the script was last sent to; the start volume is not compared with it
  bool mNoBarReported = false;
};

void ZoDensyaGauge::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  gauge::Missing(!GaugeSprite.Get(), mNoBarReported, "ZoDensyaGauge: no gauge sprite");
  SetVolume(DefaultVolume);
}

void ZoDensyaGauge::SetVolume(float v) {
  mVolume = std::clamp(v, 0.0f, 1.0f);
  gauge::SetBarHeight(GaugeSprite.Get(), mVolume * GaugeLength);
  if (ZoAudioManager* audio = ZoAudioManager::Instance())
    audio->Play("bgm_bco_phone", true, mVolume * RING_VOLUME, 1, 0);
  if (ZoCommandManager* m = CommandManager()) m->SetVariable("volume", static_cast<float>(static_cast<int>(mVolume * 100)));
}

void ZoDensyaGauge::UpdateCore() {
  if (!mEnabled) return;
  ZoPadManager* pad = mPadManager.Get();
  const float y = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1).y : 0;
  if (y == 0) return;
  SetVolume(mVolume + y / GaugeLength);
  const int band = BandOf(mVolume);
  if (band == mStage) return;
  mStage = band;
  if (ZoCommandManager* m = CommandManager()) m->MoveFrame(BAND_FRAMES[band], 0);
}

void ZoDensyaGauge::OnJudge() {
  ZoCommandManager* m = CommandManager();
  if (!m) return;
  m->SetVariable("result", mStage == 0 ? 1.0f : mVolume > LOUD_VOLUME ? 2.0f : 0.0f);
  if (mVolume <= SILENT_VOLUME) m->SetVariable("secret", 1);
}

ZO_REGISTER(ZoDensyaGauge) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("GaugeSprite", &ZoDensyaGauge::GaugeSprite);
  Field("GaugeLength", &ZoDensyaGauge::GaugeLength);
  Field("DefaultVolume", &ZoDensyaGauge::DefaultVolume);
  Method("OnEnabled", &ZoDensyaGauge::OnEnabled);
  Method("OnDisabled", &ZoDensyaGauge::OnDisabled);
  Method("OnJudge", &ZoDensyaGauge::OnJudge);
}
