// The air-conditioner remote: the script's hooks step the temperature shown on the remote's number display;
// the air conditioner's hum (the music channel) grows quieter the warmer it is set, and 28 degrees or more
// jumps the script. The power button empties the remote's wind meter.
#include <algorithm>

#include "core/ZoAudioManager.h"
#include "engine/Math.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteNumber.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoGaugeCommon.h"

namespace {
constexpr int HOT_FRAME = 3000;
constexpr int HOT_TEMPLATURE = 28;
constexpr float HUM_FADE = 1.0f;  // seconds
}  // namespace

class ZoDenkiRemocon final : public ZoScriptObject {
 public:
  static constexpr float TemplatureMin = 15.0f;
  static constexpr float TemplatureMax = 30.0f;
  static constexpr float SoundMin = 0.0f;
  static constexpr float SoundMax = 1.0f;
  static constexpr float MeterMin = 10.0f;
  static constexpr float MeterMax = 140.0f;

  eng::Ref<ZoSpriteNumber> SpriteNumber;
  eng::Ref<SpriteSimple> SpriteMeter;

  void OnUpTemplature() { Step(1); }
  void OnDownTemplature() { Step(-1); }
  void OnPower() { gauge::SetBarHeight(SpriteMeter.Get(), 0); }
  // A meter height for a temperature: full when cold, short when warm.
  static float GetMeterLength(float t) {
    return eng::Lerp(MeterMax, MeterMin, (t - TemplatureMin) / (TemplatureMax - TemplatureMin));
  }

 protected:
  void OnFirstUpdate() override;

 private:
  bool NoDisplay() {
    return gauge::Missing(!SpriteNumber.Get(), mNoDisplayReported, "ZoDenkiRemocon: no number display");
  }
  void Step(int delta);
  void SetTemplature(int t);

  int mTemplature = 0;
  bool mNoDisplayReported = false;
  bool mNoMeterReported = false;
};

void ZoDenkiRemocon::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  gauge::Missing(!SpriteMeter.Get(), mNoMeterReported, "ZoDenkiRemocon: no meter sprite");
  if (NoDisplay()) return;
  SetTemplature(SpriteNumber.Get()->Number);
}

void ZoDenkiRemocon::Step(int delta) {
  if (NoDisplay()) return;
  SetTemplature(SpriteNumber.Get()->Number + delta);
}

// Every call at HOT_TEMPLATURE or more jumps, also one that steps down from the top.
void ZoDenkiRemocon::SetTemplature(int t) {
  ZoSpriteNumber* display = SpriteNumber.Get();
  t = std::clamp(t, display->MinNumber, display->MaxNumber);
  mTemplature = t;
  display->Number = t;
  display->UpdateNumber();
  const float hum =
      eng::Lerp(SoundMax, SoundMin, (static_cast<float>(t) - TemplatureMin) / (TemplatureMax - TemplatureMin));
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("bgm_aircon", true, hum, 1, HUM_FADE);
  ZoCommandManager* m = CommandManager();
  if (!m) return;
  m->SetVariable("temp", static_cast<float>(t));
  if (t >= HOT_TEMPLATURE) m->MoveFrame(HOT_FRAME, 0);
}

ZO_REGISTER(ZoDenkiRemocon) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("SpriteNumber", &ZoDenkiRemocon::SpriteNumber);
  Field("SpriteMeter", &ZoDenkiRemocon::SpriteMeter);
  Method("OnUpTemplature", &ZoDenkiRemocon::OnUpTemplature);
  Method("OnDownTemplature", &ZoDenkiRemocon::OnDownTemplature);
  Method("OnPower", &ZoDenkiRemocon::OnPower);
}
