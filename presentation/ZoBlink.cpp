/*
 * Loads an optional localized texture at creation, then sets the tint alpha each frame from a
 * triangle wave of the time since start; no phase is stored, so objects with equal Duration blink
 * in step.
 */
#include "presentation/ZoBlink.h"

#include <cmath>

#include "engine/Render.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

namespace {
// Rises from 0 to length over length seconds, falls back over the next length.
float PingPong(float t, float length) {
  float period = length * 2;
  // Brings t into one period: with length 2, t = 7 gives r = 3 and a result of 2 - |3 - 2| = 1.
  float r = t - std::floor(t / period) * period;
  r = std::fmin(std::fmax(r, 0.0f), period);
  return length - std::fabs(r - length);
}
}  // namespace

void ZoBlink::OnCreate() {
  if (LocalizeTexturePath.empty()) return;
  auto* r = GetComponent<eng::MeshRenderer>();
  if (!r) return;
  if (auto t = SpriteUtil::LoadLocalizedTexture(LocalizeTexturePath)) r->MainTexture = t;
}

void ZoBlink::OnFrame() {
  auto* r = GetComponent<eng::MeshRenderer>();
  // Duration is a divisor below, so at 0 or less the tint is left as it is.
  if (!r || Duration <= 0) return;
  r->TintColor.a = PingPong(eng::Time::TimeSinceStart(), Duration) / (2 * Duration);
}

ZO_REGISTER(ZoBlink) {
  Field("Duration", &ZoBlink::Duration);
  Field("LocalizeTexturePath", &ZoBlink::LocalizeTexturePath);
}
