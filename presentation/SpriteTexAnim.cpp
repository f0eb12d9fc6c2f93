/*
 * Steps FrameIndex through the range of the chosen animation and redraws the quad when the index
 * changes. UpdateAnimation copies the entry of Animations into mAnimInfo and rewinds; OnFrame
 * advances the time, picks up a changed AnimationIndex, loops or stops at the end, then calls
 * UpdateFrame. Because mAnimInfo is a copy, edits to Animations take effect at the next
 * UpdateAnimation.
 */
#include "presentation/SpriteTexAnim.h"

#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteUtil.h"
#include "presentation/StructField.h"

void SpriteTexAnim::OnCreate() {
  // The two lists pair by index. Surplus paths are ignored, and an entry whose path is empty or
  // fails to load keeps its texture.
  for (size_t i = 0; i < LocalizeTexturePaths.size() && i < Textures.size(); ++i)
    if (!LocalizeTexturePaths[i].empty())
      if (auto t = SpriteUtil::LoadLocalizedTexture(LocalizeTexturePaths[i])) Textures[i] = t;
  auto* r = SpriteUtil::EnsureRenderer(GetObject());
  mSpriteMesh = std::make_unique<SpriteMesh>();
  r->MeshData = mSpriteMesh->Mesh();
  UpdateAnimation();
}

void SpriteTexAnim::UpdateAnimation() {
  mElapsedTime = 0;
  mAnimationRunning = true;
  if (AnimationIndex < 0 || AnimationIndex >= static_cast<int>(Animations.size())) {
    // An object added at run time has no animations until its owner fills them in.
    if (!Animations.empty() || AnimationIndex != 0)
      Warn("animation index " + std::to_string(AnimationIndex) + " out of range (" +
           std::to_string(Animations.size()) + " animations)");
    // FrameIndex stays as it was, so OnFrame can still show an index set by hand, but neither
    // advances nor limits it.
    mAnimValid = false;
    return;
  }
  mAnimInfo = Animations[AnimationIndex];
  mAnimValid = true;
  FrameIndex = mAnimInfo.BeginFrame;
}

void SpriteTexAnim::OnFrame() {
  if (mAnimValid && mAnimationRunning && mAnimInfo.Interval > 0) {
    mElapsedTime += eng::Time::DeltaTime();
    if (mElapsedTime >= mAnimInfo.Interval) {
      // The remainder is dropped, so a frame lasts at least Interval: at 0.05 with engine frames
      // of 0.02 s, it changes on every third one, at 0.06.
      mElapsedTime = 0;
      FrameIndex += 1;
    }
  }
  // Comes after the time step so that a switch overrides it: UpdateAnimation sets FrameIndex to
  // the new BeginFrame. The old index starts at -1, so the first call restarts animation 0 as
  // well.
  if (AnimationIndex != mAnimationIndexOld) {
    mAnimationIndexOld = AnimationIndex;
    UpdateAnimation();
  }
  if (FrameIndex == mFrameIndexOld) return;
  // EndFrame is inclusive. With frames 2 to 4, the step to 5 wraps to 2 when looping; otherwise it
  // returns to 4 and stops the clock.
  if (mAnimValid && FrameIndex > mAnimInfo.EndFrame) {
    if (mAnimInfo.Loop == AnimLoop::Loop) {
      FrameIndex = mAnimInfo.BeginFrame;
    } else {
      FrameIndex = mAnimInfo.EndFrame;
      mAnimationRunning = false;
    }
  }
  // Recorded before drawing, so an index that UpdateFrame rejects is not tried again here until
  // FrameIndex changes.
  mFrameIndexOld = FrameIndex;
  UpdateFrame();
}

void SpriteTexAnim::UpdateFrame() {
  auto* r = GetComponent<eng::MeshRenderer>();
  if (!r || !mSpriteMesh) return;
  std::shared_ptr<eng::Texture> tex;
  const FrameInfo* frame = nullptr;
  // With Frames filled, FrameIndex selects an entry there; with Frames empty, it selects directly
  // from Textures.
  if (!Frames.empty()) {
    if (FrameIndex < 0 || FrameIndex >= static_cast<int>(Frames.size())) {
      Warn("frame " + std::to_string(FrameIndex) + " out of range (" + std::to_string(Frames.size()) + " frames)");
      return;
    }
    frame = &Frames[FrameIndex];
    if (frame->TextureIndex < 0 || frame->TextureIndex >= static_cast<int>(Textures.size())) {
      Warn("texture index " + std::to_string(frame->TextureIndex) + " of frame " + std::to_string(FrameIndex) +
           " out of range");
      return;
    }
    tex = Textures[frame->TextureIndex];
  } else {
    if (FrameIndex < 0 || FrameIndex >= static_cast<int>(Textures.size())) {
      Warn("frame " + std::to_string(FrameIndex) + " out of range (" + std::to_string(Textures.size()) +
           " textures)");
      return;
    }
    tex = Textures[FrameIndex];
  }
  // A null texture hides the quad; the next frame that has one shows it again.
  if (!tex) {
    r->SetEnabled(false);
    return;
  }
  r->SetEnabled(true);
  eng::Vec2 texSize(static_cast<float>(tex->width), static_cast<float>(tex->height));
  if (frame) {
    eng::Vec2 size = texSize;
    if (frame->ClipRect.width != 0 || frame->ClipRect.height != 0) {
      size = eng::Vec2(frame->ClipRect.width, frame->ClipRect.height);
      mSpriteMesh->UpdateUVs(SpriteFlip::None, frame->ClipRect, tex.get());
    } else {
      mSpriteMesh->SetUVs(SpriteFlip::None, 0, 1, 0, 1);
    }
    mSpriteMesh->UpdateVertices(frame->Offset, size);
  } else {
    mSpriteMesh->UpdateVertices(SpriteAnchor::Middle, SpriteAnchor::Middle, texSize);
    mSpriteMesh->SetUVs(SpriteFlip::None, 0, 1, 0, 1);
  }
  mSpriteMesh->UpdateMesh();
  mTexture = tex;
  r->MainTexture = tex;
}

PRESENTATION_STRUCT_CODEC(SpriteTexAnim::AnimInfo, "SpriteTexAnim.AnimInfo") {
  return StructField(j, "BeginFrame", v.BeginFrame, ctx) && StructField(j, "EndFrame", v.EndFrame, ctx) &&
         StructField(j, "Interval", v.Interval, ctx) && StructField(j, "Loop", v.Loop, ctx);
}

PRESENTATION_STRUCT_CODEC(SpriteTexAnim::FrameInfo, "SpriteTexAnim.FrameInfo") {
  return StructField(j, "TextureIndex", v.TextureIndex, ctx) && StructField(j, "ClipRect", v.ClipRect, ctx) &&
         StructField(j, "Offset", v.Offset, ctx);
}

ZO_REGISTER(SpriteTexAnim) {
  Base<Sprite>("Sprite");
  Field("Textures", &SpriteTexAnim::Textures);
  Field("LocalizeTexturePaths", &SpriteTexAnim::LocalizeTexturePaths);
  Field("Animations", &SpriteTexAnim::Animations);
  Field("Frames", &SpriteTexAnim::Frames);
}
