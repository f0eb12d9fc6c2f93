// Rope skipping, one player: two people turn a long rope and the player jumps with Space as it passes under
// the feet at the end of each downswing. Normal mode needs ClearCount clears; endless mode keeps turning
// with a changing tempo and scores the clears.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoDesignParams.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoGameEngine.h"
#include "script/ZoJumpTweener.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int MISS_FRAME = 1000;
constexpr int CLEAR_FRAME = 2000;
constexpr int SHORT_CLEAR_FRAME = 3000;
constexpr int MISS_RESULT = 2;  // the outcome opposite to a clear
constexpr int LEVEL_COUNT = 6;
constexpr float MIN_HALF_TURN = 0.05f;  // seconds
constexpr int LEVEL_PARAM_BASE = 1100;  // + 10 x level: start score, longest, shortest half-turn, largest change (ms)

std::string FloatText(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), v);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

void OneShot(const char* name, float volume, float pitch) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, volume, pitch);
}

// Objects a stage instantiates itself go on its own layer, so the trim-window camera draws them too.
void SetLayerWithChildren(eng::Object* obj, int layer) {
  obj->SetLayer(layer);
  for (size_t i = 0; i < obj->ChildCount(); ++i) SetLayerWithChildren(obj->Child(i), layer);
}

// Turner frames 0..4 follow s in steps of 0.2 (the last step open-ended).
int TurnerFrame(float s) {
  if (s <= 0.2f) return 0;
  if (s <= 0.4f) return 1;
  if (s <= 0.6f) return 2;
  if (s <= 0.8f) return 3;
  return 4;
}
}  // namespace

class ZoNawatobiGame final : public ZoScriptObject {
 public:
  struct Stage {
    Stage() = default;
    Stage(int startCount, float rangeMin, float rangeMax, float slopeMax)
        : mStartCount(startCount), mNawaRangeMin(rangeMin), mNawaRangeMax(rangeMax), mNawaSlopeMax(slopeMax) {}
    int mStartCount = 0;
    float mNawaRangeMin = 1;
    float mNawaRangeMax = 1;
    float mNawaSlopeMax = 1;
  };

  eng::ObjectHandle NawaObject;
  eng::ObjectHandle VoreObject;
  eng::ObjectHandle MawasuLObject;
  eng::ObjectHandle MawasuRObject;
  std::shared_ptr<eng::Template> HitoPrefab;
  int HitoCount = 0;
  float NawaTime = 2;
  int ClearCount = 5;
  bool ConstantJump = true;
  bool EndlessMode = false;

  void OnBeginPlay();
  bool IsButtonDown() const { return Q_InGameBtn::Space_InGame; }
  bool IsButtonUp() const { return Q_InGameBtn::Space_InGame; }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateReady();
  int StatePlay();
  int StateGameOver();
  void UpdateStage(int stage);
  void UpdateNawa();
  void SetTurnerFrame(int frame);

  int mNawaState = -1;
  float mElapsedTime = 0;
  int mScore = 0;
  eng::ObjectHandle mHitoParent;
  eng::Ref<ZoJumpTweener> mHitoJumpTweener;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener;
  eng::Ref<Sprite> mMawasuLSprite;
  eng::Ref<Sprite> mMawasuRSprite;
  bool mOnlyShortJump = true;
  bool mJumpRelease = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  std::array<Stage, LEVEL_COUNT> mStages;
  int mStageCount = 0;
  float mNawaSeqElapsed = 0;
  float mNawaTempoState = 0;
  float mNawaTime = 1;
  float mNawaTimeBegin = 1;
  float mNawaTimeEnd = 1;
  float mNawaRangeMin = 0.15f;
  float mNawaRangeMax = 1;
  float mNawaSlope = 0.2f;
  float mNawaSeqTime = 10;
};

void ZoNawatobiGame::OnBeginPlay() {
  if (!mState.HasState()) mState.ChangeState(&ZoNawatobiGame::StateReady, this);
}

void ZoNawatobiGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ConstantJump = false;
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "ten", ZoText::GetTextOfHorizontalLabel(20051));
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore));
    for (int k = 0; k < LEVEL_COUNT; ++k) {
      const int base = LEVEL_PARAM_BASE + 10 * k;
      Stage& s = mStages[static_cast<size_t>(k)];
      s.mStartCount = ZoDesignParams::GetParam(base);
      s.mNawaRangeMax = static_cast<float>(ZoDesignParams::GetParam(base + 1)) / 1000;
      s.mNawaRangeMin = static_cast<float>(ZoDesignParams::GetParam(base + 2)) / 1000;
      s.mNawaSlopeMax = static_cast<float>(ZoDesignParams::GetParam(base + 3)) / 1000;
    }
    UpdateStage(0);
  }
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
    if (!EndlessMode && HitoPrefab) {
      for (int i = -HitoCount; i <= HitoCount; ++i) {
        if (i == 0) continue;
        eng::Object* hito = eng::World::Get().Instantiate(*HitoPrefab, nullptr);
        if (!hito) continue;
        hito->SetName("hito");
        hito->SetPosition(eng::Vec3(30.0f * static_cast<float>(i), 0, 0));
        hito->SetParent(hitoParent, true);
        SetLayerWithChildren(hito, hitoParent->Layer());
      }
    }
    ZoJumpTweener* jump = hitoParent->AddComponent<ZoJumpTweener>();
    jump->JumpTime = 0.5f;
    jump->JumpHeight = 30;
    mHitoJumpTweener = jump;
  }
  if (eng::Object* vore = VoreObject.Get()) {
    ZoJumpTweener* jump = vore->AddComponent<ZoJumpTweener>();
    jump->JumpTime = 0.1f;
    jump->JumpHeight = 10;
    mVoreJumpTweener = jump;
  } else {
    eng::Log::Error("nawatobi: no VoreObject on '" + Obj().Name() + "'");
  }
  eng::Object* left = MawasuLObject.Get();
  eng::Object* right = MawasuRObject.Get();
  mMawasuLSprite = left ? left->GetComponent<Sprite>() : nullptr;
  mMawasuRSprite = right ? right->GetComponent<Sprite>() : nullptr;
  // The half-turn time divides the swing; a zero from a template would stop the rope for good.
  mNawaTime = std::max(NawaTime, MIN_HALF_TURN);
}

int ZoNawatobiGame::StateReady() {
  if (Sprite* s = mMawasuLSprite.Get()) s->AnimationIndex = 0;
  if (Sprite* s = mMawasuRSprite.Get()) s->AnimationIndex = 0;
  mState.ChangeState(&ZoNawatobiGame::StatePlay, this);
  return 0;
}

int ZoNawatobiGame::StatePlay() {
  const float step = DeltaTime();
  mElapsedTime += step;
  mNawaSeqElapsed += step;
  const float t = mElapsedTime / mNawaTime;
  eng::Object* nawa = NawaObject.Get();
  ZoJumpTweener* vore = mVoreJumpTweener.Get();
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

  const bool held = Q_InGameBtn::Space_InGame;
  if (vore) {
    if (ConstantJump) {
      if (held && !vore->Jumping()) {
        vore->JumpHeight = 30;
        vore->JumpTime = 0.5f;
        vore->Jump();
        if (mNawaState != 1 || t <= 0.4f || t >= 0.6f) mOnlyShortJump = false;
      }
    } else if (held && !vore->Jumping()) {
      vore->Jump();
      vore->JumpHeight = 10;
      vore->JumpTime = 0.1f;
      mJumpRelease = false;
    } else if (vore->Jumping()) {
      if (!held) {
        mJumpRelease = true;
      } else if (!mJumpRelease) {
        vore->JumpHeight = std::clamp(vore->JumpHeight + 80 * step, 0.0f, 50.0f);
        vore->JumpTime = std::clamp(vore->JumpTime + 0.8f * step, 0.0f, 0.5f);
        if (vore->JumpHeight >= 30) mOnlyShortJump = false;
      }
    }
  }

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
    if (!EndlessMode && mScore >= ClearCount) {
      if (ZoCommandManager* manager = CommandManager())
        manager->MoveFrame(mOnlyShortJump ? SHORT_CLEAR_FRAME : CLEAR_FRAME, 0);
      mState.ChangeState(nullptr);
    }
    OneShot("se_pitching", 0.2f, 0.8f);
  } else if (vore && vore->Jumping()) {
    OneShot("se_catch", 1, 1.5f);
    ++mScore;
    if (EndlessMode) {
      ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore));
      UpdateNawa();
    }
  } else {
    mState.ChangeState(&ZoNawatobiGame::StateGameOver, this);
  }
  return 0;
}

