/*
 * Plays ranges of frames from a texture list. OnFrame first adopts a changed AnimationIndex, then
 * shows the current frame through UpdateFrame, and only then advances the clock, so a new
 * animation's first frame is shown before it can be stepped. Playback reads mAnimInfo, a copy of
 * the record taken when the index was adopted; later edits to Animations do not reach it, except
 * through SetCurrentLoop.
 */
#include "presentation/ZoSpriteAnimation.h"

#include <cmath>

#include "core/ZoScriptTime.h"
#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "presentation/SharedPlane.h"
#include "presentation/SpriteUtil.h"
#include "presentation/StructField.h"

void ZoSpriteAnimation::Warn(const std::string& what) const {
  eng::Log::Warning("sprite: " + what + " on '" + (GetObject() ? GetObject()->Name() : std::string()) + "'");
}

void ZoSpriteAnimation::OnCreate() {
  // Paths pair with textures by position; an empty path or a failed load keeps the texture already
  // there, and paths beyond the texture list are ignored.
  for (size_t i = 0; i < LocalizeTexturePaths.size() && i < Textures.size(); ++i)
    if (!LocalizeTexturePaths[i].empty())
      if (auto t = SpriteUtil::LoadLocalizedTexture(LocalizeTexturePaths[i])) Textures[i] = t;
  if (Animations.empty()) {
    // One still animation per frame, so AnimationIndex selects a frame.
    int n = FrameCount();
    for (int i = 0; i < n; ++i) Animations.push_back({i, i, 0, AnimLoop::Loop});
  }
  // No valid frame is -1, so the first UpdateFrame with a valid frame draws it.
  mOldFrame = -1;
  mIndex = AnimationIndex;
  mAnimRunning = true;
  if (AnimationIndex >= 0 && AnimationIndex < static_cast<int>(Animations.size())) {
    mAnimInfo = Animations[AnimationIndex];
    mAnimValid = true;
    mFrame = mAnimInfo.BeginFrame;
  } else if (!Animations.empty() || AnimationIndex != 0) {
    // Index 0 with no animations at all stays silent, since that is just an object without frames.
    Warn("animation index " + std::to_string(AnimationIndex) + " out of range (" +
         std::to_string(Animations.size()) + " animations)");
  }
}

void ZoSpriteAnimation::OnFirstUpdate() { EnsureRenderer(); }

void ZoSpriteAnimation::EnsureRenderer() {
  // An existing renderer is kept, and only a missing mesh is filled in.
  if (!GetComponent<eng::MeshRenderer>()) SharedPlane::Ensure(GetObject());
  else if (auto* r = GetComponent<eng::MeshRenderer>(); !r->MeshData) r->MeshData = SharedPlane::Mesh();
}

void ZoSpriteAnimation::OnFrame() {
  if (Textures.empty()) return;
  if (AnimationIndex != mIndex) {
    // Remembered even when out of range, so a bad index warns once per change and not on every
    // frame.
    mIndex = AnimationIndex;
    if (AnimationIndex >= 0 && AnimationIndex < static_cast<int>(Animations.size())) {
      mAnimInfo = Animations[AnimationIndex];
      mAnimValid = true;
      mAnimRunning = true;
      mFrame = mAnimInfo.BeginFrame;
    } else {
      // The animation playing goes on.
      Warn("animation index " + std::to_string(AnimationIndex) + " out of range (" +
           std::to_string(Animations.size()) + " animations)");
    }
  }
  UpdateFrame();
  if (!mAnimValid) return;
  if (mAnimInfo.Interval <= 0) {
    // A still frame counts as not running, even after SetFrame or Restart has raised the flag.
    mAnimRunning = false;
  } else if (mAnimRunning) {
    mElapsedTime += ZoScriptTime::DeltaTime;
    while (mElapsedTime >= mAnimInfo.Interval) {
      // With 0.12 s gathered and an interval of 0.05 the frame moves on by 2 and about 0.02 s is
      // kept, so a slow engine frame skips pictures and the animation keeps its speed.
      SetFrame(mFrame + static_cast<int>(mElapsedTime / mAnimInfo.Interval));
      mElapsedTime = std::fmod(mElapsedTime, mAnimInfo.Interval);
    }
  }
}

