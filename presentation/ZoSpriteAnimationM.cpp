/*
 * Registers the class on top of ZoSpriteAnimation and adds no fields of its own.
 */
#include "presentation/ZoSpriteAnimationM.h"

#include "library/Utility/Register.h"

ZO_REGISTER(ZoSpriteAnimationM) { Base<ZoSpriteAnimation>("ZoSpriteAnimation"); }
