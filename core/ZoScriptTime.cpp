/*
 * Holds the script clock's single value, 0 until first written.
 */
#include "core/ZoScriptTime.h"

float ZoScriptTime::DeltaTime = 0;
