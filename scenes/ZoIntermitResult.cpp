#include "scenes/ZoIntermitResult.h"

#include <algorithm>

#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"

int ZoIntermitResult::FrameOf(int comment) { return std::min(std::max(comment, 0), 6); }

void ZoIntermitResult::OnFirstUpdate() {
  if (ZoSpriteAnimation* anim = GetComponent<ZoSpriteAnimation>()) {
    anim->SetFrame(FrameOf(Comment));
    anim->UpdateFrame();
  }
}

ZO_REGISTER(ZoIntermitResult) {}
