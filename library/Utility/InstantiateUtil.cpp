/*
 * Turns a template, given directly or by resource path, into a live object: it is copied without a
 * parent, attached, moved to the local origin and renamed. Null comes back if there is no template
 * or the copy fails.
 */
#include "library/Utility/InstantiateUtil.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/ResourcesLoadUtil.h"

namespace Quarvo::Utility {

eng::Object* InstantiateUtil::Instantiate(eng::Object* parentObj, const std::string& createResourcePath) {
  return Instantiate(parentObj, ResourcesLoadUtil::GetGameObj(createResourcePath, false));
}

eng::Object* InstantiateUtil::Instantiate(eng::Object* parentObj, const std::shared_ptr<eng::Template>& createObj) {
  if (!createObj) {
    eng::Log::Error("InstantiateUtil: no template to copy");
    return nullptr;
  }
  eng::Object* copy = eng::World::Get().Instantiate(*createObj, nullptr);
  if (!copy) return nullptr;
  if (parentObj) copy->SetParent(parentObj, false);
  copy->SetLocalPosition(eng::Vec3());
  copy->SetLocalEuler(eng::Vec3());
  std::string name = copy->Name();
  // Strips a single trailing suffix: "Coin(Clone)" becomes "Coin", while a name with it elsewhere
  // is kept.
  const std::string clone = "(Clone)";
  if (name.size() >= clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
    name.resize(name.size() - clone.size());
  copy->SetName(name);
  return copy;
}

}  // namespace Quarvo::Utility
