#include "presentation/ZoBlink2.h"

#include <algorithm>

#include "engine/Render.h"
#include "engine/Time.h"
#include "library/Utility/Register.h"

void ZoBlink2::OnFirstUpdate() {
  isShow = true;
  if (auto* r = GetComponent<eng::MeshRenderer>()) r->TintColor.a = 1;
}

void ZoBlink2::OnFrame() {
  auto* r = GetComponent<eng::MeshRenderer>();
  if (!r) return;
  mElapsedTime += eng::Time::DeltaTime();
  float alpha;
  if (FadeTime > 0) alpha = isShow ? std::min(mElapsedTime / FadeTime, 1.0f) : std::max(1 - mElapsedTime / FadeTime, 0.0f);
  else alpha = isShow ? 1.0f : 0.0f;
  if (mElapsedTime - FadeTime >= (isShow ? ShowTime : HideTime)) {
    mElapsedTime = 0;
    isShow = !isShow;
  }
  r->TintColor.a = alpha;
}

ZO_REGISTER(ZoBlink2) {
  Field("isShow", &ZoBlink2::isShow);
  Field("ShowTime", &ZoBlink2::ShowTime);
  Field("HideTime", &ZoBlink2::HideTime);
  Field("FadeTime", &ZoBlink2::FadeTime);
}
