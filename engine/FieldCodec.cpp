/*
 * Fills float-based fields from JSON arrays and loads resource fields by kind for the templates in
 * the header.
 */
#include "engine/FieldCodec.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace eng {

bool JsonFloats(const nlohmann::json& j, float* out, size_t n) {
  // A shorter array leaves the remaining floats untouched: three numbers for a four-float Color
  // keep its alpha.
  if (!j.is_array() || j.size() < 2 || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

std::shared_ptr<void> LoadResourceForField(const std::string& path, int kind) {
  std::shared_ptr<void> r;
  switch (kind) {
    // Type-erased here; `kind` must match the type the caller casts back to.
    case kTexture: r = Resources::LoadTexture(path); break;
    case kMesh: r = Resources::LoadMesh(path); break;
    case kTemplate: r = Resources::LoadTemplate(path); break;
    case kText: r = Resources::LoadText(path); break;
    case kSound: r = Resources::LoadSound(path); break;
    default: break;
  }
  if (!r) Log::Warning("resource not found: " + path);
  return r;
}

}  // namespace eng
