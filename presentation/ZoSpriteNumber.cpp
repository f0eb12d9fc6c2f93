/*
 * Shows a number through a fixed set of digit objects made at creation. OnFrame calls UpdateNumber
 * when Number differs from the value last seen; that writes the digits each time but moves and
 * toggles the objects only when the digit count changes.
 */
#include "presentation/ZoSpriteNumber.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "library/Utility/Register.h"

void ZoSpriteNumber::OnCreate() {
  CreateDigitSprites();
  UpdateNumber();
}

void ZoSpriteNumber::OnFrame() {
  if (Number == mOldNumber) return;
  mOldNumber = Number;
  UpdateNumber();
}

void ZoSpriteNumber::CreateDigitSprites() {
  // The slots exist even without a template; their empty references are skipped by the other
  // methods.
  mDigitSprites.assign(std::max(MaxDigitLength, 0), {});
  if (!DigitsPrefab) {
    eng::Log::Warning("sprite: no digit template on '" + Obj().Name() + "'");
    return;
  }
  for (auto& slot : mDigitSprites) {
    eng::Object* digit = eng::World::Get().Instantiate(*DigitsPrefab, nullptr);
    if (!digit) continue;
    digit->SetParent(GetObject(), true);
    digit->SetLayer(Obj().Layer());
    slot = eng::Ref<ZoSpriteAnimationM>(digit->GetComponent<ZoSpriteAnimationM>());
    // Digits start hidden. The first UpdateNumber shows those needed, because mOldDigitLength
    // starts at -1 and differs from every count.
    digit->SetActive(false);
  }
}

eng::Object* ZoSpriteNumber::DigitObject(size_t i) const {
  if (i >= mDigitSprites.size()) return nullptr;
  ZoSpriteAnimationM* s = mDigitSprites[i].Get();
  return s ? s->GetObject() : nullptr;
}

void ZoSpriteNumber::UpdateNumber() {
  // std::clamp needs its bounds in order; the inner max ensures that, and a MaxNumber below
  // MinNumber then yields MinNumber.
  Number = std::clamp(Number, MinNumber, std::max(MinNumber, MaxNumber));
  int count = 1;
  for (int v = Number; v > 9; v /= 10) ++count;
  mDigitLength = count;
  // Units first; a value with more digits than slots shows its lowest digits.
  int v = Number;
  for (size_t i = 0; i < mDigitSprites.size(); ++i) {
    if (ZoSpriteAnimationM* s = mDigitSprites[i].Get()) s->AnimationIndex = v % 10;
    // Higher slots keep their old digit, which does not show because the layout hides them.
    if (v <= 9) break;
    v /= 10;
  }
  if (count == mOldDigitLength) return;
  mOldDigitLength = count;
  float w = static_cast<float>(DigitWidth);
  switch (Anchor) {
    case NumberAnchor::Left: mAnchorX = count * w; break;
    case NumberAnchor::Center: mAnchorX = count * w * 0.5f; break;
    default: mAnchorX = 0; break;
  }
  for (size_t j = 0; j < mDigitSprites.size(); ++j) {
    eng::Object* o = DigitObject(j);
    if (!o) continue;
    if (static_cast<int>(j) < count) {
      o->SetActive(true);
      // Centres lie half a width in from the right edge: anchored Left with 3 digits of width 16,
      // the edge is at 48 and the centres at 40, 24 and 8.
      o->SetLocalPosition(eng::Vec3(mAnchorX - (2 * static_cast<float>(j) + 1) * w / 2, 0, 0));
    } else {
      o->SetActive(false);
    }
  }
}

ZO_REGISTER(ZoSpriteNumber) {
  Field("Number", &ZoSpriteNumber::Number);
  Field("MinNumber", &ZoSpriteNumber::MinNumber);
  Field("MaxNumber", &ZoSpriteNumber::MaxNumber);
  Field("MaxDigitLength", &ZoSpriteNumber::MaxDigitLength);
  Field("DigitWidth", &ZoSpriteNumber::DigitWidth);
  Field("Anchor", &ZoSpriteNumber::Anchor);
  Field("DigitsPrefab", &ZoSpriteNumber::DigitsPrefab);
}
