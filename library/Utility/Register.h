// The game's name for component registration: ZO_REGISTER(Class) { Field(...); Method(...); }
#pragma once
#include "engine/Registry.h"

#define ZO_REGISTER(C) ENGINE_REGISTER(C)
