// Rope skipping for two players: the rope passes only when both players' persons are in the air at the end of
// the downswing. Both jump on the on-screen Space; on a keyboard player 2 also has Right Ctrl or Enter.
#include <memory>
#include <string>
#include <vector>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoNawatobiCommon.h"
#include "stages/ZoPlayer2Keys.h"

namespace {
constexpr int MISS_FRAME = 1000;
constexpr int CLEAR_FRAME = 2000;
constexpr int SHORT_CLEAR_FRAME = 3000;
constexpr int MISS_RESULT = 2;  // the outcome opposite to a clear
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
  bool Jumping(const eng::Ref<ZoJumpTweener>& jump) const { return jump.Get() && jump.Get()->Jumping(); }

  ZoNawatobiCommon mRope{*this, NawaObject, MawasuLObject, MawasuRObject};
  float mElapsedTime = 0;
  int mScore = 0;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener;
  eng::Ref<ZoJumpTweener> mVoreJumpTweener_2;
  bool mOnlyShortJump = true;
  bool mOnlyShortJump_2 = true;
  bool mJumpRelease = false;
  bool mJumpRelease_2 = false;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  Stage mStages[6];
};

void ZoNawatobiGameFutari::OnBeginPlay() {
  if (!mState.HasState()) mState.ChangeState(&ZoNawatobiGameFutari::StateReady, this);
}

void ZoNawatobiGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  std::vector<float> line;
  for (int i = 1; i <= HitoCountLeft; ++i) line.push_back(-30.0f * static_cast<float>(i));
  for (int i = 1; i <= HitoCountRight; ++i) line.push_back(30.0f * static_cast<float>(i + 1));
  mRope.CreateLine(HitoPrefab, line);
  for (int player = 1; player <= 2; ++player) {
    eng::Object* vore = (player == 1 ? VoreObject : VoreObject_2).Get();
    if (!vore) {
      eng::Log::Error("nawatobi: no player " + std::to_string(player) + " object on '" + Obj().Name() + "'");
      continue;
    }
    (player == 1 ? mVoreJumpTweener : mVoreJumpTweener_2) = ZoNawatobiCommon::AddPlayerJump(vore);
  }
  mRope.FindTurners();
  mRope.SetHalfTurn(NawaTime);
}

int ZoNawatobiGameFutari::StateReady() {
  mRope.ResetTurners();
  mState.ChangeState(&ZoNawatobiGameFutari::StatePlay, this);
  return 0;
}

int ZoNawatobiGameFutari::StatePlay() {
  const float step = DeltaTime();
  const float t = mRope.Turn(step);
  const bool shared = Q_InGameBtn::Space_InGame;
  mRope.JumpInput(mVoreJumpTweener.Get(), ConstantJump, shared, t, step, mOnlyShortJump, mJumpRelease);
  mRope.JumpInput(mVoreJumpTweener_2.Get(), ConstantJump, shared || ZoPlayer2Keys::ButtonHeld(), t, step,
                  mOnlyShortJump_2, mJumpRelease_2);

  if (mRope.InHalfTurn()) return 0;
  const int ended = mRope.NextHalfTurn();
  if (ended == -1) {
    if (mScore >= ClearCount) {
      if (ZoCommandManager* manager = CommandManager())
        manager->MoveFrame(mOnlyShortJump && mOnlyShortJump_2 ? SHORT_CLEAR_FRAME : CLEAR_FRAME, 0);
      mState.ChangeState(nullptr);
    }
    ZoNawatobiCommon::OneShot("se_pitching", 0.2f, 0.8f);
  } else if (Jumping(mVoreJumpTweener) && Jumping(mVoreJumpTweener_2)) {
    ZoNawatobiCommon::OneShot("se_catch", 1, 1.5f);
    ++mScore;
  } else {
    mState.ChangeState(&ZoNawatobiGameFutari::StateGameOver, this);
  }
  return 0;
}

int ZoNawatobiGameFutari::StateGameOver() {
  switch (mState.Sequence()) {
    case 0:
      if (!Jumping(mVoreJumpTweener)) ZoNawatobiCommon::ShowCaught(VoreObject.Get());
      if (!Jumping(mVoreJumpTweener_2)) ZoNawatobiCommon::ShowCaught(VoreObject_2.Get());
      ZoNawatobiCommon::OneShot("se_down", 1, 1);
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
