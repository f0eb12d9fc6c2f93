// At creation gives the object's renderer its own copy of its material, so changes to it touch this
// object only. Nothing happens without a renderer or a material.
#pragma once
#include "engine/Object.h"

namespace Quarvo::Utility {

class AutoCloneMaterialInstance : public eng::Component {
 protected:
  void OnCreate() override;
};

}  // namespace Quarvo::Utility
