/*
 * Keeps the pad's state in statics shared by all its buttons. Q_Input and the flags follow the
 * latest press or release, while sHeldCount tracks each direction separately for Q_Held.
 */
#include "input/Q_InGamebtnController.h"

#include "library/Utility/Register.h"

bool Q_InGamebtnController::Q_CheakBtnType(Q_Type type) {
  return type == Q_Type::A || type == Q_Type::D || type == Q_Type::W || type == Q_Type::S;
}

eng::Vec3 Q_InGamebtnController::Q_ReturnBtnType(Q_Type type) {
  switch (type) {
    case Q_Type::A: Q_IsA = true; return {-1, 0, 0};
    case Q_Type::D: Q_IsD = true; return {1, 0, 0};
    case Q_Type::W: Q_IsW = true; return {0, 1, 0};
    case Q_Type::S: Q_IsS = true; return {0, -1, 0};
    default:
      Q_IsA = Q_IsW = Q_IsS = Q_IsD = false;
      return {0, 0, 0};
  }
}

void Q_InGamebtnController::OnPressDown(const eng::PointerEvent* e) {
  if (!e || !Q_CheakBtnType(myType)) return;
  Q_Input = Q_ReturnBtnType(myType);
  // mHeld lets an instance count once however often it is pressed, so Unhold takes back exactly
  // what was added.
  if (!mHeld) ++sHeldCount[static_cast<size_t>(myType)];
  mHeld = true;
}

void Q_InGamebtnController::Unhold() {
  if (mHeld) --sHeldCount[static_cast<size_t>(myType)];
  mHeld = false;
}

void Q_InGamebtnController::OnPressUp(const eng::PointerEvent* e) {
  if (!e || !Q_CheakBtnType(myType)) return;
  Unhold();
  // With A and D held, releasing A zeroes this although Q_Held(D) stays true.
  Q_Input = {0, 0, 0};
  Q_IsA = Q_IsW = Q_IsS = Q_IsD = false;
}

ZO_REGISTER(Q_InGamebtnController) {
  Field("myType", &Q_InGamebtnController::myType);
}
