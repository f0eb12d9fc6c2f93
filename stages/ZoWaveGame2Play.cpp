// Stadium wave for two players with one shared score, each raising with a button of their own: the button
// children "btnFire" and "btnFire2P" (both pressed by the on-screen Space), and for player 2 also Right Ctrl or Enter.
#include <string>
#include <vector>

#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "input/ZoButton.h"
#include "library/Utility/Register.h"
#include "presentation/StructField.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoPlayer2Keys.h"
#include "stages/ZoWaveCommon.h"

// Runs a two-player wave as wait, waving and finish states, with both players feeding one set of
// notes. In StateWaving each player's press raises that player's person and goes to Evaluate,
// which updates the shared hit flag, penalty and show-off count. When StepWave calls back
// WaveOver, CheckScore gets the shared flag and penalty, so one hit by either player marks the
// wave as met. OnFirstUpdate finds the buttons and creates the row before the first state is set.
class ZoWaveGame2Play final : public ZoScriptObject {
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
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateWait();
  int StateWaving();
  int StateFinish();
  // Judges the wave that has passed; true when another follows.
  bool WaveOver();
  void Evaluate(int player);
  void ShowScore();
  bool RaiseInput(int player) const;

  ZoWaveCommon mWave{*this, {EndlessMode, PeopleCount, WaveInterval, WaveSpeed, WaveDirection}};
  bool mEvaluated = false;
  // Misses of both players add up here; this class only increments it and hands it to CheckScore.
  int mPenalty = 0;
  int mScore = 0;
  // Raises by either player while AtEnds holds, since the last raise in place by either of them.
  int mMedachiCount = 0;
  ZoStateManager mState;
  eng::Ref<ZoButton> mButtonFire1P;
  eng::Ref<ZoButton> mButtonFire2P;
};

void ZoWaveGame2Play::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  EndlessMode = engine && engine->EndlessMode;
  mButtonFire1P = ZoUtil::GetComponentInChild<ZoButton>(GetObject(), "btnFire");
  mButtonFire2P = ZoUtil::GetComponentInChild<ZoButton>(GetObject(), "btnFire2P");
  if (EndlessMode) {
    ZoUtil::SetText(GetObject(), "ten", ZoText::GetText(20051));
    ShowScore();
  }
  // Player1Index is tested first, so if both indexes were equal that person would be player 1's
  // and nobody would get the player 2 name.
  mWave.CreatePeople(PeopleInterval, [this](int k) {
    return std::string(k == Player1Index   ? "wave/ZoWaveVore"
                       : k == Player2Index ? "wave/ZoWaveVore_2"
                                           : "wave/ZoWaveHito");
  });
  mState.ChangeState(&ZoWaveGame2Play::StateWait, this);
}

int ZoWaveGame2Play::StateWait() {
  if (mWave.WaitFirst(DeltaTime())) mState.ChangeState(&ZoWaveGame2Play::StateWaving, this);
  return 0;
}

int ZoWaveGame2Play::StateWaving() {
  if (mState.Sequence() == 0) {
    mEvaluated = false;
    mWave.StartWave(mState, Stages);
  } else if (mWave.StepWave(mState, DeltaTime(), {Player1Index, Player2Index}, [this] { return WaveOver(); })) {
    mState.ChangeState(&ZoWaveGame2Play::StateFinish, this);
    // Leaves before input is read, so no raise is judged once the last wave is over.
    return 0;
  }
  ZoCommandManager* manager = CommandManager();
  // In preview the wave still runs, but presses neither raise anyone nor change the score.
  if (manager && manager->PreviewMode()) return 0;
  for (int player = 1; player <= 2; ++player) {
    const int index = player == 1 ? Player1Index : Player2Index;
    // Each player is held back only by their own person's animation, so both can raise in the same
    // frame.
    if (RaiseInput(player) && !mWave.AnimRunning(index)) {
      mWave.Rise(index);
      Evaluate(player);
    }
  }
  return 0;
}

bool ZoWaveGame2Play::WaveOver() {
  ZoWaveCommon::CheckScore(mEvaluated, mPenalty, mScore);
  if (EndlessMode) ShowScore();
  // In endless mode a hit by one player is enough to go on, even if the other missed.
  return EndlessMode ? mEvaluated : mWave.WaveCount() < MaxWaveCount;
}

int ZoWaveGame2Play::StateFinish() {
  ZoCommandManager* manager = CommandManager();
  // The variable needs at least five counted raises; four are not enough.
  if (manager && mMedachiCount > 4) manager->SetVariable("secret", 1);
  mWave.Finish(mState, EndlessMode ? mScore : (mScore >= 3 ? 1 : 0));
  return 0;
}

// Each raise is judged at the raising player's own place in the row.
void ZoWaveGame2Play::Evaluate(int player) {
  const int index = player == 1 ? Player1Index : Player2Index;
  if (mWave.AtPlace(index)) {
    mEvaluated = true;
    // Player 1 is judged first, which matters when both raise in one frame with AtEnds true. From
    // a count of 4, a miss by player 1 makes 5, then a hit by player 2 resets it and leaves 1.
    mMedachiCount = 0;
  } else {
    ++mPenalty;
  }
  if (mWave.AtEnds()) ++mMedachiCount;
}

void ZoWaveGame2Play::ShowScore() { ZoUtil::SetText(GetObject(), "score", std::to_string(mScore)); }

// A press of the player's button seen in the last button frame; player 2's keys count in this frame.
bool ZoWaveGame2Play::RaiseInput(int player) const {
  const ZoButton* button = (player == 1 ? mButtonFire1P : mButtonFire2P).Get();
  // A button child that was not found is passed over, which leaves player 1 without input but
  // player 2 with the keys below.
  if (button && button->GetEventFlag(ZoButton::EventType::ButtonDown)) return true;
  return player == 2 && ZoPlayer2Keys::ButtonDown();
}

PRESENTATION_STRUCT_CODEC(ZoWaveGame2Play::StageSettings, "ZoWaveGame2Play.StageSettings") {
  return ZoWaveCommon::StageSettingsMembers(v, j, ctx);
}

ZO_REGISTER(ZoWaveGame2Play) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("PeopleCount", &ZoWaveGame2Play::PeopleCount);
  Field("Player1Index", &ZoWaveGame2Play::Player1Index);
  Field("Player2Index", &ZoWaveGame2Play::Player2Index);
  Field("PeopleInterval", &ZoWaveGame2Play::PeopleInterval);
  Field("WaveInterval", &ZoWaveGame2Play::WaveInterval);
  Field("MaxWaveCount", &ZoWaveGame2Play::MaxWaveCount);
  Field("Stages", &ZoWaveGame2Play::Stages);
}
