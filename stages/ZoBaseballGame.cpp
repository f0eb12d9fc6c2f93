// Batting: the pitcher throws a high ball towards the batter and the player swings with Space. A swing in the
// early part of the flight is a strike; one in the last part hits, and where in it decides the kind of hit.
// Endless mode pitches again after every hit, with drawn parameters, until the first strike.
#include <algorithm>
#include <array>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoDesignParams.h"
#include "core/ZoStateManager.h"
#include "core/ZoText.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/ZoScriptText.h"
#include "script/runner/ZoGameEngine.h"

namespace {
constexpr int FINISH_FRAME = 3000;
constexpr int LEVEL_COUNT = 6;
constexpr int LEVEL_PARAM_BASE = 1200;  // + 10 x level, see OnFirstUpdate
constexpr float LATE_SWING_TIME = 0.5f;  // seconds after the catch in which a swing still counts as late
constexpr float MIN_TIME = 0.01f;        // seconds; the flight and hit times divide the ball's progress

// Values of the script variable "game". A late swing has its own value here, although the batting
// result it leads to is an ordinary Strike.
enum GameValue { GAME_STRIKE = 1, GAME_LATE = 2, GAME_FOUL = 3, GAME_HIT = 10, GAME_HOMERUN = 11 };

void OneShot(const char* name, float volume, float pitch) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, volume, pitch);
}

// The clamp holds the ball at its end point when the elapsed time runs past the flight time.
eng::Vec2 Lerp2(eng::Vec2 a, eng::Vec2 b, float t) {
  t = eng::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}
}  // namespace

// A chain of states run by mState: OnBeginPitch enters StateBeforePitch, which leads to
// StatePitch, then to StateHit or straight to StateFinish, and in endless mode back to
// StateBeforePitch. Each state is cut into numbered steps and counts on being entered at step 0.
// The states share mElapsedTime, so each must zero it before it starts timing.
class ZoBaseballGame final : public ZoScriptObject {
 public:
  enum class BattingResult { None = 0, Strike = 1, Foul = 2, Hit = 3, Homerun = 4 };
  // One difficulty level of endless mode, in force from a score of mStartCount until the next
  // level's is reached. Times are in seconds and mCriticalRate is a share of 1.
  struct Stage {
    int mStartCount = 0;
    float mGravityMin = 1;
    float mGravityMax = 1;
    float mFlyingTimeMin = 2;
    float mFlyingTimeMax = 2;
    float mPitchTimeMin = 1;
    float mPitchTimeMax = 1;
    float mCriticalRate = 0;
  };

  // Bends only the height of the ball; its path along the ground is a straight line at even speed.
  float Gravity = 1;
  float FlyingTime = 2;
  float PitchTime = 1;
  float HitTime = 2;
  eng::Vec2 StartPosition;
  eng::Vec2 EndPosition;
  // Both ends of the hit ball's path are written by StatePitch at the moment of the hit.
  eng::Vec2 HitStartPosition;
  eng::Vec2 HitEndPosition;
  eng::Vec2 HitLeftPosition{-240, 240};
  eng::Vec2 HitRightPosition{240, 240};
  std::string PitcherName = "pitcher";
  std::string BatterName = "batter";
  float PitchAnimTime = 1;
  float ShadowHeight = 10;
  // Share of the flight that is too early to hit. With 0.85 and a flight of 2 s, a swing connects
  // from 1.7 s on.
  float HitRate = 0.85f;
  eng::ObjectHandle BallObject;
  eng::ObjectHandle ShadowObject;
  bool EndlessMode = false;

  void OnBeginPitch();
  int StateBegin() { return 0; }
  bool IsInputOn() const { return Q_InGameBtn::Space_InGame; }

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateBeforePitch();
  int StatePitch();
  int StateHit();
  int StateFinish();
  void UpdateParam();
  void PlaceBall(eng::Vec2 ground, float height);
  void ShowBall(bool visible);
  void Swing();
  void SetGame(int value);
  void ShowAnimation(const eng::Ref<Sprite>& sprite, int index);

  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  float mBallHeight = 0;
  float mBallHeightSpeed = 0;
  float mElapsedTime = 0;
  // Allows one swing per pitch. Space_InGame is read but not cleared in this class, so a flag that
  // stays set for several frames would otherwise count again.
  bool mSwung = false;
  eng::Ref<Sprite> mPitcherSprite;
  eng::Ref<Sprite> mBatterSprite;
  BattingResult mBattingResult = BattingResult::None;
  int mScore = 0;
  std::array<Stage, LEVEL_COUNT> mStages;
  // Index into mStages of the current level; it only rises.
  int mStageCount = 0;
};

