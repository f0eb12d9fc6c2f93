// Operations on script-created sprite objects and the vertex colours that colour tweens read and write.
#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Render.h"

class SpriteUtil {
 public:
  // Gives `obj` a centred quad of the texture's pixel size; an existing mesh and renderer are kept.
  static void CreateSpriteFromTexture(eng::Object* obj, const std::shared_ptr<eng::Texture>& texture);
  // Every vertex colour of the object's mesh; for a text object, its text mesh colour.
  static void SetVerticesColor(eng::Object* obj, eng::Color color);
  // The first vertex colour, or the text mesh colour; transparent black otherwise.
  static eng::Color GetVerticesColor(eng::Object* obj);

  // "GameTextures/" + path + the language suffix; null when that texture does not exist.
  static std::shared_ptr<eng::Texture> LoadLocalizedTexture(const std::string& path);
  // The renderer of `obj`, added when missing; `added` tells whether it was added.
  static eng::MeshRenderer* EnsureRenderer(eng::Object* obj, bool* added = nullptr);
};
