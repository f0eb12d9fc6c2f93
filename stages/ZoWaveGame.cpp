// Stadium wave, one player: the wave runs along the row and the player's person must stand up as it passes.
// In endless mode waves keep coming with drawn speed, width, direction and fakes until one is missed.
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
#include "stages/ZoWaveCommon.h"

namespace {
// Runs the stage as three states in turn: wait for the first wave, run waves, finish. The wave
// helper mWave creates the row and steps the wave, while this class reads the stick and judges
// each raise. Evaluate only notes hits and misses; WaveOver, called back through StepWave, passes
// those notes to CheckScore and decides whether another wave follows. OnFirstUpdate creates the
// row before it sets the first state.
constexpr float RAISE_DOT = 0.8f;
}  // namespace

class ZoWaveGame final : public ZoScriptObject {
 public:
  struct StageSettings : ZoWaveCommon::StageSettings {};

  bool EndlessMode = false;
  int PeopleCount = 17;
  int MyselfIndex = 7;
  int PeopleInterval = 32;
  float WaveInterval = 1;
  float WaveSpeed = 0.5f;
  int WaveDirection = 1;
  int MaxWaveCount = 3;
  std::vector<StageSettings> Stages;

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateWait();
  int StateWaving();
  int StateFinish();
  // Judges the wave that has passed; true when another follows.
  bool WaveOver();
  void Evaluate();
  void ShowScore();
  bool RaiseInput() const;

  // Built from the settings above, so it has to stay declared after them: members are initialised
  // in declaration order.
  ZoWaveCommon mWave{*this, {EndlessMode, PeopleCount, WaveInterval, WaveSpeed, WaveDirection}};
  bool mEvaluated = false;
  int mPenalty = 0;
  int mScore = 0;
  int mMedachiCount = 0;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoWaveGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  // Without an engine the stage runs in its normal, limited mode.
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "ten", ZoText::GetTextOfHorizontalLabel(20051));
    ShowScore();
  }
  mWave.CreatePeople(PeopleInterval,
                     [this](int k) { return std::string(k == MyselfIndex ? "wave/ZoWaveVore" : "wave/ZoWaveHito"); });
  mState.ChangeState(&ZoWaveGame::StateWait, this);
}

int ZoWaveGame::StateWait() {
  if (mWave.WaitFirst(DeltaTime())) mState.ChangeState(&ZoWaveGame::StateWaving, this);
  return 0;
}

int ZoWaveGame::StateWaving() {
  if (mState.Sequence() == 0) {
    // Each wave needs its own hit, and WaveOver still reads the old flag, so it is cleared here
    // when the next wave starts.
    mEvaluated = false;
    mWave.StartWave(mState, Stages);
  } else if (mWave.StepWave(mState, DeltaTime(), {MyselfIndex}, [this] { return WaveOver(); })) {
    mState.ChangeState(&ZoWaveGame::StateFinish, this);
    return 0;
  }
  ZoCommandManager* manager = CommandManager();
  if (manager && manager->PreviewMode()) return 0;
  // The stick is read as a level, not as a press, so the running animation keeps one held push
  // from counting again every frame.
  if (RaiseInput() && !mWave.AnimRunning(MyselfIndex)) {
    mWave.Rise(MyselfIndex);
    Evaluate();
  }
  return 0;
}

bool ZoWaveGame::WaveOver() {
  ZoWaveCommon::CheckScore(mEvaluated, mPenalty, mScore);
  if (EndlessMode) ShowScore();
  // With MaxWaveCount 3, wave counts 1 and 2 ask for another wave and 3 ends the run.
  return EndlessMode ? mEvaluated : mWave.WaveCount() < MaxWaveCount;
}

int ZoWaveGame::StateFinish() {
  ZoCommandManager* manager = CommandManager();
  if (manager && mMedachiCount > 4) manager->SetVariable("secret", 1);
  // Endless mode reports the score itself; otherwise the result is pass or fail, so a score of 3
  // gives 1 and 2 gives 0.
  mWave.Finish(mState, EndlessMode ? mScore : (mScore >= 3 ? 1 : 0));
  return 0;
}

void ZoWaveGame::Evaluate() {
  if (mWave.AtPlace(MyselfIndex)) {
    mEvaluated = true;
    mMedachiCount = 0;
  } else {
    ++mPenalty;
  }
  // Counted after the reset above, so a raise in place while AtEnds holds leaves 1, not 0.
  if (mWave.AtEnds()) ++mMedachiCount;
}

void ZoWaveGame::ShowScore() { ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore)); }

bool ZoWaveGame::RaiseInput() const {
  ZoPadManager* pad = mPadManager.Get();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input;
  // Strictly greater: a stick at (0.6, 0.8) does not raise, one at (0.5, 0.85) does.
  return stick.Length() > 0 && stick.y > RAISE_DOT;  // the dot product with up
}

PRESENTATION_STRUCT_CODEC(ZoWaveGame::StageSettings, "ZoWaveGame.StageSettings") {
  return ZoWaveCommon::StageSettingsMembers(v, j, ctx);
}

ZO_REGISTER(ZoWaveGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("PeopleCount", &ZoWaveGame::PeopleCount);
  Field("MyselfIndex", &ZoWaveGame::MyselfIndex);
  Field("PeopleInterval", &ZoWaveGame::PeopleInterval);
  Field("WaveInterval", &ZoWaveGame::WaveInterval);
  Field("MaxWaveCount", &ZoWaveGame::MaxWaveCount);
  Field("Stages", &ZoWaveGame::Stages);
}
