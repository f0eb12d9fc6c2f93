// Stadium wave for two players with separate scores: each player's person must stand up as the wave passes.
// Player 1 pushes the stick up; player 2 the same shared stick or, on a keyboard, the Up arrow.
#include <string>
#include <vector>

#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Math.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/StructField.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoPlayer2Keys.h"
#include "stages/ZoWaveCommon.h"

namespace {
// Runs the wave for a pair through wait, waving and finish states, keeping a hit flag, a penalty
// and a score for each player. StateWaving reads both players' input and sends each raise to
// Evaluate, which writes only to that player's notes. WaveOver, called back through StepWave, has
// CheckScore settle the two sets separately. A normal run is judged on both scores, while endless
// mode continues, displays and reports by player 1's alone.
constexpr float RAISE_DOT = 0.8f;
}  // namespace

class ZoWaveGameFutari final : public ZoScriptObject {
 public:
  struct StageSettings : ZoWaveCommon::StageSettings {};

  bool EndlessMode = false;
  int PeopleCount = 17;
  int Player1Index = 6;
  int Player2Index = 10;
  int PeopleInterval = 32;
  float WaveInterval = 1;
  float WaveSpeed = 0.5f;
  int WaveDirection = 1;
  int MaxWaveCount = 3;
  std::vector<StageSettings> Stages;

 protected:
  // The reference is taken once here; RaiseInput checks it on every call and falls back to the
  // shared input value when it is empty.
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateWait();
  int StateWaving();
  int StateFinish();
  // Judges the wave that has passed for both players; true when another follows.
  bool WaveOver();
  void Evaluate(int player);
  void ShowScore();
  bool RaiseInput(int player) const;

  ZoWaveCommon mWave{*this, {EndlessMode, PeopleCount, WaveInterval, WaveSpeed, WaveDirection}};
  bool mEvaluated1 = false;
  int mPenalty1 = 0;
  int mScore1 = 0;
  bool mEvaluated2 = false;
  int mPenalty2 = 0;
  int mScore2 = 0;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoWaveGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  // Set before anything below reads it, as it decides whether the score texts are filled in at
  // all.
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ZoUtil::SetText(GetObject(), "ten", ZoText::GetText(20051));
    ShowScore();
  }
  mWave.CreatePeople(PeopleInterval, [this](int k) {
    return std::string(k == Player1Index   ? "wave/ZoWaveVore"
                       : k == Player2Index ? "wave/ZoWaveVore_2"
                                           : "wave/ZoWaveHito");
  });
  // Set last, so that StateWait cannot run before the row has been created.
  mState.ChangeState(&ZoWaveGameFutari::StateWait, this);
}

int ZoWaveGameFutari::StateWait() {
  if (mWave.WaitFirst(DeltaTime())) mState.ChangeState(&ZoWaveGameFutari::StateWaving, this);
  return 0;
}

int ZoWaveGameFutari::StateWaving() {
  if (mState.Sequence() == 0) {
    // Both flags are cleared together at the start of a wave, so a hit in the previous wave cannot
    // count for this one.
    mEvaluated1 = false;
    mEvaluated2 = false;
    mWave.StartWave(mState, Stages);
  } else if (mWave.StepWave(mState, DeltaTime(), {Player1Index, Player2Index}, [this] { return WaveOver(); })) {
    mState.ChangeState(&ZoWaveGameFutari::StateFinish, this);
    return 0;
  }
  // Input is handled after the wave has been started or stepped in this update, so a raise is
  // judged against its current position.
  ZoCommandManager* manager = CommandManager();
  if (manager && manager->PreviewMode()) return 0;
  for (int player = 1; player <= 2; ++player) {
    const int index = player == 1 ? Player1Index : Player2Index;
    // The stick test stays true while the stick is held. A push kept up past the end of the
    // animation therefore raises the person again, and that raise is judged anew.
    if (RaiseInput(player) && !mWave.AnimRunning(index)) {
      mWave.Rise(index);
      Evaluate(player);
    }
  }
  return 0;
}

bool ZoWaveGameFutari::WaveOver() {
  ZoWaveCommon::CheckScore(mEvaluated1, mPenalty1, mScore1);
  // Both players are settled before the return value is worked out, so player 2's score is brought
  // up to date on the last wave too.
  ZoWaveCommon::CheckScore(mEvaluated2, mPenalty2, mScore2);
  if (EndlessMode) ShowScore();
  return EndlessMode ? mEvaluated1 : mWave.WaveCount() < MaxWaveCount;
}

int ZoWaveGameFutari::StateFinish() {
  // In a normal run both players must reach 3: scores of 3 and 3 give 1, while 3 and 2 give 2. The
  // failing result is 2 here, not the 0 of the other wave stages.
  mWave.Finish(mState, EndlessMode ? mScore1 : (mScore1 >= 3 && mScore2 >= 3 ? 1 : 2));
  return 0;
}

// No show-off count in the pair stage.
void ZoWaveGameFutari::Evaluate(int player) {
  const int index = player == 1 ? Player1Index : Player2Index;
  // References, so the lines below change the chosen player's members and leave the other player's
  // alone.
  bool& evaluated = player == 1 ? mEvaluated1 : mEvaluated2;
  int& penalty = player == 1 ? mPenalty1 : mPenalty2;
  if (mWave.AtPlace(index)) evaluated = true;
  else ++penalty;
}

void ZoWaveGameFutari::ShowScore() { ZoUtil::SetText(GetObject(), "score", std::to_string(mScore1)); }

// Both players read the one on-screen stick; player 2 also has the Up arrow.
bool ZoWaveGameFutari::RaiseInput(int player) const {
  ZoPadManager* pad = mPadManager.Get();
  const auto who = player == 1 ? ZoPadManager::Player::P1 : ZoPadManager::Player::P2;
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(who) : Q_InGamebtnController::Q_Input;
  // The height alone decides, and exactly 0.8 is not enough; a stick pushed halfway up, with y at
  // 0.5, does nothing.
  if (stick.y > RAISE_DOT) return true;  // the dot product with up
  return player == 2 && ZoPlayer2Keys::StickUp();
}

PRESENTATION_STRUCT_CODEC(ZoWaveGameFutari::StageSettings, "ZoWaveGameFutari.StageSettings") {
  return ZoWaveCommon::StageSettingsMembers(v, j, ctx);
}

// EndlessMode is not registered because OnFirstUpdate overwrites it from the engine. The strings
// are the registered field names, so changing one also changes the registry dump that the registry
// test compares.
ZO_REGISTER(ZoWaveGameFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("PeopleCount", &ZoWaveGameFutari::PeopleCount);
  Field("Player1Index", &ZoWaveGameFutari::Player1Index);
  Field("Player2Index", &ZoWaveGameFutari::Player2Index);
  Field("PeopleInterval", &ZoWaveGameFutari::PeopleInterval);
  Field("WaveInterval", &ZoWaveGameFutari::WaveInterval);
  Field("MaxWaveCount", &ZoWaveGameFutari::MaxWaveCount);
  Field("Stages", &ZoWaveGameFutari::Stages);
}
