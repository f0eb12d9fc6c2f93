/*
 * Subscribes to the UIButton on the same object at the first update and turns its clicks into a
 * static flag chosen by myType, shared by all instances.
 */
#include "input/Q_ContinueScene.h"

#include "engine/Log.h"
#include "engine/Ui.h"
#include "library/Utility/Register.h"

void Q_ContinueScene::OnFirstUpdate() {
  auto* button = GetComponent<eng::UIButton>();
  if (!button) {
    eng::Log::Error("Q_ContinueScene: no UIButton on '" + Obj().Name() + "'");
    return;
  }
  // The listener tests its Ref at each click instead of relying on a raw pointer.
  button->AddClickListener([self = eng::Ref<Q_ContinueScene>(this)] {
    if (Q_ContinueScene* btn = self.Get()) btn->OnClick();
  });
}

void Q_ContinueScene::OnClick() {
  switch (myType) {
    case Q_Type::A: ADown_Continue = true; break;
    case Q_Type::D: DDown_Continue = true; break;
    case Q_Type::Space: SpaceDown_Continue = true; break;
    // The default type; a click then sets nothing.
    case Q_Type::noe: break;
  }
}

ZO_REGISTER(Q_ContinueScene) {
  Field("myType", &Q_ContinueScene::myType);
}
