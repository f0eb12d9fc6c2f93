/*
 * Copies a UI graphic's finished mesh into the MeshRenderer on the same object, at creation and
 * later whenever the graphic is dirty. Rebuild clears the dirty mark, which stops the copying
 * until the next change.
 */
#include "library/Utility/UIGraphicMeshRenderer.h"

#include <memory>

#include "engine/Render.h"
#include "library/Utility/Register.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

void UIGraphicMeshRenderer::Refresh() {
  UIGraphic* g = GetComponent<UIGraphic>();
  eng::MeshRenderer* r = GetComponent<eng::MeshRenderer>();
  // Leaving before Rebuild keeps the dirty mark, so a later frame tries again.
  if (!g || !r) return;
  const UIMesh& ui = g->Rebuild();
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->vertices.reserve(ui.vertices.size());
  for (const UIVertex& v : ui.vertices) {
    mesh->vertices.push_back(v.position);
    mesh->uv.push_back(v.uv0);
    mesh->colors.push_back(v.color.ToColor());
  }
  mesh->indices = ui.indices;
  r->MeshData = std::move(mesh);
  r->MainTexture = g->MainTexture();
}

void UIGraphicMeshRenderer::OnLateFrame() {
  const UIGraphic* g = GetComponent<UIGraphic>();
  if (g && g->VerticesDirty()) Refresh();
}

ZO_REGISTER(UIGraphicMeshRenderer) {}

}  // namespace Quarvo::Utility
