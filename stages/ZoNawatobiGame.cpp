// Rope skipping, one player: two people turn a long rope and the player jumps with Space as it passes under
// the feet at the end of each downswing. Normal mode needs ClearCount clears; endless mode keeps turning
// with a changing tempo and scores the clears.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ZoDesignParams.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/ZoScriptText.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoNawatobiCommon.h"

namespace {
constexpr int MISS_FRAME = 1000;
constexpr int CLEAR_FRAME = 2000;
constexpr int SHORT_CLEAR_FRAME = 3000;
constexpr int MISS_RESULT = 2;  // the outcome opposite to a clear
constexpr int LEVEL_COUNT = 6;
constexpr int LEVEL_PARAM_BASE = 1100;  // + 10 x level: start score, longest, shortest half-turn, largest change (ms)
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

  ZoNawatobiCommon mRope{*this, NawaObject, MawasuLObject, MawasuRObject};
  float mElapsedTime = 0;
  int mScore = 0;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener;
  bool mOnlyShortJump = true;
  bool mJumpRelease = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  std::array<Stage, LEVEL_COUNT> mStages;
  int mStageCount = 0;
  float mNawaSeqElapsed = 0;
  float mNawaTempoState = 0;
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
  std::vector<float> line;
  if (!EndlessMode)
    for (int i = -HitoCount; i <= HitoCount; ++i)
      if (i != 0) line.push_back(30.0f * static_cast<float>(i));
  mRope.CreateLine(HitoPrefab, line);
  if (eng::Object* vore = VoreObject.Get()) {
    mVoreJumpTweener = ZoNawatobiCommon::AddPlayerJump(vore);
  } else {
    eng::Log::Error("nawatobi: no VoreObject on '" + Obj().Name() + "'");
  }
  mRope.FindTurners();
  mRope.SetHalfTurn(NawaTime);
}

int ZoNawatobiGame::StateReady() {
  mRope.ResetTurners();
  mState.ChangeState(&ZoNawatobiGame::StatePlay, this);
  return 0;
}

int ZoNawatobiGame::StatePlay() {
  const float step = DeltaTime();
  mNawaSeqElapsed += step;
  const float t = mRope.Turn(step);
  ZoJumpTweener* vore = mVoreJumpTweener.Get();
  mRope.JumpInput(vore, ConstantJump, Q_InGameBtn::Space_InGame, t, step, mOnlyShortJump, mJumpRelease);

  if (mRope.InHalfTurn()) return 0;
  const int ended = mRope.NextHalfTurn();
  if (ended == -1) {
    if (!EndlessMode && mScore >= ClearCount) {
      if (ZoCommandManager* manager = CommandManager())
        manager->MoveFrame(mOnlyShortJump ? SHORT_CLEAR_FRAME : CLEAR_FRAME, 0);
      mState.ChangeState(nullptr);
    }
    ZoNawatobiCommon::OneShot("se_pitching", 0.2f, 0.8f);
  } else if (vore && vore->Jumping()) {
    ZoNawatobiCommon::OneShot("se_catch", 1, 1.5f);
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
      ZoNawatobiCommon::ShowCaught(VoreObject.Get());
      ZoNawatobiCommon::OneShot("se_down", 1, 1);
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
      mRope.SetHalfTurn(mNawaTimeEnd);
    } else {
      mNawaTimeBegin = mNawaTimeEnd;
      mNawaTimeEnd = std::clamp(eng::Random::Range(mNawaRangeMin, mNawaRangeMax), mNawaTimeBegin - mNawaSlope,
                                mNawaTimeBegin + mNawaSlope);
    }
    mNawaSeqElapsed = 0;
  }
  if (mNawaTempoState == 1)
    mRope.SetHalfTurn(eng::LerpUnclamped(mNawaTimeBegin, mNawaTimeEnd, mNawaSeqElapsed / mNawaSeqTime));
  eng::Log::Info("nawa time : " + ZoFloatText(mRope.HalfTurn()));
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
