#include "library/Utility/AutoCloneMaterialInstance.h"

#include <memory>

#include "library/Utility/Register.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

void AutoCloneMaterialInstance::OnCreate() {
  IRenderer* r = GetComponent<IRenderer>();
  if (!r) return;
  if (auto m = r->Material()) r->SetMaterial(std::make_shared<eng::MaterialAsset>(*m));
}

ZO_REGISTER(AutoCloneMaterialInstance) {}

}  // namespace Quarvo::Utility
