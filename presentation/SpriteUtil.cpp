#include "presentation/SpriteUtil.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "presentation/GlyphTextMesh.h"
#include "presentation/SpriteMesh.h"

#include "core/ZoLocalization.h"

// Only the suffixed name: when it is missing the sprite keeps the texture it was given.
std::shared_ptr<eng::Texture> SpriteUtil::LoadLocalizedTexture(const std::string& path) {
  return eng::Resources::LoadTexture("GameTextures/" + path + ZoLocalization::GetResourceFileNamePrefix());
}

eng::MeshRenderer* SpriteUtil::EnsureRenderer(eng::Object* obj, bool* added) {
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  if (added) *added = r == nullptr;
  if (!r) r = obj->AddComponent<eng::MeshRenderer>();
  return r;
}

void SpriteUtil::CreateSpriteFromTexture(eng::Object* obj, const std::shared_ptr<eng::Texture>& texture) {
  if (!obj || !texture) {
    eng::Log::Error("sprite: CreateSpriteFromTexture needs an object and a texture");
    return;
  }
  SpriteMesh quad;
  quad.UpdateVertices(SpriteAnchor::Middle, SpriteAnchor::Middle,
                      eng::Vec2(static_cast<float>(texture->width), static_cast<float>(texture->height)));
  quad.UpdateMesh();
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  if (r) {
    if (!r->MeshData) r->MeshData = quad.Mesh();
    return;
  }
  r = obj->AddComponent<eng::MeshRenderer>();
  r->MeshData = quad.Mesh();
  eng::Log::Info("create material : " + obj->Name());
  r->MainTexture = texture;
}

namespace {
// The text mesh whose colour stands for the object's: one on the object itself, else (when the object
// draws no mesh of its own) the first on an active object below it.
GlyphTextMesh* ColourTextMesh(eng::Object* obj, eng::MeshRenderer* r) {
  if (auto* tm = obj->GetComponent<GlyphTextMesh>()) return tm;
  if (r && !r->MeshData) return obj->GetComponentInChildren<GlyphTextMesh>(false);
  return nullptr;
}
}  // namespace

void SpriteUtil::SetVerticesColor(eng::Object* obj, eng::Color color) {
  if (!obj) return;
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  if (GlyphTextMesh* tm = ColourTextMesh(obj, r)) {
    tm->Color = color;
    return;
  }
  if (!r || !r->MeshData || r->MeshData->colors.empty()) return;
  // A mesh loaded from resources is shared by every sprite on it: colour a private copy instead.
  if (!r->MeshData->path.empty()) {
    auto own = std::make_shared<eng::Mesh>(*r->MeshData);
    own->path.clear();
    r->MeshData = own;
  }
  for (auto& c : r->MeshData->colors) c = color;
}

eng::Color SpriteUtil::GetVerticesColor(eng::Object* obj) {
  if (!obj) return eng::Color(0, 0, 0, 0);
  auto* r = obj->GetComponent<eng::MeshRenderer>();
  if (GlyphTextMesh* tm = ColourTextMesh(obj, r)) return tm->Color;
  if (r && r->MeshData && !r->MeshData->colors.empty()) return r->MeshData->colors.front();
  return eng::Color(0, 0, 0, 0);
}
