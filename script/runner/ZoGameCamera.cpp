#include "script/runner/ZoGameCamera.h"

#include "library/Utility/Register.h"

namespace { constexpr float HALF_HEIGHT = 240; }  // world units: one unit per pixel on the 480-high screen

void ZoGameCamera::OnCreate() {
  if (auto* cam = GetComponent<eng::Camera>()) cam->OrthographicSize = HALF_HEIGHT;
  eng::MeshRenderer* screen = Material.Get();
  if (screen && screen->MainTexture) mRenderTexture = screen->MainTexture;
  SetupRenderTexture();
  // Its contents are re-created on the next draw.
  if (mRenderTexture) mRenderTexture->Release();
}

std::shared_ptr<eng::Texture> ZoGameCamera::SetupRenderTexture() {
  if (!mRenderTexture)
    mRenderTexture = eng::Texture::CreateRenderTarget(RENDER_TEXTURE_SIZE, RENDER_TEXTURE_SIZE, "ZoGameCamera");
  if (auto* cam = GetComponent<eng::Camera>()) cam->TargetTexture = mRenderTexture;
  if (eng::MeshRenderer* screen = Material.Get()) screen->MainTexture = mRenderTexture;
  return mRenderTexture;
}

// Back in the foreground the target's contents are dropped and re-created on the next draw.
void ZoGameCamera::OnAppPause(bool paused) {
  if (!paused && mRenderTexture) mRenderTexture->Release();
}

ZO_REGISTER(ZoGameCamera) {
  Field("Material", &ZoGameCamera::Material);
}
