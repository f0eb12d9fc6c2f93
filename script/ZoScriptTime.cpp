/*
 * Defines the delta time shared by script code, zero at start.
 */
#include "script/ZoScriptTime.h"

float ZoScriptTime::DeltaTime = 0;
