/*
 * Registers GuiRoot on top of GuiComponent, with no fields of its own.
 */
#include "input/GuiRoot.h"

#include "library/Utility/Register.h"

ZO_REGISTER(GuiRoot) { Base<GuiComponent>("GuiComponent"); }
