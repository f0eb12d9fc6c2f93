/*
 * Registers GuiTouchButton on top of GuiButton, with no fields of its own.
 */
#include "input/GuiTouchButton.h"

#include "library/Utility/Register.h"

ZO_REGISTER(GuiTouchButton) { Base<GuiButton>("GuiButton"); }