void ZoBaseballGame::OnBeginPitch() {
  // A call while a state is running is ignored, so it cannot restart a pitch halfway.
  if (!mState.HasState()) mState.ChangeState(&ZoBaseballGame::StateBeforePitch, this);
}

void ZoBaseballGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  ZoGameEngine* engine = GameEngine();
  // Overwrites whatever EndlessMode held before; without an engine it is off.
  EndlessMode = engine && engine->EndlessMode;
  if (EndlessMode) {
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "ten", ZoText::GetTextOfHorizontalLabel(20051));
    ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore));
    // Per level: start score, gravity min and max, then flight time max and min, pitch wait max and min (ms),
    // and the chance of the hardest pitch (percent).
    for (int k = 0; k < LEVEL_COUNT; ++k) {
      // Level 2, for example, starts at 1220, so its longest flight is parameter 1223, where 1800
      // would mean 1.8 s.
      const int base = LEVEL_PARAM_BASE + 10 * k;
      auto param = [base](int n) { return static_cast<float>(ZoDesignParams::GetParam(base + n)); };
      Stage& s = mStages[static_cast<size_t>(k)];
      s.mStartCount = ZoDesignParams::GetParam(base);
      s.mGravityMin = param(1);
      s.mGravityMax = param(2);
      s.mFlyingTimeMax = param(3) / 1000;
      s.mFlyingTimeMin = param(4) / 1000;
      s.mPitchTimeMax = param(5) / 1000;
      s.mPitchTimeMin = param(6) / 1000;
      s.mCriticalRate = param(7) / 100;
    }
  }
  eng::Object* parent = Obj().Parent();
  eng::Object* pitcher = parent ? parent->FindChild(PitcherName) : nullptr;
  eng::Object* batter = parent ? parent->FindChild(BatterName) : nullptr;
  mPitcherSprite = pitcher ? pitcher->GetComponent<Sprite>() : nullptr;
  mBatterSprite = batter ? batter->GetComponent<Sprite>() : nullptr;
  // Only reported: the game runs on without the sprites, since ShowAnimation skips an empty
  // reference.
  if (!mPitcherSprite || !mBatterSprite) eng::Log::Error("baseball: no pitcher or batter beside '" + Obj().Name() + "'");
  ShowBall(false);
}

int ZoBaseballGame::StateBeforePitch() {
  switch (mState.Sequence()) {
    case 0:
      mElapsedTime = 0;
      // Must come before the wait in step 1, because it also draws the PitchTime which that step
      // compares against.
      if (EndlessMode) UpdateParam();
      mState.SetSequence(1);
      break;
    case 1:
      mElapsedTime += DeltaTime();
      if (mElapsedTime > PitchTime) mState.SetSequence(2);
      break;
    case 2:
      ShowAnimation(mPitcherSprite, 1);
      mElapsedTime = 0;
      mState.SetSequence(3);
      break;
    case 3:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= PitchAnimTime) {
        mElapsedTime = 0;
        mState.ChangeState(&ZoBaseballGame::StatePitch, this);
      }
      break;
  }
  return 0;
}

void ZoBaseballGame::UpdateParam() {
  const int next = mStageCount + 1;
  // The bound is tested first, so the last level, index 5, never reads past the array. At most one
  // level is climbed per pitch.
  if (next < LEVEL_COUNT && mScore >= mStages[static_cast<size_t>(next)].mStartCount) mStageCount = next;
  const Stage& s = mStages[static_cast<size_t>(mStageCount)];
  // The hardest pitch pairs the strongest gravity with the shortest flight; otherwise the two are
  // drawn independently. A rate of 0.2 picks it for about one pitch in five.
  if (eng::Random::Range(0.0f, 1.0f) <= s.mCriticalRate) {
    Gravity = s.mGravityMax;
    FlyingTime = s.mFlyingTimeMin;
  } else {
    Gravity = eng::Random::Range(s.mGravityMin, s.mGravityMax);
    FlyingTime = eng::Random::Range(s.mFlyingTimeMin, s.mFlyingTimeMax);
  }
  PitchTime = eng::Random::Range(s.mPitchTimeMin, s.mPitchTimeMax);
  eng::Log::Info("gravity : " + ZoFloatText(Gravity));
  eng::Log::Info("flying time : " + ZoFloatText(FlyingTime));
}

