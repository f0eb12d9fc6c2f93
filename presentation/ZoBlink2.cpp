/*
 * Runs a two-phase cycle on one timer: each phase ramps the alpha for FadeTime, then holds until
 * its own show or hide time has passed too. A text mesh on the object takes precedence over the
 * renderer.
 */
#include "presentation/ZoBlink2.h"

#include <algorithm>

#include "engine/Render.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"
#include "presentation/GlyphTextMesh.h"

namespace {
// The alpha the blink drives: a text mesh's colour, else the renderer's tint.
float* BlinkAlpha(eng::Object& o) {
  if (auto* tm = o.GetComponent<GlyphTextMesh>()) return &tm->Color.a;
  if (auto* r = o.GetComponent<eng::MeshRenderer>()) return &r->TintColor.a;
  return nullptr;
}
}  // namespace

void ZoBlink2::OnFirstUpdate() {
  // The cycle starts in the shown phase whatever value the isShow field was given.
  isShow = true;
  if (float* a = BlinkAlpha(Obj())) *a = 1;
}

void ZoBlink2::OnFrame() {
  float* target = BlinkAlpha(Obj());
  if (!target) return;
  mElapsedTime += eng::Time::DeltaTime();
  float alpha;
  if (FadeTime > 0) alpha = isShow ? std::min(mElapsedTime / FadeTime, 1.0f) : std::max(1 - mElapsedTime / FadeTime, 0.0f);
  else alpha = isShow ? 1.0f : 0.0f;
  // With FadeTime 1 and ShowTime 2 the shown phase lasts 3 seconds. The alpha written this frame
  // still belongs to the phase that is ending.
  if (mElapsedTime - FadeTime >= (isShow ? ShowTime : HideTime)) {
    mElapsedTime = 0;
    isShow = !isShow;
  }
  *target = alpha;
}

ZO_REGISTER(ZoBlink2) {
  Field("isShow", &ZoBlink2::isShow);
  Field("ShowTime", &ZoBlink2::ShowTime);
  Field("HideTime", &ZoBlink2::HideTime);
  Field("FadeTime", &ZoBlink2::FadeTime);
}
