// A quad that plays texture-frame animations on the engine's frame time (at most one frame per
// engine frame). Frames name a texture, a clip (y from the texture bottom) and the quad's centre.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "presentation/Sprite.h"
#include "presentation/SpriteMesh.h"

class SpriteTexAnim : public Sprite {
 public:
  enum class AnimLoop { None = 0, Loop = 1 };
  struct AnimInfo {
    int BeginFrame = 0;
    int EndFrame = 0;
    float Interval = 0.05f;  // seconds per frame; 0 or less holds the frame
    AnimLoop Loop = AnimLoop::Loop;
  };
  struct FrameInfo {
    int TextureIndex = 0;
    eng::Rect ClipRect;  // width and height both 0: the whole texture
    eng::Vec2 Offset;    // the quad's centre
  };

  std::vector<std::shared_ptr<eng::Texture>> Textures;
  std::vector<std::string> LocalizeTexturePaths;
  std::vector<AnimInfo> Animations;
  std::vector<FrameInfo> Frames;

  // Restarts the animation at AnimationIndex from its first frame.
  void UpdateAnimation();
  // Shows FrameIndex now.
  void UpdateFrame();
  void StopAnimation() override { mAnimationRunning = false; }
  void UpdateAll() override { UpdateAnimation(); }
  bool AnimationRunning() const { return mAnimationRunning; }
  const SpriteMesh* Quad() const { return mSpriteMesh.get(); }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  int mAnimationIndexOld = -1;
  int mFrameIndexOld = -1;
  AnimInfo mAnimInfo;
  bool mAnimValid = false;  // mAnimInfo names an existing animation
  std::shared_ptr<eng::Texture> mTexture;
  bool mAnimationRunning = true;
  float mElapsedTime = 0;
  std::unique_ptr<SpriteMesh> mSpriteMesh;
};
