// Stadium wave for two players with separate scores: each player's person must stand up as the wave passes.
// Player 1 pushes the stick up; player 2 the same shared stick or, on a keyboard, the Up arrow.
#include <algorithm>
#include <string>
#include <vector>

#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/StructField.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoGameEngine.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoPlayer2Keys.h"

namespace {
constexpr int FINISH_FRAME = 1000;
constexpr float RAISE_DOT = 0.8f;
}  // namespace

class ZoWaveGameFutari final : public ZoScriptObject {
 public:
  struct StageSettings {
    int StartCount = 0;
    float SpeedMin = 5;
    float SpeedMax = 5;
    float IntervalMin = 1;
    float IntervalMax = 1;
    int FakeRate = 0;
    float WaveWidthRange = 0;
  };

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
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateWait();
  int StateWaving();
  int StateFinish();
  void SetupWave();
  void UpdateWave();
  void Evaluate(int player);
  void CheckScore(bool& evaluated, int& penalty, int& score);
  void Rise(int index);
  void ShowScore();
  bool RaiseInput(int player) const;
  bool AnimRunning(int index) const;

  std::vector<eng::Ref<ZoSpriteAnimation>> mSprites;
  int mWavePos = 0;
  int mOldWavePos = -1;
  float mElapsedTime = 0;
  bool mEvaluated1 = false;
  int mPenalty1 = 0;
  int mScore1 = 0;
  bool mEvaluated2 = false;
  int mPenalty2 = 0;
  int mScore2 = 0;
  int mWaveCount = 0;
  int mStageCount = 0;
  float mWaveUpdateTime = 0.2f;
  bool mFake = false;
  int mFakePeople = 0;
  int mFakePeopleTable[4] = {0, 1, 15, 16};
  float mAnimInterval = 2.0f / 15.0f;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

// Animation 1 is re-read so that a changed frame interval applies.
static void RiseSprite(ZoSpriteAnimation* s) {
  if (!s) return;
  if (s->AnimationIndex == 1) {
    s->AnimationIndex = 0;
    s->OnFrame();
  }
  s->AnimationIndex = 1;
  s->Restart();
}

void ZoWaveGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ZoUtil::SetText(GetObject(), "ten", ZoText::GetText(20051));
    ShowScore();
  }
  mSprites.clear();
  ZoCommandManager* manager = CommandManager();
  for (int k = 0; k < PeopleCount; ++k) {
    const std::string res = k == Player1Index   ? "wave/ZoWaveVore"
                            : k == Player2Index ? "wave/ZoWaveVore_2"
                                                : "wave/ZoWaveHito";
    eng::Object* person = manager ? manager->CreateZoObject(res, res) : nullptr;
    ZoSpriteAnimation* sprite = person ? person->GetComponent<ZoSpriteAnimation>() : nullptr;
    if (person) {
      eng::Vec3 p = person->Position();
      p.x = static_cast<float>((k - (PeopleCount - 1) / 2) * PeopleInterval);
      person->SetPosition(p);
      person->SetParent(GetObject(), true);
    } else {
      eng::Log::Error("wave: no person '" + res + "' for '" + Obj().Name() + "'");
    }
    if (sprite) sprite->AnimationIndex = 0;
    mSprites.emplace_back(sprite);
  }
  mState.ChangeState(&ZoWaveGameFutari::StateWait, this);
}

int ZoWaveGameFutari::StateWait() {
  mElapsedTime += DeltaTime();
  if (mElapsedTime >= WaveInterval) mState.ChangeState(&ZoWaveGameFutari::StateWaving, this);
  return 0;
}

int ZoWaveGameFutari::StateWaving() {
  const float limit = WaveInterval + 6 * mAnimInterval;
  switch (mState.Sequence()) {
    case 0:
      mEvaluated1 = false;
      mEvaluated2 = false;
      mElapsedTime = 0;
      SetupWave();
      if (mFake) {
        Rise(mFakePeople);
        mState.SetSequence(4);
      } else {
        mState.SetSequence(1);
      }
      break;
    case 1:
      mElapsedTime += DeltaTime();
      UpdateWave();
      if (mWavePos < 0 || mWavePos >= PeopleCount) {
        mElapsedTime = 0;
        mState.SetSequence(2);
      }
      break;
    case 2:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= limit) {
        CheckScore(mEvaluated1, mPenalty1, mScore1);
        CheckScore(mEvaluated2, mPenalty2, mScore2);
        if (EndlessMode) ShowScore();
        const bool again = EndlessMode ? mEvaluated1 : mWaveCount < MaxWaveCount;
        if (again) {
          mState.SetSequence(0);
        } else {
          mElapsedTime = 0;
          mState.SetSequence(3);
        }
      }
      break;
    case 3:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= 1) {
        mState.ChangeState(&ZoWaveGameFutari::StateFinish, this);
        return 0;
      }
      break;
    case 4:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= limit) mState.SetSequence(0);
      break;
  }
  ZoCommandManager* manager = CommandManager();
  if (manager && manager->PreviewMode()) return 0;
  for (int player = 1; player <= 2; ++player) {
    const int index = player == 1 ? Player1Index : Player2Index;
    if (RaiseInput(player) && !AnimRunning(index)) {
      Rise(index);
      Evaluate(player);
    }
  }
  return 0;
}

