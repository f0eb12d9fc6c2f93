// The stage camera of a runner (child "GameCamera"): draws the trim-window layer into a square render
// target that the runner's target screen shows.
#pragma once
#include <memory>

#include "engine/Render.h"

class ZoGameCamera : public eng::Component {
 public:
  static constexpr int RENDER_TEXTURE_SIZE = 720;  // pixels, both ways

  // The renderer whose main texture is the render target (the target screen's).
  eng::Ref<eng::MeshRenderer> Material;

  // Makes the render target when none exists and draws into it; returns it.
  std::shared_ptr<eng::Texture> SetupRenderTexture();
  const std::shared_ptr<eng::Texture>& RenderTexture() const { return mRenderTexture; }
  bool RenderTextureEnabled() const { return mRenderTexture != nullptr; }

 protected:
  void OnCreate() override;
  void OnAppPause(bool paused) override;

 private:
  std::shared_ptr<eng::Texture> mRenderTexture;
};
