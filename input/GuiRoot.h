// A plain Gui component placed by scene data as the root of a widget tree.
#pragma once
#include "input/GuiComponent.h"

class GuiRoot : public GuiComponent {};