int ZoBaseballGame::StatePitch() {
  // Only the divisor is raised to MIN_TIME. The end of the flight is tested against FlyingTime
  // itself, so a value of 0 ends it in the first frame.
  const float flying = std::max(FlyingTime, MIN_TIME);
  switch (mState.Sequence()) {
    case 0:
      PlaceBall(StartPosition, 0);
      mBallHeight = 0;
      mElapsedTime = 0;
      mSwung = false;
      // The launch speed that brings the ball back to height 0 exactly at FlyingTime. With Gravity
      // 100 and 2 s it is 100: the height is 100 - 50 = 50 after 1 s and 200 - 200 = 0 after 2 s.
      mBallHeightSpeed = Gravity * FlyingTime * 0.5f;
      ShowBall(true);
      OneShot("se_laser", 0.8f, 0.6f);
      mState.SetSequence(1);
      [[fallthrough]];
    case 1: {
      mElapsedTime += DeltaTime();
      const float e = mElapsedTime;
      const float u = e / flying;
      const eng::Vec2 p = Lerp2(StartPosition, EndPosition, u);
      mBallHeight = mBallHeightSpeed * e - 0.5f * Gravity * e * e;
      PlaceBall(p, mBallHeight);
      // The end of the flight wins over a swing in the same frame; that press can then only count
      // as late, if the flag is still set in step 3.
      if (e >= FlyingTime) {
        mState.SetSequence(2);
      } else if (Q_InGameBtn::Space_InGame && !mSwung) {
        Swing();
        // An early swing does not leave the state: the ball flies on to the catch, and mSwung
        // keeps step 3 from replacing the strike with a late swing.
        if (u < HitRate) {
          SetGame(GAME_STRIKE);
          mBattingResult = BattingResult::Strike;
        } else {
          // A HitRate of 1 or more leaves no hitting part; every swing then lands in its middle.
          const float span = 1 - HitRate;
          // Rescales the hitting part to 0..1: with HitRate 0.85, u = 0.925 gives 0.075 / 0.15 =
          // 0.5, a home run. In a 2 s flight the home run window is about 1.82 to 1.88 s.
          const float v = span > 0 ? (u - HitRate) / span : 0.5f;
          HitStartPosition = p;
          // Timing also sets the direction, early to the left and late to the right. With the
          // default ends, v = 0.25 lands at x = -120.
          HitEndPosition = Lerp2(HitLeftPosition, HitRightPosition, v);
          float pitch = 0.8f;
          // Endless mode has no fouls; swings at these margins fall through to an ordinary hit
          // there.
          if (!EndlessMode && (v <= 0.1f || v >= 0.9f)) {
            mBattingResult = BattingResult::Foul;
            SetGame(GAME_FOUL);
            pitch = 0.5f;
          } else if (v >= 0.4f && v <= 0.6f) {
            mBattingResult = BattingResult::Homerun;
            SetGame(GAME_HOMERUN);
            pitch = 1;
          } else {
            mBattingResult = BattingResult::Hit;
            SetGame(GAME_HIT);
          }
          OneShot("se_homerun", 1, pitch);
          mState.ChangeState(&ZoBaseballGame::StateHit, this);
        }
      }
      break;
    }
    case 2:
      OneShot("se_catch", 1, 0.5f);
      ShowBall(false);
      mElapsedTime = 0;
      mState.SetSequence(3);
      break;
    case 3:
      mElapsedTime += DeltaTime();
      if (mElapsedTime <= LATE_SWING_TIME && Q_InGameBtn::Space_InGame && !mSwung) {
        Swing();
        SetGame(GAME_LATE);
        mState.SetSequence(4);
      } else if (mElapsedTime > LATE_SWING_TIME) {
        mState.SetSequence(4);
      }
      break;
    // Every pitch that was not hit ends here, whether the swing was early, late or absent. Without
    // a swing, "game" is not written during the pitch.
    case 4:
      mBattingResult = BattingResult::Strike;
      mState.ChangeState(&ZoBaseballGame::StateFinish, this);
      break;
  }
  return 0;
}

int ZoBaseballGame::StateHit() {
  switch (mState.Sequence()) {
    case 0:
      PlaceBall(HitStartPosition, 0);
      mBallHeight = 0;
      mElapsedTime = 0;
      mSwung = false;
      mState.SetSequence(1);
      break;
    case 1: {
      mElapsedTime += DeltaTime();
      const float u = mElapsedTime / std::max(HitTime, MIN_TIME);
      // A hit ball climbs evenly, without gravity: it is at 60 halfway through HitTime and at 120
      // at the end.
      mBallHeight = eng::Lerp(0, 120, u);
      PlaceBall(Lerp2(HitStartPosition, HitEndPosition, u), mBallHeight);
      if (mElapsedTime >= HitTime) mState.SetSequence(2);
      break;
    }
    case 2:
      mState.ChangeState(&ZoBaseballGame::StateFinish, this);
      break;
  }
  return 0;
}

