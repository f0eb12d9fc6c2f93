/*
 * Moves one edge of the inherited clip rectangle across the texture while the opposite edge stays.
 * The first update puts the moving edge on its starting side; each frame then places it by the
 * elapsed fraction of Duration and calls UpdateAll.
 */
#include "presentation/ZoSpriteUVAnim.h"

#include "core/ZoScriptTime.h"
#include "library/Utility/Register.h"

namespace {
// Rectangle edges moved as a rectangle's min/max setters do: the opposite edge stays.
void SetXMin(eng::Rect& r, float v) { r.width = r.XMax() - v; r.x = v; }
void SetXMax(eng::Rect& r, float v) { r.width = v - r.x; }
void SetYMin(eng::Rect& r, float v) { r.height = r.YMax() - v; r.y = v; }
void SetYMax(eng::Rect& r, float v) { r.height = v - r.y; }
}  // namespace

void ZoSpriteUVAnim::OnFirstUpdate() {
  float tw = Texture ? static_cast<float>(Texture->width) : 0.0f;
  float th = Texture ? static_cast<float>(Texture->height) : 0.0f;
  switch (AnimType) {
    case AnimTypes::LeftToRight: SetXMax(ClipRect, 0); break;
    case AnimTypes::RightToLeft: SetXMin(ClipRect, tw); break;
    // The wipe from the top starts at th because y counts upwards.
    case AnimTypes::TopToBottom: SetYMin(ClipRect, th); break;
    case AnimTypes::BottomToTop: SetYMax(ClipRect, 0); break;
    default: break;
  }
  UpdateAll();
}

void ZoSpriteUVAnim::OnFrame() {
  if (!mPlaying) return;
  mElapsedTime += ZoScriptTime::DeltaTime;
  // Cleared before the edge is placed, so the last pass still runs, with t clamped to 1, and ends
  // at the full extent.
  if (mElapsedTime > Duration) mPlaying = false;
  float t = Duration > 0 ? eng::Clamp01(mElapsedTime / Duration) : 1.0f;
  float tw = Texture ? static_cast<float>(Texture->width) : 0.0f;
  float th = Texture ? static_cast<float>(Texture->height) : 0.0f;
  switch (AnimType) {
    case AnimTypes::LeftToRight: SetXMax(ClipRect, t * tw); break;
    // At t = 0.25 on a texture 200 wide the left edge sits at 150; with the right edge at 200 the
    // visible width is 50.
    case AnimTypes::RightToLeft: SetXMin(ClipRect, (1 - t) * tw); break;
    case AnimTypes::TopToBottom: SetYMin(ClipRect, (1 - t) * th); break;
    case AnimTypes::BottomToTop: SetYMax(ClipRect, t * th); break;
    default: break;
  }
  UpdateAll();
}

ZO_REGISTER(ZoSpriteUVAnim) {
  Base<SpriteSimple>("SpriteSimple");
  Field("Duration", &ZoSpriteUVAnim::Duration);
  Field("AnimType", &ZoSpriteUVAnim::AnimType);
}
