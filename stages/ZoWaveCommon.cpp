/*
 * Draws waves, fixed or random within a level's ranges, and runs each one person by person along a
 * row of sprites. SetupWave fixes speed, direction, rise timing and a possible fake; StartDrawn
 * then picks the step from which StepWave carries on at every update. One timer, mElapsedTime,
 * serves all the steps, so it has to be back at 0 when a step that waits on it begins. A row index
 * is both a sprite slot and a wave position.
 */
#include "stages/ZoWaveCommon.h"

#include <algorithm>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "presentation/StructField.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int FINISH_FRAME = 1000;

// Animation 1 is re-read so that a changed frame interval applies.
void RiseSprite(ZoSpriteAnimation* s) {
  if (!s) return;
  if (s->AnimationIndex == 1) {
    s->AnimationIndex = 0;
    s->OnFrame();
  }
  s->AnimationIndex = 1;
  s->Restart();
}
}  // namespace

bool ZoWaveCommon::StageSettingsMembers(StageSettings& v, const nlohmann::json& j, eng::FieldContext& ctx) {
  return StructField(j, "StartCount", v.StartCount, ctx) && StructField(j, "SpeedMin", v.SpeedMin, ctx) &&
         StructField(j, "SpeedMax", v.SpeedMax, ctx) && StructField(j, "IntervalMin", v.IntervalMin, ctx) &&
         StructField(j, "IntervalMax", v.IntervalMax, ctx) && StructField(j, "FakeRate", v.FakeRate, ctx) &&
         StructField(j, "WaveWidthRange", v.WaveWidthRange, ctx);
}

void ZoWaveCommon::CreatePeople(int peopleInterval, const std::function<std::string(int)>& resourceOf) {
  const int count = mTuning.PeopleCount;
  mSprites.clear();
  ZoCommandManager* manager = mOwner.CommandManager();
  for (int k = 0; k < count; ++k) {
    const std::string res = resourceOf(k);
    eng::Object* person = manager ? manager->CreateZoObject(res, res) : nullptr;
    ZoSpriteAnimation* sprite = person ? person->GetComponent<ZoSpriteAnimation>() : nullptr;
    if (person) {
      eng::Vec3 p = person->Position();
      // The halving is in whole numbers: 17 people at interval 40 stand from -320 to 320, while 4
      // people take places -1, 0, 1 and 2, half an interval off centre.
      p.x = static_cast<float>((k - (count - 1) / 2) * peopleInterval);
      person->SetPosition(p);
      person->SetParent(mOwner.GetObject(), true);
    } else {
      eng::Log::Error("wave: no person '" + res + "' for '" + mOwner.Obj().Name() + "'");
    }
    if (sprite) sprite->AnimationIndex = 0;
    // A person who could not be made still takes an empty slot, so the later ones keep their wave
    // positions.
    mSprites.emplace_back(sprite);
  }
}

// The timer is left running here; StartWave clears it. The wait uses the WaveInterval in force
// before SetupWave overwrites it.
bool ZoWaveCommon::WaitFirst(float dt) {
  mElapsedTime += dt;
  return mElapsedTime >= mTuning.WaveInterval;
}

bool ZoWaveCommon::StepWave(ZoStateManager& state, float dt, std::initializer_list<int> players,
                            const std::function<bool()>& waveOver) {
  // For the fixed wave this is 1 + 6 * 2/15 = 1.8 seconds.
  const float limit = mTuning.WaveInterval + 6 * mAnimInterval;
  switch (state.Sequence()) {
    case 1:
      mElapsedTime += dt;
      UpdateWave(players);
      if (mWavePos < 0 || mWavePos >= mTuning.PeopleCount) {
        mElapsedTime = 0;
        state.SetSequence(2);
      }
      break;
    case 2:
      mElapsedTime += dt;
      if (mElapsedTime >= limit) {
        // Asked once per wave, since both answers leave this step.
        if (waveOver()) {
          state.SetSequence(0);
        } else {
          mElapsedTime = 0;
          state.SetSequence(3);
        }
      }
      break;
    case 3:
      mElapsedTime += dt;
      if (mElapsedTime >= 1) return true;
      break;
    case 4:
      mElapsedTime += dt;
      // A fake goes back without asking waveOver, though SetupWave has counted it in mWaveCount
      // and so towards the next level's StartCount.
      if (mElapsedTime >= limit) state.SetSequence(0);
      break;
  }
  return false;
}