int ZoWaveGameFutari::StateFinish() {
  ZoCommandManager* manager = CommandManager();
  if (manager) {
    const int result = EndlessMode ? mScore1 : (mScore1 >= 3 && mScore2 >= 3 ? 1 : 2);
    manager->SetVariable("result", static_cast<float>(result));
    manager->MoveFrame(FINISH_FRAME, 0);
  }
  mState.ChangeState(nullptr);
  return 0;
}

void ZoWaveGameFutari::SetupWave() {
  mFake = false;
  if (!EndlessMode || Stages.empty()) {
    if (EndlessMode) eng::Log::Error("wave: no endless levels on '" + Obj().Name() + "'");
    WaveSpeed = 5;
    mWaveUpdateTime = 0.2f;
    mAnimInterval = 2.0f / 15.0f;
    WaveInterval = 1;
    WaveDirection = 1;
    mWavePos = 0;
  } else {
    const int last = static_cast<int>(Stages.size()) - 1;
    if (mStageCount < last && mWaveCount >= Stages[static_cast<size_t>(mStageCount + 1)].StartCount) ++mStageCount;
    const StageSettings& s = Stages[static_cast<size_t>(mStageCount)];
    WaveSpeed = eng::Random::Range(s.SpeedMin, s.SpeedMax);
    mWaveUpdateTime = 1 / WaveSpeed;
    const float w = eng::Random::Range(1.5f - s.WaveWidthRange, 1.5f + s.WaveWidthRange);
    mAnimInterval = std::clamp(mWaveUpdateTime / w, 0.0f, 0.2f);
    WaveInterval = eng::Random::Range(s.IntervalMin, s.IntervalMax);
    if (eng::Random::Range(0, 2) == 1) {
      WaveDirection = 1;
      mWavePos = 0;
    } else {
      WaveDirection = -1;
      mWavePos = PeopleCount - 1;
    }
    if (s.FakeRate > 0 && eng::Random::Range(0, s.FakeRate) == 0) {
      mFake = true;
      mFakePeople = mFakePeopleTable[eng::Random::Range(0, 4)];
      if (mFakePeople >= PeopleCount) mFakePeople = 0;
    }
  }
  for (auto& ref : mSprites)
    if (ZoSpriteAnimation* s = ref.Get(); s && s->Animations.size() > 1) s->Animations[1].Interval = mAnimInterval;
  mOldWavePos = -2;
  ++mWaveCount;
}

void ZoWaveGameFutari::UpdateWave() {
  if (mElapsedTime >= mWaveUpdateTime) {
    mElapsedTime = 0;
    mWavePos += WaveDirection;
  }
  if (mWavePos == mOldWavePos) return;
  mOldWavePos = mWavePos;
  if (mWavePos >= 0 && mWavePos < PeopleCount && mWavePos != Player1Index && mWavePos != Player2Index)
    Rise(mWavePos);
}

// No show-off count in the pair stage.
void ZoWaveGameFutari::Evaluate(int player) {
  const int index = player == 1 ? Player1Index : Player2Index;
  bool& evaluated = player == 1 ? mEvaluated1 : mEvaluated2;
  int& penalty = player == 1 ? mPenalty1 : mPenalty2;
  if (mWavePos >= index - 1 && mWavePos <= index + 1) evaluated = true;
  else ++penalty;
}

void ZoWaveGameFutari::CheckScore(bool& evaluated, int& penalty, int& score) {
  if (penalty > 1) {
    evaluated = false;
  } else if (evaluated) {
    ++score;
    penalty = 0;
  }
}

void ZoWaveGameFutari::Rise(int index) {
  if (index >= 0 && index < static_cast<int>(mSprites.size())) RiseSprite(mSprites[static_cast<size_t>(index)].Get());
}

void ZoWaveGameFutari::ShowScore() { ZoUtil::SetText(GetObject(), "score", std::to_string(mScore1)); }

// Both players read the one on-screen stick; player 2 also has the Up arrow.
bool ZoWaveGameFutari::RaiseInput(int player) const {
  ZoPadManager* pad = mPadManager.Get();
  const auto who = player == 1 ? ZoPadManager::Player::P1 : ZoPadManager::Player::P2;
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(who) : Q_InGamebtnController::Q_Input;
  if (stick.y > RAISE_DOT) return true;  // the dot product with up
  return player == 2 && ZoPlayer2Keys::StickUp();
}

bool ZoWaveGameFutari::AnimRunning(int index) const {
  if (index < 0 || index >= static_cast<int>(mSprites.size())) return false;
  const ZoSpriteAnimation* s = mSprites[static_cast<size_t>(index)].Get();
  return s && s->AnimRunning();
}

PRESENTATION_STRUCT_CODEC(ZoWaveGameFutari::StageSettings, "ZoWaveGameFutari.StageSettings") {
  return StructField(j, "StartCount", v.StartCount, ctx) && StructField(j, "SpeedMin", v.SpeedMin, ctx) &&
         StructField(j, "SpeedMax", v.SpeedMax, ctx) && StructField(j, "IntervalMin", v.IntervalMin, ctx) &&
         StructField(j, "IntervalMax", v.IntervalMax, ctx) && StructField(j, "FakeRate", v.FakeRate, ctx) &&
         StructField(j, "WaveWidthRange", v.WaveWidthRange, ctx);
}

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
