// Frame clock. During frame k, DeltaTime is the scaled length of that frame (1/60 in headless runs),
// Time the float sum of earlier deltas plus this one, FrameCount is k.
#pragma once
#include <cstdint>

namespace eng::Time {
float DeltaTime();          // scaled, capped at MaximumDeltaTime before scaling
float UnscaledDeltaTime();
float TimeSinceStart();     // scaled
float RealtimeSinceStart(); // wall clock seconds (not used by game logic in headless runs)
uint64_t FrameCount();
float TimeScale();
void SetTimeScale(float s);
float FixedDeltaTime();     // 0.02
constexpr float MaximumDeltaTime = 1.0f / 3.0f;

// Engine-side: start the clock at frame 0 with the given first delta; advance to the next frame.
void Reset(float firstUnscaledDelta);
void Advance(float unscaledDelta);
}  // namespace eng::Time
