/*
 * Builds the window frame once, at creation, as a 4 by 4 grid of vertices joined into nine cells;
 * later field changes leave the mesh as it is.
 */
#include "presentation/SpriteWindow.h"

#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"

void SpriteWindow::OnCreate() {
  auto* r = SpriteUtil::EnsureRenderer(GetObject());
  if (Texture) r->MainTexture = Texture;
  else Texture = r->MainTexture;
  const float w = WindowSize.x, h = WindowSize.y, c = CellSize;
  // Centred on the origin: width 100 with CellSize 10 gives -50, -40, 40, 50.
  const float xs[4] = {-w / 2, -w / 2 + c, w / 2 - c, w / 2};
  const float ys[4] = {-h / 2, -h / 2 + c, h / 2 - c, h / 2};
  mMesh = std::make_shared<eng::Mesh>();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      mMesh->vertices.emplace_back(xs[j], ys[i], 0.0f);
      mMesh->uv.emplace_back(j / 3.0f, i / 3.0f);
    }
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // The cell's lower-left vertex; b + 4 is the one above it. The middle cell has b = 5 and
      // uses 5, 6, 10 and 9.
      int b = 4 * row + col;
      mMesh->indices.insert(mMesh->indices.end(), {b, b + 1, b + 5, b, b + 5, b + 4});
    }
  r->MeshData = mMesh;
}

ZO_REGISTER(SpriteWindow) {
  Base<Sprite>("Sprite");
  Field("Texture", &SpriteWindow::Texture);
  Field("CellSize", &SpriteWindow::CellSize);
  Field("WindowSize", &SpriteWindow::WindowSize);
}
