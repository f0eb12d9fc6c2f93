/*
 * Registers the sprite family's common index fields and words its warnings; a sprite without an
 * object is named ''.
 */
#include "presentation/Sprite.h"

#include "engine/Log.h"
#include "library/Utility/Register.h"

void Sprite::Warn(const std::string& what) const {
  eng::Log::Warning("sprite: " + what + " on '" + (GetObject() ? GetObject()->Name() : std::string()) + "'");
}

ZO_REGISTER(Sprite) {
  Field("AnimationIndex", &Sprite::AnimationIndex);
  Field("FrameIndex", &Sprite::FrameIndex);
}
