// A nine-slice window frame of WindowSize pixels whose border cells are CellSize wide; the texture is
// cut into equal thirds whatever CellSize is.
#pragma once
#include <memory>

#include "engine/Render.h"
#include "presentation/Sprite.h"

class SpriteWindow : public Sprite {
 public:
  std::shared_ptr<eng::Texture> Texture;
  float CellSize = 0;
  eng::Vec2 WindowSize;

  const std::shared_ptr<eng::Mesh>& Mesh() const { return mMesh; }

 protected:
  void OnCreate() override;

 private:
  std::shared_ptr<eng::Mesh> mMesh;
};
