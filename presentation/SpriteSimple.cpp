/*
 * Builds one textured quad from the public fields. Creation settles which texture is used and
 * hands the mesh to the renderer; UpdateAll then refills that same SpriteMesh. A changed field
 * shows only after UpdateAll, and a new Texture also needs UpdateTexture, because UpdateAll reads
 * the texture for its coordinates and size but does not assign it to the renderer.
 */
#include "presentation/SpriteSimple.h"

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

void SpriteSimple::OnCreate() {
  bool added = false;
  auto* r = SpriteUtil::EnsureRenderer(GetObject(), &added);
  // A renderer we add is a new material of this object alone.
  if (added) eng::Log::Info("create material : " + Obj().Name());
  if (!LocalizeTexturePath.empty())
    if (auto t = SpriteUtil::LoadLocalizedTexture(LocalizeTexturePath)) Texture = t;
  // With no texture set or loaded, the sprite adopts the renderer's own, so that clipping and
  // fitting have dimensions to work with.
  if (Texture) UpdateTexture();
  else Texture = r->MainTexture;
  mSpriteMesh = std::make_unique<SpriteMesh>();
  r->MeshData = mSpriteMesh->Mesh();
  UpdateAll();
}

void SpriteSimple::UpdateTexture() {
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->MainTexture = Texture;
}

void SpriteSimple::UpdateAll() {
  if (!mSpriteMesh) return;
  if (ClipEnabled) {
    mSpriteMesh->UpdateUVs(Flip, ClipRect, Texture.get());
    if (PixelFitting) Size = eng::Vec2(ClipRect.width, ClipRect.height);
  } else {
    mSpriteMesh->SetUVs(Flip, 0, 1, 0, 1);
    if (PixelFitting && Texture)
      Size = eng::Vec2(static_cast<float>(Texture->width), static_cast<float>(Texture->height));
  }
  // Must follow the branches above, since fitting may just have replaced Size: a 64 by 32 clip
  // gives a 64 by 32 quad.
  mSpriteMesh->UpdateVertices(AnchorX, AnchorY, Size);
  mSpriteMesh->UpdateColors(MainColor);
  mSpriteMesh->UpdateMesh();
}

ZO_REGISTER(SpriteSimple) {
  Base<Sprite>("Sprite");
  Field("Size", &SpriteSimple::Size);
  Field("Texture", &SpriteSimple::Texture);
  Field("LocalizeTexturePath", &SpriteSimple::LocalizeTexturePath);
  Field("ClipRect", &SpriteSimple::ClipRect);
  Field("MainColor", &SpriteSimple::MainColor);
  Field("ClipEnabled", &SpriteSimple::ClipEnabled);
  Field("PixelFitting", &SpriteSimple::PixelFitting);
  Field("AnchorX", &SpriteSimple::AnchorX);
  Field("AnchorY", &SpriteSimple::AnchorY);
  Field("Flip", &SpriteSimple::Flip);
}
