// An object template copied as a child of a scene object, at the parent's origin with no local rotation,
// named exactly as the template.
#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"

namespace Quarvo::Utility {

class InstantiateUtil {
 public:
  // Null (logged) when the path names no template.
  static eng::Object* Instantiate(eng::Object* parentObj, const std::string& createResourcePath);
  static eng::Object* Instantiate(eng::Object* parentObj, const std::shared_ptr<eng::Template>& createObj);
};

}  // namespace Quarvo::Utility