void ZoWaveCommon::SetupWave(const StageSettings* level) {
  mFake = false;
  if (!level) {
    if (mTuning.EndlessMode) eng::Log::Error("wave: no endless levels on '" + mOwner.Obj().Name() + "'");
    mTuning.WaveSpeed = 5;
    mWaveUpdateTime = 0.2f;
    mAnimInterval = 2.0f / 15.0f;
    mTuning.WaveInterval = 1;
    mTuning.WaveDirection = 1;
    mWavePos = 0;
  } else {
    const StageSettings& s = *level;
    mTuning.WaveSpeed = eng::Random::Range(s.SpeedMin, s.SpeedMax);
    mWaveUpdateTime = 1 / mTuning.WaveSpeed;
    const float w = eng::Random::Range(1.5f - s.WaveWidthRange, 1.5f + s.WaveWidthRange);
    // A rise frame lasts the time per place divided by w, at most 0.2: speed 5 with w 1.5 gives
    // 0.133, speed 2 gives 0.333, cut to 0.2.
    mAnimInterval = std::clamp(mWaveUpdateTime / w, 0.0f, 0.2f);
    mTuning.WaveInterval = eng::Random::Range(s.IntervalMin, s.IntervalMax);
    if (eng::Random::Range(0, 2) == 1) {
      mTuning.WaveDirection = 1;
      mWavePos = 0;
    } else {
      mTuning.WaveDirection = -1;
      mWavePos = mTuning.PeopleCount - 1;
    }
    if (s.FakeRate > 0 && eng::Random::Range(0, s.FakeRate) == 0) {
      mFake = true;
      mFakePeople = mFakePeopleTable[eng::Random::Range(0, 4)];
      // The table reaches index 16; in a row of 10, a draw of 15 or 16 becomes person 0.
      if (mFakePeople >= mTuning.PeopleCount) mFakePeople = 0;
    }
  }
  for (auto& ref : mSprites)
    if (ZoSpriteAnimation* s = ref.Get(); s && s->Animations.size() > 1) s->Animations[1].Interval = mAnimInterval;
  // Lies outside every position a wave takes, so the first UpdateWave also raises the person at
  // the starting end.
  mOldWavePos = -2;
  ++mWaveCount;
}

void ZoWaveCommon::StartDrawn(ZoStateManager& state) {
  if (mFake) {
    Rise(mFakePeople);
    state.SetSequence(4);
  } else {
    state.SetSequence(1);
  }
}

void ZoWaveCommon::UpdateWave(std::initializer_list<int> players) {
  // Moves one place at most per call and drops the overshoot: at 0.2 seconds a place, updates of
  // 0.15 move it every 0.3.
  if (mElapsedTime >= mWaveUpdateTime) {
    mElapsedTime = 0;
    mWavePos += mTuning.WaveDirection;
  }
  // Without this check the same person's animation would restart at every update.
  if (mWavePos == mOldWavePos) return;
  mOldWavePos = mWavePos;
  if (mWavePos < 0 || mWavePos >= mTuning.PeopleCount) return;
  if (std::find(players.begin(), players.end(), mWavePos) == players.end()) Rise(mWavePos);
}

void ZoWaveCommon::Rise(int index) {
  if (index >= 0 && index < static_cast<int>(mSprites.size())) RiseSprite(mSprites[static_cast<size_t>(index)].Get());
}

bool ZoWaveCommon::AnimRunning(int index) const {
  if (index < 0 || index >= static_cast<int>(mSprites.size())) return false;
  const ZoSpriteAnimation* s = mSprites[static_cast<size_t>(index)].Get();
  return s && s->AnimRunning();
}

// One penalty is forgiven by a catch and otherwise carried over; two or more clear `evaluated` but
// stay in `penalty`.
void ZoWaveCommon::CheckScore(bool& evaluated, int& penalty, int& score) {
  if (penalty > 1) {
    evaluated = false;
  } else if (evaluated) {
    ++score;
    penalty = 0;
  }
}

void ZoWaveCommon::Finish(ZoStateManager& state, int result) {
  if (ZoCommandManager* manager = mOwner.CommandManager()) {
    manager->SetVariable("result", static_cast<float>(result));
    manager->MoveFrame(FINISH_FRAME, 0);
  }
  // Done even without a command manager, so the steps stop either way.
  state.ChangeState(nullptr);
}
