// Stadium wave, one player: the wave runs along the row and the player's person must stand up as it passes.
// In endless mode waves keep coming with drawn speed, width, direction and fakes until one is missed.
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

namespace {
constexpr int FINISH_FRAME = 1000;
constexpr float RAISE_DOT = 0.8f;
}  // namespace

class ZoWaveGame final : public ZoScriptObject {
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
  void SetupWave();
  void UpdateWave();
  void Evaluate();
  void CheckScore();
  void Rise(int index);
  void ShowScore();
  bool RaiseInput() const;
  bool AnimRunning(int index) const;

  std::vector<eng::Ref<ZoSpriteAnimation>> mSprites;
  int mWavePos = 0;
  int mOldWavePos = -1;
  float mElapsedTime = 0;
  bool mEvaluated = false;
  int mPenalty = 0;
  int mScore = 0;
  int mWaveCount = 0;
  int mStageCount = 0;
  int mMedachiCount = 0;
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

void ZoWaveGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "ten", ZoText::GetTextOfHorizontalLabel(20051));
    ShowScore();
  }
  mSprites.clear();
  ZoCommandManager* manager = CommandManager();
  for (int k = 0; k < PeopleCount; ++k) {
    const std::string res = k == MyselfIndex ? "wave/ZoWaveVore" : "wave/ZoWaveHito";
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
  mState.ChangeState(&ZoWaveGame::StateWait, this);
}

int ZoWaveGame::StateWait() {
  mElapsedTime += DeltaTime();
  if (mElapsedTime >= WaveInterval) mState.ChangeState(&ZoWaveGame::StateWaving, this);
  return 0;
}

int ZoWaveGame::StateWaving() {
  const float limit = WaveInterval + 6 * mAnimInterval;
  switch (mState.Sequence()) {
    case 0:
      mEvaluated = false;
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
        CheckScore();
        if (EndlessMode) ShowScore();
        const bool again = EndlessMode ? mEvaluated : mWaveCount < MaxWaveCount;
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
        mState.ChangeState(&ZoWaveGame::StateFinish, this);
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
  if (RaiseInput() && !AnimRunning(MyselfIndex)) {
    Rise(MyselfIndex);
    Evaluate();
  }
  return 0;
}

int ZoWaveGame::StateFinish() {
  ZoCommandManager* manager = CommandManager();
  if (manager) {
    if (mMedachiCount > 4) manager->SetVariable("secret", 1);
    const int result = EndlessMode ? mScore : (mScore >= 3 ? 1 : 0);
    manager->SetVariable("result", static_cast<float>(result));
    manager->MoveFrame(FINISH_FRAME, 0);
  }
  mState.ChangeState(nullptr);
  return 0;
}

void ZoWaveGame::SetupWave() {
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

void ZoWaveGame::UpdateWave() {
  if (mElapsedTime >= mWaveUpdateTime) {
    mElapsedTime = 0;
    mWavePos += WaveDirection;
  }
  if (mWavePos == mOldWavePos) return;
  mOldWavePos = mWavePos;
  if (mWavePos >= 0 && mWavePos < PeopleCount && mWavePos != MyselfIndex) Rise(mWavePos);
}

void ZoWaveGame::Evaluate() {
  if (mWavePos >= MyselfIndex - 1 && mWavePos <= MyselfIndex + 1) {
    mEvaluated = true;
    mMedachiCount = 0;
  } else {
    ++mPenalty;
  }
  if (mWavePos < 3 || mWavePos >= PeopleCount - 2) ++mMedachiCount;
}

void ZoWaveGame::CheckScore() {
  if (mPenalty > 1) {
    mEvaluated = false;
  } else if (mEvaluated) {
    ++mScore;
    mPenalty = 0;
  }
}

void ZoWaveGame::Rise(int index) {
  if (index >= 0 && index < static_cast<int>(mSprites.size())) RiseSprite(mSprites[static_cast<size_t>(index)].Get());
}

void ZoWaveGame::ShowScore() { ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore)); }

bool ZoWaveGame::RaiseInput() const {
  ZoPadManager* pad = mPadManager.Get();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input;
  return stick.Length() > 0 && stick.y > RAISE_DOT;  // the dot product with up
}

bool ZoWaveGame::AnimRunning(int index) const {
  if (index < 0 || index >= static_cast<int>(mSprites.size())) return false;
  const ZoSpriteAnimation* s = mSprites[static_cast<size_t>(index)].Get();
  return s && s->AnimRunning();
}

PRESENTATION_STRUCT_CODEC(ZoWaveGame::StageSettings, "ZoWaveGame.StageSettings") {
  return StructField(j, "StartCount", v.StartCount, ctx) && StructField(j, "SpeedMin", v.SpeedMin, ctx) &&
         StructField(j, "SpeedMax", v.SpeedMax, ctx) && StructField(j, "IntervalMin", v.IntervalMin, ctx) &&
         StructField(j, "IntervalMax", v.IntervalMax, ctx) && StructField(j, "FakeRate", v.FakeRate, ctx) &&
         StructField(j, "WaveWidthRange", v.WaveWidthRange, ctx);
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
