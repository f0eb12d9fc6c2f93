/*
 * Gives sprites a common quad mesh and shows a part of a texture on it. Ensure prepares the
 * renderer, then ApplyClip selects the part and sizes the object.
 */
#include "presentation/SharedPlane.h"

#include "engine/Log.h"
#include "engine/Resources.h"

std::shared_ptr<eng::Mesh> SharedPlane::Mesh() {
  auto mesh = eng::Resources::LoadMesh("GameMeshes/SimplePlane");
  // Keeps a missing mesh from being logged again on each call.
  static bool sReported = false;
  if (!mesh && !sReported) {
    sReported = true;
    eng::Log::Error("sprite: mesh 'GameMeshes/SimplePlane' not found");
  }
  return mesh;
}

eng::MeshRenderer* SharedPlane::Ensure(eng::Object* obj) {
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  if (!r) r = obj->AddComponent<eng::MeshRenderer>();
  // A mesh already set on the renderer is kept.
  if (!r->MeshData) r->MeshData = Mesh();
  return r;
}

void SharedPlane::ApplyClip(eng::Object* obj, eng::MeshRenderer* r, eng::Rect clip, const eng::Texture* texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0) return;
  float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
  // Turns y from the top into an offset from the bottom: height 100, clip y 10 and clip height 20
  // give 0.7.
  r->TextureOffset = eng::Vec2(clip.x / w, (h - clip.y - clip.height) / h);
  r->TextureScale = eng::Vec2(clip.width / w, clip.height / h);
  obj->SetLocalScale(eng::Vec3(clip.width, clip.height, 1));
}
