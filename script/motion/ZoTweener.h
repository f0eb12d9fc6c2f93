// Timed interpolation of an object's local position, scale, rotation, sprite vertex colour and perspective,
// once, looped or forth and back, linear or easing out, in script time or engine time.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class ZoTweener : public eng::Component {
 public:
  enum LoopProperty : int { None = 0, Loop = 1, Mirror = 2, MirrorLoop = 3 };
  // Channels (bit set); UsePositionAdd is read by the move command only.
  enum UseFlags {
    UsePosition = 1,
    UsePositionAdd = 2,
    UseScale = 4,
    UseRotation = 8,
    UseColor = 16,
    UsePers = 32,
    UseStart = 64,  // keep the start values given instead of capturing them
  };

  float Duration = 1;  // seconds
  LoopProperty LoopProp = None;
  bool AutoDestroy = true;
  bool IgnoreZ = false;
  float ScaleFactor = 1;  // below 1 the rate eases out
  bool UseScriptTime = false;
  int UseFlag = 0;
  eng::Vec3 StartPosition, EndPosition;
  eng::Vec3 StartScale{1, 1, 1}, EndScale{1, 1, 1};
  eng::Vec3 StartRotation, EndRotation;  // Euler degrees, interpolated without wrapping
  eng::Color StartColor{0, 0, 0, 0}, EndColor{0, 0, 0, 0};
  eng::Vec3 VPoint;  // vanishing point of the perspective channel
  float StartPersZ = 1, EndPersZ = 1;
  eng::Ref<ZoTweener> Successor;  // enabled when this tween ends

  bool IsPlaying() const { return mIsPlaying; }
  float ElapsedTime() const { return mElapsedTime; }
  void SetElapsedTime(float t) { mElapsedTime = t; }

  void Play(bool playing) { mIsPlaying = playing; }
  // Captures the start values (unless UseStart), applies the current time, then plays from `fromTime`.
  void StartTween(float fromTime);
  void TweenPosition(eng::Vec3 start, eng::Vec3 end);
  void TweenColor(eng::Color start, eng::Color end);
  // 0..1 at the elapsed time, after loop, mirror and ease.
  float GetTweenRate() const;

  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  void CaptureAndApply();
  void UpdateGeometry(float rate);

  bool mIsPlaying = true;
  float mElapsedTime = 0;
};