int ZoNawatobiGame::StateGameOver() {
  switch (mState.Sequence()) {
    case 0:
      if (eng::Object* vore = VoreObject.Get())
        if (Sprite* s = vore->GetComponent<Sprite>()) {
          s->AnimationIndex = 1;
          s->UpdateAll();
        }
      OneShot("se_down", 1, 1);
      mElapsedTime = 0;
      mState.SetSequence(1);
      break;
    case 1:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= 1) {
        // A caught player in a normal stage has failed, whatever number of clears came before.
        if (ZoCommandManager* manager = CommandManager()) {
          manager->SetVariable("result", static_cast<float>(EndlessMode ? mScore : MISS_RESULT));
          manager->MoveFrame(MISS_FRAME, 0);
        }
        mState.ChangeState(nullptr);
      }
      break;
  }
  return 0;
}

void ZoNawatobiGame::UpdateStage(int stage) {
  mStageCount = stage;
  const Stage& s = mStages[static_cast<size_t>(stage)];
  mNawaRangeMax = s.mNawaRangeMax;
  mNawaRangeMin = s.mNawaRangeMin;
  mNawaSlope = s.mNawaSlopeMax;
  eng::Log::Info("update stage : " + std::to_string(stage));
}

void ZoNawatobiGame::UpdateNawa() {
  if (mNawaSeqElapsed > mNawaSeqTime) {
    const int next = mStageCount + 1;
    if (next < LEVEL_COUNT && mScore >= mStages[static_cast<size_t>(next)].mStartCount) UpdateStage(next);
    mNawaTempoState = 1 - mNawaTempoState;
    if (mNawaTempoState == 0) {
      mNawaTime = std::max(mNawaTimeEnd, MIN_HALF_TURN);
    } else {
      mNawaTimeBegin = mNawaTimeEnd;
      mNawaTimeEnd = std::clamp(eng::Random::Range(mNawaRangeMin, mNawaRangeMax), mNawaTimeBegin - mNawaSlope,
                                mNawaTimeBegin + mNawaSlope);
    }
    mNawaSeqElapsed = 0;
  }
  if (mNawaTempoState == 1)
    mNawaTime = std::max(eng::LerpUnclamped(mNawaTimeBegin, mNawaTimeEnd, mNawaSeqElapsed / mNawaSeqTime),
                         MIN_HALF_TURN);
  eng::Log::Info("nawa time : " + FloatText(mNawaTime));
}

void ZoNawatobiGame::SetTurnerFrame(int frame) {
  if (Sprite* s = mMawasuLSprite.Get()) s->FrameIndex = frame;
  if (Sprite* s = mMawasuRSprite.Get()) s->FrameIndex = frame;
}

ZO_REGISTER(ZoNawatobiGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("NawaObject", &ZoNawatobiGame::NawaObject);
  Field("VoreObject", &ZoNawatobiGame::VoreObject);
  Field("MawasuLObject", &ZoNawatobiGame::MawasuLObject);
  Field("MawasuRObject", &ZoNawatobiGame::MawasuRObject);
  Field("HitoPrefab", &ZoNawatobiGame::HitoPrefab);
  Field("HitoCount", &ZoNawatobiGame::HitoCount);
  Field("NawaTime", &ZoNawatobiGame::NawaTime);
  Field("ClearCount", &ZoNawatobiGame::ClearCount);
  Field("ConstantJump", &ZoNawatobiGame::ConstantJump);
  Method("OnBeginPlay", &ZoNawatobiGame::OnBeginPlay);
}
