/*
 * Registers the hint's three flags as named fields; it holds no logic.
 */
#include "input/OnScreenButtonHint.h"

#include "library/Utility/Register.h"

ZO_REGISTER(OnScreenButtonHint) {
  Field("Menu", &OnScreenButtonHint::Menu);
  Field("Pad", &OnScreenButtonHint::Pad);
  Field("Space", &OnScreenButtonHint::Space);
}
