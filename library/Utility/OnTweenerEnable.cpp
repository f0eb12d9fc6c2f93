#include "library/Utility/OnTweenerEnable.h"

#include "library/Utility/ITweener.h"
#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void OnTweenerEnable::OnActivate() {
  std::vector<eng::Ref<ITweener>> tweens;
  for (ITweener* t : Obj().GetComponentsInChildren<ITweener>()) tweens.emplace_back(t);
  // Enabling a tween runs its hooks, which may change the hierarchy: hold the list by references.
  for (const auto& ref : tweens) {
    ITweener* t = ref.Get();
    if (!t) continue;
    if (tweenResetToBeginning) {
      t->ResetToBeginning();
      t->SetProgress(0);
    }
    t->SetEnabled(true);
  }
}

ZO_REGISTER(OnTweenerEnable) { Field("tweenResetToBeginning", &OnTweenerEnable::tweenResetToBeginning); }

}  // namespace Quarvo::Utility
