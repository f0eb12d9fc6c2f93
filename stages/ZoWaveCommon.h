// The row of people and the wave running along it, shared by the stadium-wave stages: the row's creation,
// the drawing of each wave (the fixed one, or in endless mode one from the level reached), its run along the
// row and the steps of one wave. The stages keep their tuning fields, input, judging and scores.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"
#include "engine/Object.h"
#include "presentation/ZoSpriteAnimation.h"

class ZoScriptObject;
class ZoStateManager;

class ZoWaveCommon {
 public:
  // One endless level; each stage's own settings record derives from it.
  struct StageSettings {
    int StartCount = 0;
    float SpeedMin = 5;
    float SpeedMax = 5;
    float IntervalMin = 1;
    float IntervalMax = 1;
    int FakeRate = 0;
    float WaveWidthRange = 0;
  };
  // The members of a settings record read from a template.
  static bool StageSettingsMembers(StageSettings& v, const nlohmann::json& j, eng::FieldContext& ctx);

  // The stage's own fields: read by the wave, and the last three set by each drawn wave.
  struct Tuning {
    const bool& EndlessMode;
    const int& PeopleCount;
    float& WaveInterval;
    float& WaveSpeed;
    int& WaveDirection;
  };

  // A member of the owning stage, bound to its fields.
  ZoWaveCommon(ZoScriptObject& owner, Tuning tuning) : mOwner(owner), mTuning(tuning) {}

  // The row under the owner, person k from the template resourceOf(k); each starts on animation 0.
  void CreatePeople(int peopleInterval, const std::function<std::string(int)>& resourceOf);

  // The wait before the first wave; true once it is over.
  bool WaitFirst(float dt);

  // Step 0 of a wave: draws it and goes to step 1, or for a fake raises one person and goes to step 4.
  template <class S>
  void StartWave(ZoStateManager& state, const std::vector<S>& levels) {
    mElapsedTime = 0;
    SetupWave(levels.empty() ? nullptr : NextLevel(levels));
    StartDrawn(state);
  }
  // Steps 1 to 4: 1 runs the wave along the row (never raising the people in `players`), 2 waits out the
  // last rise and then asks waveOver() whether another wave follows (back to 0) or not (3), 3 waits a second
  // and answers true (the stage is over), 4 waits out a fake.
  bool StepWave(ZoStateManager& state, float dt, std::initializer_list<int> players,
                const std::function<bool()>& waveOver);

  // The person at `index` stands up; AnimRunning while they are up.
  void Rise(int index);
  bool AnimRunning(int index) const;
  // The wave is at the place or beside it.
  bool AtPlace(int index) const { return mWavePos >= index - 1 && mWavePos <= index + 1; }
  // The wave is among the first three or last two of the row (a show-off raise).
  bool AtEnds() const { return mWavePos < 3 || mWavePos >= mTuning.PeopleCount - 2; }
  int WaveCount() const { return mWaveCount; }

  // A wave's judging: two or more penalties lose it, a caught one scores and clears the penalties.
  static void CheckScore(bool& evaluated, int& penalty, int& score);
  // The end of the stage: sets "result", moves the script to its finish frame and stops the state runner.
  void Finish(ZoStateManager& state, int result);

 private:
  template <class S>
  const StageSettings* NextLevel(const std::vector<S>& levels) {
    if (!mTuning.EndlessMode) return nullptr;
    const int last = static_cast<int>(levels.size()) - 1;
    if (mStageCount < last && mWaveCount >= levels[static_cast<size_t>(mStageCount + 1)].StartCount) ++mStageCount;
    return &levels[static_cast<size_t>(mStageCount)];
  }
  // The fixed wave when `level` is null (with an error in endless mode), else one drawn from the level.
  void SetupWave(const StageSettings* level);
  void StartDrawn(ZoStateManager& state);
  void UpdateWave(std::initializer_list<int> players);

  ZoScriptObject& mOwner;
  Tuning mTuning;
  std::vector<eng::Ref<ZoSpriteAnimation>> mSprites;
  int mWavePos = 0;
  int mOldWavePos = -1;
  float mElapsedTime = 0;
  int mWaveCount = 0;
  int mStageCount = 0;
  float mWaveUpdateTime = 0.2f;
  bool mFake = false;
  int mFakePeople = 0;
  int mFakePeopleTable[4] = {0, 1, 15, 16};
  float mAnimInterval = 2.0f / 15.0f;
};
