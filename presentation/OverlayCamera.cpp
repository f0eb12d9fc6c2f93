/*
 * Draws one layer's renderers in a pass of their own. OnCreate takes the layer out of the camera's
 * normal view, PutOnLayer moves objects onto it, and OnOverlayDraw gathers, sorts and draws what
 * is there. The list is gathered anew in each pass, so no renderer pointer is kept between frames.
 */
#include "presentation/OverlayCamera.h"

#include <algorithm>
#include <vector>

#include "engine/Render.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void OverlayCamera::PutOnLayer(eng::Object* obj, int layer) {
  if (!obj) return;
  obj->SetLayer(layer);
  // Children attached after this call keep their own layer until it is called again.
  for (size_t i = 0; i < obj->ChildCount(); ++i) PutOnLayer(obj->Child(i), layer);
}

void OverlayCamera::OnCreate() {
  // Layer is a bit number here: 9 clears 0x200. The mask is changed only at creation, so Layer
  // must be set before that.
  if (eng::Camera* cam = GetComponent<eng::Camera>()) cam->CullingMask &= ~(1u << Layer);
}

void OverlayCamera::OnOverlayDraw() {
  eng::Camera* cam = GetComponent<eng::Camera>();
  if (!cam || !cam->Enabled()) return;
  struct Item {
    eng::MeshRenderer* renderer;
    float depth;
  };
  std::vector<Item> items;
  for (eng::MeshRenderer* r : eng::World::Get().FindComponents<eng::MeshRenderer>()) {
    const eng::Object& o = r->Obj();
    if (o.Layer() != Layer || !r->Enabled() || r->Removed() || o.Doomed() || !o.ActiveInHierarchy()) continue;
    if (r->Visible && r->MeshData) items.push_back({r, o.Position().z});
  }
  // Larger z is drawn first so that nearer sprites cover it; the stable sort keeps equal ones in
  // walk order.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.renderer->SortingOrder != b.renderer->SortingOrder) return a.renderer->SortingOrder < b.renderer->SortingOrder;
    return a.depth > b.depth;
  });
  for (const Item& it : items) {
    eng::MeshRenderer* r = it.renderer;
    eng::Renderer::DrawMesh(*cam, *r->MeshData, r->Obj().WorldMatrix(), r->MainTexture.get(), r->TintColor,
                            r->TextureOffset, r->TextureScale);
  }
}

ZO_REGISTER(OverlayCamera) { Field("Layer", &OverlayCamera::Layer); }
