// ZoSpriteAnimation on the mobile variant of the sprite material (the digits of ZoSpriteNumber). The
// engine draws both variants alike, so only the class differs.
#pragma once
#include "presentation/ZoSpriteAnimation.h"

class ZoSpriteAnimationM : public ZoSpriteAnimation {};
