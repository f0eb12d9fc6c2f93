/*
 * Holds one clock for the process: Reset starts it, Advance moves it on by a frame, and the
 * getters read it.
 */
#include "engine/Time.h"

#include <chrono>

namespace eng::Time {
namespace {
struct Clock {
  float unscaled = 1.0f / 60.0f;
  float delta = 1.0f / 60.0f;
  float time = 0;
  float scale = 1;
  uint64_t frame = 0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
Clock& C() {
  static Clock c;
  return c;
}
// A stall of 2 s counts as 1/3 s and a negative step as 0, so game time does not run backwards.
float Capped(float d) { return d > MaximumDeltaTime ? MaximumDeltaTime : (d < 0 ? 0 : d); }
}  // namespace

float DeltaTime() { return C().delta; }
float UnscaledDeltaTime() { return C().unscaled; }
float TimeSinceStart() { return C().time; }
float RealtimeSinceStart() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - C().start).count();
}
uint64_t FrameCount() { return C().frame; }
float TimeScale() { return C().scale; }
void SetTimeScale(float s) {
  C().scale = s < 0 ? 0 : s;
  // Takes effect within the running frame; the time already summed keeps the old scale.
  C().delta = C().unscaled * C().scale;
}
float FixedDeltaTime() { return 0.02f; }

void Reset(float first) {
  auto& c = C();
  c.unscaled = Capped(first);
  c.scale = 1;
  c.delta = c.unscaled;
  c.time = 0;
  c.frame = 0;
  c.start = std::chrono::steady_clock::now();
}

void Advance(float unscaledDelta) {
  auto& c = C();
  c.unscaled = Capped(unscaledDelta);
  c.delta = c.unscaled * c.scale;
  c.time += c.delta;
  ++c.frame;
}

}  // namespace eng::Time
