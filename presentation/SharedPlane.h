// The one unit quad "GameMeshes/SimplePlane" that the shared-plane sprites draw, stretched by their
// local scale. Clip rectangles here count y from the texture's TOP.
#pragma once
#include <memory>

#include "engine/Object.h"
#include "engine/Render.h"

class SharedPlane {
 public:
  // The shared mesh (cached by the resource loader); null, logged once, when the resource is missing.
  static std::shared_ptr<eng::Mesh> Mesh();
  // The renderer of `obj` drawing the shared plane; added (or given the mesh) when missing.
  static eng::MeshRenderer* Ensure(eng::Object* obj);
  // Applies a clip rectangle (y from the top) of `texture` as texture offset and scale, and sets the
  // object's local scale to the clip's size. A missing or empty texture leaves everything unchanged.
  static void ApplyClip(eng::Object* obj, eng::MeshRenderer* r, eng::Rect clip, const eng::Texture* texture);
};
