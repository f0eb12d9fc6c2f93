/*
 * Sets the picture up once, at the first update: the texture is settled first because both the
 * scaling and the clipping need its size.
 */
#include "presentation/ZoSprite.h"

#include "library/Utility/Register.h"
#include "presentation/SharedPlane.h"
#include "presentation/SpriteUtil.h"

void ZoSprite::OnFirstUpdate() {
  // A failed load keeps the Texture already set.
  if (!LocalizeTexturePath.empty())
    if (auto t = SpriteUtil::LoadLocalizedTexture(LocalizeTexturePath)) Texture = t;
  eng::MeshRenderer* r = SharedPlane::Ensure(GetObject());
  // Unclipped, the local scale becomes the pixel size, so a 64 x 32 texture gives (64, 32, 1);
  // without a texture the scale stays.
  if (ClipRect.width == 0 || ClipRect.height == 0) {
    if (Texture)
      Obj().SetLocalScale(eng::Vec3(static_cast<float>(Texture->width), static_cast<float>(Texture->height), 1));
  } else {
    SharedPlane::ApplyClip(GetObject(), r, ClipRect, Texture.get());
  }
  r->MainTexture = Texture;
}

ZO_REGISTER(ZoSprite) {
  Field("Texture", &ZoSprite::Texture);
  Field("LocalizeTexturePath", &ZoSprite::LocalizeTexturePath);
  Field("ClipRect", &ZoSprite::ClipRect);
}
