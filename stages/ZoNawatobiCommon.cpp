#include "stages/ZoNawatobiCommon.h"

#include <algorithm>
#include <cmath>

#include "core/ZoAudioManager.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float MIN_HALF_TURN = 0.05f;  // seconds

// Turner frames 0..4 follow s in steps of 0.2 (the last step open-ended).
int TurnerFrame(float s) {
  if (s <= 0.2f) return 0;
  if (s <= 0.4f) return 1;
  if (s <= 0.6f) return 2;
  if (s <= 0.8f) return 3;
  return 4;
}
}  // namespace

void ZoNawatobiCommon::CreateLine(const std::shared_ptr<eng::Template>& prefab, const std::vector<float>& xs) {
  if (eng::Object* nawa = mNawa.Get()) {
    eng::Vec3 scale = nawa->LocalScale();
    scale.y = -0.3f;
    nawa->SetLocalScale(scale);
  }
  ZoCommandManager* manager = mOwner.CommandManager();
  eng::Object* hitoParent = manager ? manager->CreateZoObject("hitoParent") : nullptr;
  if (!hitoParent) return;
  hitoParent->SetParent(mOwner.GetObject(), true);
  mHitoParent = hitoParent->Handle();
  for (float x : xs) {
    if (!prefab) break;
    eng::Object* hito = eng::World::Get().Instantiate(*prefab, nullptr);
    if (!hito) continue;
    hito->SetName("hito");
    hito->SetPosition(eng::Vec3(x, 0, 0));
    mOwner.AdoptChild(hito, hitoParent);
  }
  ZoJumpTweener* jump = hitoParent->AddComponent<ZoJumpTweener>();
  jump->JumpTime = 0.5f;
  jump->JumpHeight = 30;
  mHitoJumpTweener = jump;
}

ZoJumpTweener* ZoNawatobiCommon::AddPlayerJump(eng::Object* person) {
  ZoJumpTweener* jump = person->AddComponent<ZoJumpTweener>();
  jump->JumpTime = 0.1f;
  jump->JumpHeight = 10;
  return jump;
}

void ZoNawatobiCommon::FindTurners() {
  eng::Object* left = mTurnerL.Get();
  eng::Object* right = mTurnerR.Get();
  mMawasuLSprite = left ? left->GetComponent<Sprite>() : nullptr;
  mMawasuRSprite = right ? right->GetComponent<Sprite>() : nullptr;
}

void ZoNawatobiCommon::SetHalfTurn(float seconds) { mNawaTime = std::max(seconds, MIN_HALF_TURN); }

void ZoNawatobiCommon::ResetTurners() {
  if (Sprite* s = mMawasuLSprite.Get()) s->AnimationIndex = 0;
  if (Sprite* s = mMawasuRSprite.Get()) s->AnimationIndex = 0;
}

float ZoNawatobiCommon::Turn(float step) {
  mElapsedTime += step;
  const float t = mElapsedTime / mNawaTime;
  eng::Object* nawa = mNawa.Get();
  if (mNawaState == -1) {
    if (nawa) {
      eng::Vec3 scale = nawa->LocalScale();
      scale.y = eng::Lerp(-0.3f, 1, t);
      nawa->SetLocalScale(scale);
    }
    SetTurnerFrame(4 - TurnerFrame(std::sqrt(t)));
  } else {
    const float s = t * t;
    if (nawa) {
      eng::Vec3 scale = nawa->LocalScale();
      scale.y = eng::Lerp(1, -0.3f, s);
      nawa->SetLocalScale(scale);
    }
    if (t >= 0.5f) {
      if (ZoJumpTweener* line = mHitoJumpTweener.Get(); line && !line->Jumping()) {
        line->JumpTime = mNawaTime * 0.5f;
        line->Jump();
      }
    }
    SetTurnerFrame(TurnerFrame(s));
  }
  return t;
}

int ZoNawatobiCommon::NextHalfTurn() {
  const int ended = mNawaState;
  mNawaState = -mNawaState;
  mElapsedTime = 0;
  if (eng::Object* nawa = mNawa.Get()) {
    eng::Vec3 p = nawa->LocalPosition();
    p.z = static_cast<float>(-mNawaState);
    nawa->SetLocalPosition(p);
  }
  return ended;
}

void ZoNawatobiCommon::JumpInput(ZoJumpTweener* jump, bool constantJump, bool held, float t, float step,
                                 bool& onlyShortJump, bool& jumpRelease) const {
  if (!jump) return;
  if (constantJump) {
    if (held && !jump->Jumping()) {
      jump->JumpHeight = 30;
      jump->JumpTime = 0.5f;
      jump->Jump();
      if (mNawaState != 1 || t <= 0.4f || t >= 0.6f) onlyShortJump = false;
    }
  } else if (held && !jump->Jumping()) {
    jump->Jump();
    jump->JumpHeight = 10;
    jump->JumpTime = 0.1f;
    jumpRelease = false;
  } else if (jump->Jumping()) {
    if (!held) {
      jumpRelease = true;
    } else if (!jumpRelease) {
      jump->JumpHeight = std::clamp(jump->JumpHeight + 80 * step, 0.0f, 50.0f);
      jump->JumpTime = std::clamp(jump->JumpTime + 0.8f * step, 0.0f, 0.5f);
      if (jump->JumpHeight >= 30) onlyShortJump = false;
    }
  }
}

void ZoNawatobiCommon::ShowCaught(eng::Object* person) {
  if (!person) return;
  if (Sprite* s = person->GetComponent<Sprite>()) {
    s->AnimationIndex = 1;
    s->UpdateAll();
  }
}

void ZoNawatobiCommon::OneShot(const char* name, float volume, float pitch) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, volume, pitch);
}

void ZoNawatobiCommon::SetTurnerFrame(int frame) {
  if (Sprite* s = mMawasuLSprite.Get()) s->FrameIndex = frame;
  if (Sprite* s = mMawasuRSprite.Get()) s->FrameIndex = frame;
}
