// One still texture on the shared plane, optionally clipped (y from the texture's top).
#pragma once
#include <memory>
#include <string>

#include "engine/Render.h"

class ZoSprite : public eng::Component {
 public:
  std::shared_ptr<eng::Texture> Texture;
  std::string LocalizeTexturePath;
  eng::Rect ClipRect;  // width or height 0: the whole texture

 protected:
  void OnFirstUpdate() override;
};
