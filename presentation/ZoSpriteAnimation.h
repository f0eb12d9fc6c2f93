// Texture-frame animations on the shared plane, stepped on the script clock: pausing the script
// freezes them. Stages write AnimationIndex and may call OnFrame at once to show the change.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"

class ZoSpriteAnimation : public eng::Component {
 public:
  enum class AnimLoop { None = 0, Loop = 1 };
  struct AnimationInfo {
    int BeginFrame = 0;
    int EndFrame = 0;
    float Interval = 0.05f;  // seconds per frame; 0 or less is a still frame
    AnimLoop Loop = AnimLoop::Loop;
  };
  struct FrameInfo {
    int TextureIndex = 0;
    eng::Rect ClipRect;   // y counted from the texture's top
    eng::Vec3 Position;   // local position, used with UsePosition
  };

  std::vector<std::shared_ptr<eng::Texture>> Textures;
  std::vector<std::string> LocalizeTexturePaths;
  std::vector<AnimationInfo> Animations;
  std::vector<FrameInfo> Frames;  // empty: frame n is texture n, unclipped
  int AnimationIndex = 0;
  bool UsePosition = false;

  // The per-frame step; public because stages call it right after changing AnimationIndex.
  void OnFrame() override;
  // Shows the current frame when it differs from the frame last shown.
  void UpdateFrame();
  int Frame() const { return mFrame; }
  // Sets the frame, wrapping past EndFrame by the animation's loop rule; running again.
  void SetFrame(int value);
  void Restart();
  // Sets the loop rule of the current animation record, taking effect from this frame on.
  void SetCurrentLoop(AnimLoop loop);
  bool AnimRunning() const { return mAnimRunning; }
  int FrameCount() const;
  bool HasFrameInfo() const { return !Frames.empty(); }
  // Whether pos lies in the world rectangle of the object's world position and scale.
  bool HitTest(eng::Vec3 pos) const;

 protected:
  void OnCreate() override;
  void OnFirstUpdate() override;
  // Adds the renderer drawing the shared plane when the object has none.
  void EnsureRenderer();
  void Warn(const std::string& what) const;

 private:
  float mElapsedTime = 0;
  int mFrame = 0;
  int mOldFrame = -1;
  int mIndex = 0;
  bool mAnimRunning = false;
  AnimationInfo mAnimInfo;
  bool mAnimValid = false;  // mAnimInfo names an existing animation
};
