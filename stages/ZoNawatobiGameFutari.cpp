// Rope skipping for two players: the rope passes only when both players' persons are in the air at the end of
// the downswing. Both jump on the on-screen Space; on a keyboard player 2 also has Right Ctrl or Enter.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoGameEngine.h"
#include "script/ZoJumpTweener.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoPlayer2Keys.h"

namespace {
constexpr int MISS_FRAME = 1000;
constexpr int CLEAR_FRAME = 2000;
constexpr int SHORT_CLEAR_FRAME = 3000;
constexpr int MISS_RESULT = 2;  // the outcome opposite to a clear
constexpr float MIN_HALF_TURN = 0.05f;  // seconds

void OneShot(const char* name, float volume, float pitch) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, volume, pitch);
}

void SetLayerWithChildren(eng::Object* obj, int layer) {
  obj->SetLayer(layer);
  for (size_t i = 0; i < obj->ChildCount(); ++i) SetLayerWithChildren(obj->Child(i), layer);
}

int TurnerFrame(float s) {
  if (s <= 0.2f) return 0;
  if (s <= 0.4f) return 1;
  if (s <= 0.6f) return 2;
  if (s <= 0.8f) return 3;
  return 4;
}

void ShowCaught(eng::Object* person) {
  if (!person) return;
  if (Sprite* s = person->GetComponent<Sprite>()) {
    s->AnimationIndex = 1;
    s->UpdateAll();
  }
}
}  // namespace

class ZoNawatobiGameFutari final : public ZoScriptObject {
 public:
  // Same record as the solo stage's levels; the pair stage has no endless mode and never fills it.
  struct Stage {
    int mStartCount = 0;
    float mNawaRangeMin = 1;
    float mNawaRangeMax = 1;
    float mNawaSlopeMax = 1;
  };

  eng::ObjectHandle NawaObject;
  eng::ObjectHandle VoreObject;
  eng::ObjectHandle VoreObject_2;
  eng::ObjectHandle MawasuLObject;
  eng::ObjectHandle MawasuRObject;
  std::shared_ptr<eng::Template> HitoPrefab;
  int HitoCountLeft = 0;
  int HitoCountRight = 0;
  float NawaTime = 2;
  int ClearCount = 5;
  bool ConstantJump = true;
  bool EndlessMode = false;

  void OnBeginPlay();
  bool IsButtonDown() const { return Q_InGameBtn::Space_InGame; }
  bool IsButtonUp() const { return Q_InGameBtn::Space_InGame; }
  bool IsButtonDown_2() const { return Q_InGameBtn::Space_InGame; }
  bool IsButtonUp_2() const { return Q_InGameBtn::Space_InGame; }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateReady();
  int StatePlay();
  int StateGameOver();
  void JumpInput(ZoJumpTweener* jump, bool held, bool& onlyShortJump, bool& jumpRelease, float t, float step);
  void SetTurnerFrame(int frame);
  bool Jumping(const eng::Ref<ZoJumpTweener>& jump) const { return jump.Get() && jump.Get()->Jumping(); }

  int mNawaState = -1;
  float mElapsedTime = 0;
  int mScore = 0;
  eng::ObjectHandle mHitoParent;
  eng::Ref<ZoJumpTweener> mHitoJumpTweener;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener_2;
  eng::Ref<Sprite> mMawasuLSprite;
  eng::Ref<Sprite> mMawasuRSprite;
  bool mOnlyShortJump = true;
  bool mOnlyShortJump_2 = true;
  bool mJumpRelease = false;
  bool mJumpRelease_2 = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  Stage mStages[6];
  float mNawaTime = 1;
};

void ZoNawatobiGameFutari::OnBeginPlay() {
  if (!mState.HasState()) mState.ChangeState(&ZoNawatobiGameFutari::StateReady, this);
}

void ZoNawatobiGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  if (eng::Object* nawa = NawaObject.Get()) {
    eng::Vec3 scale = nawa->LocalScale();
    scale.y = -0.3f;
    nawa->SetLocalScale(scale);
  }
  ZoCommandManager* manager = CommandManager();
  eng::Object* hitoParent = manager ? manager->CreateZoObject("hitoParent") : nullptr;
  if (hitoParent) {
    hitoParent->SetParent(GetObject(), true);
    mHitoParent = hitoParent->Handle();
    auto place = [&](float x) {
      if (!HitoPrefab) return;
      eng::Object* hito = eng::World::Get().Instantiate(*HitoPrefab, nullptr);
      if (!hito) return;
      hito->SetName("hito");
      hito->SetPosition(eng::Vec3(x, 0, 0));
      hito->SetParent(hitoParent, true);
      SetLayerWithChildren(hito, hitoParent->Layer());
    };
    for (int i = 1; i <= HitoCountLeft; ++i) place(-30.0f * static_cast<float>(i));
    for (int i = 1; i <= HitoCountRight; ++i) place(30.0f * static_cast<float>(i + 1));
    ZoJumpTweener* jump = hitoParent->AddComponent<ZoJumpTweener>();
    jump->JumpTime = 0.5f;
    jump->JumpHeight = 30;
    mHitoJumpTweener = jump;
  }
  for (int player = 1; player <= 2; ++player) {
    eng::Object* vore = (player == 1 ? VoreObject : VoreObject_2).Get();
    if (!vore) {
      eng::Log::Error("nawatobi: no player " + std::to_string(player) + " object on '" + Obj().Name() + "'");
      continue;
    }
    ZoJumpTweener* jump = vore->AddComponent<ZoJumpTweener>();
    jump->JumpTime = 0.1f;
    jump->JumpHeight = 10;
    (player == 1 ? mVoreJumpTweener : mVoreJumpTweener_2) = jump;
  }
  eng::Object* left = MawasuLObject.Get();
  eng::Object* right = MawasuRObject.Get();
  mMawasuLSprite = left ? left->GetComponent<Sprite>() : nullptr;
  mMawasuRSprite = right ? right->GetComponent<Sprite>() : nullptr;
  mNawaTime = std::max(NawaTime, MIN_HALF_TURN);
}

