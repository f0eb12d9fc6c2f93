/*
 * Adds its click listener once, in OnFirstUpdate; the flags it sets are static, so all instances
 * share them and two clicks before a read count as one.
 */
#include "input/Q_MenuBtn.h"

#include "engine/Log.h"
#include "engine/Ui.h"
#include "library/Utility/Register.h"

void Q_MenuBtn::OnFirstUpdate() {
  auto* button = GetComponent<eng::UIButton>();
  if (!button) {
    eng::Log::Error("Q_MenuBtn: no UIButton on '" + Obj().Name() + "'");
    return;
  }
  // The listener goes through a Ref and tests it on each click, so a click does nothing once the
  // Ref no longer resolves.
  button->AddClickListener([self = eng::Ref<Q_MenuBtn>(this)] {
    if (Q_MenuBtn* btn = self.Get()) btn->OnClick();
  });
}

void Q_MenuBtn::OnClick() {
  switch (myType) {
    case Q_Type::A: ADown_MainMenu = true; break;
    case Q_Type::D: DDown_MainMenu = true; break;
    case Q_Type::Space: SpaceDown_MainMenu = true; break;
    case Q_Type::noe: break;
  }
}

ZO_REGISTER(Q_MenuBtn) {
  Field("myType", &Q_MenuBtn::myType);
}