void ZoSpriteAnimation::UpdateFrame() {
  if (mFrame == mOldFrame) return;
  EnsureRenderer();
  auto* r = GetComponent<eng::MeshRenderer>();
  const bool withFrames = !Frames.empty();
  if (mFrame < 0 || mFrame >= FrameCount()) {
    Warn("frame " + std::to_string(mFrame) + " out of range (" + std::to_string(FrameCount()) + " frames)");
    // Remembered although nothing was drawn, so the same bad frame does not warn again on the next
    // update.
    mOldFrame = mFrame;
    return;
  }
  int texIndex = withFrames ? Frames[mFrame].TextureIndex : mFrame;
  if (texIndex < 0 || texIndex >= static_cast<int>(Textures.size())) {
    Warn("texture index " + std::to_string(texIndex) + " of frame " + std::to_string(mFrame) + " out of range");
    mOldFrame = mFrame;
    return;
  }
  const std::shared_ptr<eng::Texture>& tex = Textures[texIndex];
  r->MainTexture = tex;
  if (!tex) {
    // An empty texture slot hides the picture until a frame with a texture enables the renderer
    // again.
    r->SetEnabled(false);
  } else {
    r->SetEnabled(true);
    if (withFrames) {
      const FrameInfo& f = Frames[mFrame];
      SharedPlane::ApplyClip(GetObject(), r, f.ClipRect, tex.get());
      if (UsePosition) Obj().SetLocalPosition(f.Position);
    } else {
      Obj().SetLocalScale(eng::Vec3(static_cast<float>(tex->width), static_cast<float>(tex->height), 1));
    }
  }
  mOldFrame = mFrame;
}

void ZoSpriteAnimation::SetCurrentLoop(AnimLoop loop) {
  if (AnimationIndex < 0 || AnimationIndex >= static_cast<int>(Animations.size())) return;
  Animations[static_cast<size_t>(AnimationIndex)].Loop = loop;
  // The running copy changes only if it came from this index. If AnimationIndex was written but
  // not yet adopted, OnFrame copies the record with the new rule later.
  if (mAnimValid && mIndex == AnimationIndex) mAnimInfo.Loop = loop;
}

void ZoSpriteAnimation::SetFrame(int value) {
  mFrame = value;
  mAnimRunning = true;
  // Values up to EndFrame are taken as given, even those below BeginFrame.
  if (!mAnimValid || value <= mAnimInfo.EndFrame) return;
  int span = mAnimInfo.EndFrame - mAnimInfo.BeginFrame + 1;
  if (span <= 0) {
    Warn("animation ends before it begins (" + std::to_string(mAnimInfo.BeginFrame) + ".." +
         std::to_string(mAnimInfo.EndFrame) + ")");
    mFrame = mAnimInfo.BeginFrame;
    return;
  }
  // For the range 4..7, value 9 gives 4 + (9 - 4) % 4 = 5 when looping; without looping the
  // animation stays on 7 and stops.
  mFrame = mAnimInfo.BeginFrame + (value - mAnimInfo.BeginFrame) % span;
  if (mAnimInfo.Loop == AnimLoop::Loop) {
    // A range reaching past the last frame wraps onto existing ones; the check prevents a
    // remainder by zero.
    if (FrameCount() != 0) mFrame %= FrameCount();
  } else {
    mFrame = mAnimInfo.EndFrame;
    mAnimRunning = false;
  }
}

// The elapsed time is kept, so the first frame may show for less than a full interval.
void ZoSpriteAnimation::Restart() {
  mFrame = mAnimInfo.BeginFrame;
  mAnimRunning = true;
}

int ZoSpriteAnimation::FrameCount() const {
  return static_cast<int>(Frames.empty() ? Textures.size() : Frames.size());
}

// The world scale serves as the size. Left and lower edges count as inside, right and upper ones
// do not, so adjoining pictures do not share a point.
bool ZoSpriteAnimation::HitTest(eng::Vec3 pos) const {
  eng::Vec3 c = Obj().Position();
  eng::Vec3 s = Obj().LossyScale();
  return pos.x >= c.x - s.x * 0.5f && pos.x < c.x + s.x * 0.5f && pos.y >= c.y - s.y * 0.5f &&
         pos.y < c.y + s.y * 0.5f;
}

// The chain stops at the first member that fails; members before it may already have been written
// to v.
PRESENTATION_STRUCT_CODEC(ZoSpriteAnimation::AnimationInfo, "ZoSpriteAnimation.AnimationInfo") {
  return StructField(j, "BeginFrame", v.BeginFrame, ctx) && StructField(j, "EndFrame", v.EndFrame, ctx) &&
         StructField(j, "Interval", v.Interval, ctx) && StructField(j, "Loop", v.Loop, ctx);
}

PRESENTATION_STRUCT_CODEC(ZoSpriteAnimation::FrameInfo, "ZoSpriteAnimation.FrameInfo") {
  return StructField(j, "TextureIndex", v.TextureIndex, ctx) && StructField(j, "ClipRect", v.ClipRect, ctx) &&
         StructField(j, "Position", v.Position, ctx);
}

ZO_REGISTER(ZoSpriteAnimation) {
  Field("Textures", &ZoSpriteAnimation::Textures);
  Field("LocalizeTexturePaths", &ZoSpriteAnimation::LocalizeTexturePaths);
  Field("Animations", &ZoSpriteAnimation::Animations);
  Field("Frames", &ZoSpriteAnimation::Frames);
  Field("AnimationIndex", &ZoSpriteAnimation::AnimationIndex);
  Field("UsePosition", &ZoSpriteAnimation::UsePosition);
}