int ZoNawatobiGameFutari::StateReady() {
  if (Sprite* s = mMawasuLSprite.Get()) s->AnimationIndex = 0;
  if (Sprite* s = mMawasuRSprite.Get()) s->AnimationIndex = 0;
  mState.ChangeState(&ZoNawatobiGameFutari::StatePlay, this);
  return 0;
}

int ZoNawatobiGameFutari::StatePlay() {
  const float step = DeltaTime();
  mElapsedTime += step;
  const float t = mElapsedTime / mNawaTime;
  eng::Object* nawa = NawaObject.Get();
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

  const bool shared = Q_InGameBtn::Space_InGame;
  JumpInput(mVoreJumpTweener.Get(), shared, mOnlyShortJump, mJumpRelease, t, step);
  JumpInput(mVoreJumpTweener_2.Get(), shared || ZoPlayer2Keys::ButtonHeld(), mOnlyShortJump_2, mJumpRelease_2, t,
            step);

  if (mElapsedTime < mNawaTime) return 0;
  const int ended = mNawaState;
  mNawaState = -mNawaState;
  mElapsedTime = 0;
  if (nawa) {
    eng::Vec3 p = nawa->LocalPosition();
    p.z = static_cast<float>(-mNawaState);
    nawa->SetLocalPosition(p);
  }
  if (ended == -1) {
    if (mScore >= ClearCount) {
      if (ZoCommandManager* manager = CommandManager())
        manager->MoveFrame(mOnlyShortJump && mOnlyShortJump_2 ? SHORT_CLEAR_FRAME : CLEAR_FRAME, 0);
      mState.ChangeState(nullptr);
    }
    OneShot("se_pitching", 0.2f, 0.8f);
  } else if (Jumping(mVoreJumpTweener) && Jumping(mVoreJumpTweener_2)) {
    OneShot("se_catch", 1, 1.5f);
    ++mScore;
  } else {
    mState.ChangeState(&ZoNawatobiGameFutari::StateGameOver, this);
  }
  return 0;
}

void ZoNawatobiGameFutari::JumpInput(ZoJumpTweener* jump, bool held, bool& onlyShortJump, bool& jumpRelease,
                                     float t, float step) {
  if (!jump) return;
  if (ConstantJump) {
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

int ZoNawatobiGameFutari::StateGameOver() {
  switch (mState.Sequence()) {
    case 0:
      if (!Jumping(mVoreJumpTweener)) ShowCaught(VoreObject.Get());
      if (!Jumping(mVoreJumpTweener_2)) ShowCaught(VoreObject_2.Get());
      OneShot("se_down", 1, 1);
      mElapsedTime = 0;
      mState.SetSequence(1);
      break;
    case 1:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= 1) {
        // A caught pair has failed, whatever number of clears came before.
        if (ZoCommandManager* manager = CommandManager()) {
          manager->SetVariable("result", static_cast<float>(MISS_RESULT));
          manager->MoveFrame(MISS_FRAME, 0);
        }
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

void ZoNawatobiGameFutari::SetTurnerFrame(int frame) {
  if (Sprite* s = mMawasuLSprite.Get()) s->FrameIndex = frame;
  if (Sprite* s = mMawasuRSprite.Get()) s->FrameIndex = frame;
}

ZO_REGISTER(ZoNawatobiGameFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("NawaObject", &ZoNawatobiGameFutari::NawaObject);
  Field("VoreObject", &ZoNawatobiGameFutari::VoreObject);
  Field("VoreObject_2", &ZoNawatobiGameFutari::VoreObject_2);
  Field("MawasuLObject", &ZoNawatobiGameFutari::MawasuLObject);
  Field("MawasuRObject", &ZoNawatobiGameFutari::MawasuRObject);
  Field("HitoPrefab", &ZoNawatobiGameFutari::HitoPrefab);
  Field("HitoCountLeft", &ZoNawatobiGameFutari::HitoCountLeft);
  Field("HitoCountRight", &ZoNawatobiGameFutari::HitoCountRight);
  Field("NawaTime", &ZoNawatobiGameFutari::NawaTime);
  Field("ClearCount", &ZoNawatobiGameFutari::ClearCount);
  Field("ConstantJump", &ZoNawatobiGameFutari::ConstantJump);
  Method("OnBeginPlay", &ZoNawatobiGameFutari::OnBeginPlay);
}