int ZoBaseballGame::StateFinish() {
  switch (mState.Sequence()) {
    case 0: {
      ShowBall(false);
      // Anything but a strike scores one point and leads to another pitch. Outside endless mode
      // every result, hits included, goes on to the frame jump below.
      if (EndlessMode && mBattingResult != BattingResult::Strike) {
        ++mScore;
        mElapsedTime = 0;
        mState.SetSequence(1);
        break;
      }
      ZoCommandManager* manager = CommandManager();
      if (manager) {
        // Set before the jump is requested, so the score is already in place for the script at the
        // target frame.
        if (EndlessMode) manager->SetVariable("result", static_cast<float>(mScore));
        manager->MoveFrame(FINISH_FRAME, 0);
      }
      // Leaves no state to run, so the jump is requested once and not again in each later frame.
      mState.ChangeState(nullptr);
      break;
    }
    case 1:
      mElapsedTime += DeltaTime();
      // The new score appears only after this second, together with both players' return to
      // animation 0, ready for the next throw.
      if (mElapsedTime > 1) {
        ZoUtil::SetLocalizeHorizontalText(GetObject(), "score", std::to_string(mScore));
        ShowAnimation(mBatterSprite, 0);
        ShowAnimation(mPitcherSprite, 0);
        mElapsedTime = 0;
        mState.ChangeState(&ZoBaseballGame::StateBeforePitch, this);
      }
      break;
  }
  return 0;
}

// The ball rides its ground track at `height`; the shadow stays on the track and shrinks as the ball rises.
void ZoBaseballGame::PlaceBall(eng::Vec2 ground, float height) {
  if (eng::Object* shadow = ShadowObject.Get()) {
    eng::Vec3 p = shadow->Position();
    shadow->SetPosition(eng::Vec3(ground.x, ground.y - ShadowHeight, p.z));
    // Full size 0.6 on the ground, halved to 0.3 at height 300. The divisor stays positive for
    // heights above -300.
    const float s = 0.6f * 300 / (height + 300);
    shadow->SetLocalScale(eng::Vec3(s, s, 1));
  }
  if (eng::Object* ball = BallObject.Get()) {
    eng::Vec3 p = ball->Position();
    ball->SetPosition(eng::Vec3(ground.x, ground.y + height, p.z));
    // The ball grows as it rises, as if nearing the viewer: 0.6 on the ground, 0.8 at height 100,
    // 1 at 200. Its z is kept, as is the shadow's.
    const float s = eng::Lerp(0.6f, 1, height / 200);
    ball->SetLocalScale(eng::Vec3(s, s, 1));
  }
}

void ZoBaseballGame::ShowBall(bool visible) {
  if (eng::Object* ball = BallObject.Get()) ZoUtil::SetVisibleWithChildren(ball, visible);
  if (eng::Object* shadow = ShadowObject.Get()) ZoUtil::SetVisibleWithChildren(shadow, visible);
}

void ZoBaseballGame::Swing() {
  OneShot("se_pitching", 1, 1);
  ShowAnimation(mBatterSprite, 1);
  mSwung = true;
}

void ZoBaseballGame::SetGame(int value) {
  if (ZoCommandManager* manager = CommandManager()) manager->SetVariable("game", static_cast<float>(value));
}

void ZoBaseballGame::ShowAnimation(const eng::Ref<Sprite>& sprite, int index) {
  if (Sprite* s = sprite.Get()) {
    s->AnimationIndex = index;
    s->UpdateAll();
  }
}

// EndlessMode, HitStartPosition and HitEndPosition are not registered; the class sets them itself
// while running.
ZO_REGISTER(ZoBaseballGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("Gravity", &ZoBaseballGame::Gravity);
  Field("FlyingTime", &ZoBaseballGame::FlyingTime);
  Field("PitchTime", &ZoBaseballGame::PitchTime);
  Field("HitTime", &ZoBaseballGame::HitTime);
  Field("StartPosition", &ZoBaseballGame::StartPosition);
  Field("EndPosition", &ZoBaseballGame::EndPosition);
  Field("HitLeftPosition", &ZoBaseballGame::HitLeftPosition);
  Field("HitRightPosition", &ZoBaseballGame::HitRightPosition);
  Field("PitcherName", &ZoBaseballGame::PitcherName);
  Field("BatterName", &ZoBaseballGame::BatterName);
  Field("PitchAnimTime", &ZoBaseballGame::PitchAnimTime);
  Field("ShadowHeight", &ZoBaseballGame::ShadowHeight);
  Field("HitRate", &ZoBaseballGame::HitRate);
  Field("BallObject", &ZoBaseballGame::BallObject);
  Field("ShadowObject", &ZoBaseballGame::ShadowObject);
  Method("OnBeginPitch", &ZoBaseballGame::OnBeginPitch);
}
