// Penlight: twenty penlights in the crowd swing together to the right and to the left; the player tilts their
// own with the stick and should be on the crowd's side each time it holds still. Holding Space for a second
// puts the player's penlight out, and the stage finishes four seconds later with "secret" 1.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/CoroutineCommon.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr int FINISH_FRAME = 1000;
constexpr int HITO_COUNT = 20;
constexpr float SIDE_MARGIN = 10;       // degrees inside a swing angle that still count as that side
constexpr float SECRET_FINISH_WAIT = 4;  // seconds of game time from the hidden ending to the finish
constexpr float FADE_TIME = 0.2f;        // seconds

struct Seat {
  float x, y, scale;  // scale 0: the template's
};

// Front row (the middle x 0 is the player's), middle row, back row.
constexpr std::array<Seat, HITO_COUNT> SEATS = {{
    {-240, 0, 0},    {-160, 0, 0},    {-80, 0, 0},     {80, 0, 0},      {160, 0, 0},   {240, 0, 0},
    {-180, 80, .8f}, {-120, 80, .8f}, {-60, 80, .8f},  {0, 80, .8f},    {60, 80, .8f}, {120, 80, .8f},
    {180, 80, .8f},  {-150, 140, .7f}, {-100, 140, .7f}, {-50, 140, .7f}, {0, 140, .7f}, {50, 140, .7f},
    {100, 140, .7f}, {150, 140, .7f},
}};
}  // namespace

class ZoPenlightGame final : public ZoScriptObject {
 public:
  using Routine = int (ZoPenlightGame::*)();

  static constexpr float MoveScale = 2.5f;              // degrees per frame at full stick
  static constexpr float SecletButtonPressTime = 1.0f;  // seconds

  std::shared_ptr<eng::Template> VorePrefab;
  std::shared_ptr<eng::Template> HitoPrefab;
  float LeftAngle = 60;
  float RightAngle = -60;
  float MovingTime = 1;   // seconds of one crowd swing
  float WaitingTime = 1;  // seconds the crowd holds still after it
  int MoveCountMax = 6;

  void OnBegin() { ChangeState(&ZoPenlightGame::StateMove); }
  void ChangeState(Routine state) {
    State = state;
    mSequence = 0;
  }
  void UpdateHitoPenlights(float angle);

 protected:
  void OnCreate() override { mPadManager = eng::Ref<ZoPadManager>(ZoPadManager::Instance()); }
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (State) (this->*State)();
  }

 private:
  int StateMove();
  int StateFinish();
  void SetupHitoPenlights();
  void MoveHitoPenlights(int dir);
  void ReadInput();
  void TurnVore();
  void VoreFadeOut();
  void StartSecretFinish();

  Routine State = nullptr;
  int mSequence = 0;
  std::array<eng::ObjectHandle, HITO_COUNT> mHitoPenlights;
  std::array<eng::Ref<ZoTweener>, HITO_COUNT> mHitoTweeners;
  eng::ObjectHandle mVorePenlight;
  eng::Ref<ZoPadManager> mPadManager;
  float mElapsedTime = 0;
  float mVoreAngle = 0;
  int mHitoDir = -1;
  bool mGood = false;
  bool mCounter = false;
  int mGoodCount = 0;
  int mCounterCount = 0;
  int mSecretCount = 0;
  int mMoveCount = 0;
  float buttonPressTime = 0;
  bool enableInput = true;
  bool mFinished = false;
};

void ZoPenlightGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  SetupHitoPenlights();
}

// Each penlight is placed as a root object, then adopted keeping its world placement.
void ZoPenlightGame::SetupHitoPenlights() {
  eng::World& world = eng::World::Get();
  if (!HitoPrefab) eng::Log::Error("penlight: no HitoPrefab on '" + Obj().Name() + "'");
  for (size_t i = 0; HitoPrefab && i < SEATS.size(); ++i) {
    eng::Object* hito = world.Instantiate(*HitoPrefab, nullptr);
    if (!hito) continue;
    hito->SetName("hitoLight" + std::to_string(i));
    const Seat& seat = SEATS[i];
    hito->SetLocalPosition(eng::Vec3(seat.x, seat.y, hito->LocalPosition().z));
    if (seat.scale > 0) hito->SetLocalScale(eng::Vec3(seat.scale, seat.scale, 1));
    hito->SetLocalEuler(eng::Vec3(0, 0, LeftAngle));
    AdoptChild(hito);
    mHitoPenlights[i] = hito->Handle();
    ZoTweener* tween = hito->GetComponent<ZoTweener>();
    if (!tween) continue;
    tween->UseFlag = ZoTweener::UseRotation | ZoTweener::UseStart;
    tween->StartRotation = eng::Vec3(0, 0, LeftAngle);
    tween->EndRotation = eng::Vec3(0, 0, LeftAngle);
    tween->UseScriptTime = true;
    tween->AutoDestroy = false;  // it swings again at every move
    tween->Play(false);
    mHitoTweeners[i] = eng::Ref<ZoTweener>(tween);
  }
  if (!VorePrefab) {
    eng::Log::Error("penlight: no VorePrefab on '" + Obj().Name() + "'");
    return;
  }
  if (eng::Object* vore = world.Instantiate(*VorePrefab, nullptr)) {
    vore->SetName("voreLight");
    vore->SetLocalPosition(eng::Vec3(0, 0, -1));
    mVoreAngle = LeftAngle;
    vore->SetLocalEuler(eng::Vec3(0, 0, mVoreAngle));
    AdoptChild(vore);
    mVorePenlight = vore->Handle();
  }
}

int ZoPenlightGame::StateMove() {
  switch (mSequence) {
    case 0:
      mElapsedTime = 0;
      if (mMoveCount >= MoveCountMax) {
        ChangeState(&ZoPenlightGame::StateFinish);
        return 0;
      }
      MoveHitoPenlights(mHitoDir);
      mSequence = 1;
      break;
    case 1:
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= MovingTime) {
        mElapsedTime = 0;
        mSequence = 2;
      }
      break;
    case 2: {
      mElapsedTime += DeltaTime();
      if (mElapsedTime >= WaitingTime) {
        mElapsedTime = 0;
        mSequence = 3;
      }
      const bool toRight = mHitoDir < 0;
      const bool onRight = mVoreAngle < RightAngle + SIDE_MARGIN;
      const bool onLeft = mVoreAngle > LeftAngle - SIDE_MARGIN;
      if (toRight ? onRight : onLeft) mGood = true;
      if (toRight ? onLeft : onRight) mCounter = true;
      break;
    }
    case 3:
      mSequence = 0;
      mHitoDir = -mHitoDir;
      if (mGood) ++mGoodCount;
      if (mCounter) ++mCounterCount;
      mGood = false;
      mCounter = false;
      ++mMoveCount;
      break;
  }
  if (enableInput) ReadInput();
  return 0;
}

void ZoPenlightGame::ReadInput() {
  ZoPadManager* pad = mPadManager.Get();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : eng::Vec3();
  if (stick.Length() > 0) {
    mVoreAngle = std::clamp(mVoreAngle + stick.x * -MoveScale, RightAngle, LeftAngle);
    TurnVore();
  }
  if (!Q_InGameBtn::Space_InGame) {
    buttonPressTime = 0;
    return;
  }
  if (buttonPressTime >= SecletButtonPressTime) {
    mSecretCount = 1;
    enableInput = false;
    VoreFadeOut();
    StartSecretFinish();
  }
  buttonPressTime += DeltaTime();
}

// The finish call runs on the persistent host, so it may come after the stage is gone or has finished by
// its swings: it holds a weak handle and does nothing then.
void ZoPenlightGame::StartSecretFinish() {
  using Quarvo::Utility::CoroutineCommon;
  CoroutineCommon::CallWaitForSeconds(SECRET_FINISH_WAIT, [self = eng::Ref<ZoPenlightGame>(this)] {
    ZoPenlightGame* stage = self.Get();
    if (!stage || stage->Removed() || stage->Obj().Doomed() || stage->mFinished) return;
    stage->ChangeState(&ZoPenlightGame::StateFinish);
  });
}

void ZoPenlightGame::TurnVore() {
  if (eng::Object* vore = mVorePenlight.Get()) vore->SetLocalEuler(eng::Vec3(0, 0, mVoreAngle));
}

void ZoPenlightGame::MoveHitoPenlights(int dir) {
  const eng::Vec3 end(0, 0, dir < 0 ? RightAngle : LeftAngle);
  for (const auto& ref : mHitoTweeners) {
    ZoTweener* tween = ref.Get();
    if (!tween) continue;
    tween->StartRotation = tween->EndRotation;
    tween->EndRotation = end;
    tween->Duration = MovingTime + eng::Random::Range(-0.1f, 0.1f);
    const float from = eng::Random::Range(-0.1f, 0.0f);
    tween->SetElapsedTime(from);  // so the start shows the new swing's first pose, not its end
    tween->StartTween(from);
  }
}

void ZoPenlightGame::VoreFadeOut() {
  eng::Object* vore = mVorePenlight.Get();
  if (!vore) return;
  ZoTweener* fade = vore->AddComponent<ZoTweener>();
  fade->UseFlag = ZoTweener::UseColor;
  fade->EndColor = eng::Color(1, 1, 1, 0);
  fade->Duration = FADE_TIME;
  fade->AutoDestroy = true;
}

void ZoPenlightGame::UpdateHitoPenlights(float angle) {
  for (const auto& h : mHitoPenlights)
    if (eng::Object* o = h.Get()) o->SetLocalEuler(eng::Vec3(0, 0, angle));
}

// Once: a later call (the hidden ending's, after the six swings finished the stage) changes nothing.
int ZoPenlightGame::StateFinish() {
  State = nullptr;
  if (mFinished) return 0;
  mFinished = true;
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  int result = 0;
  if (mCounterCount >= 5) result = 2;
  else if (mCounterCount <= 1 && mGoodCount >= 5) result = 1;
  manager->SetVariable("result", static_cast<float>(result));
  if (mSecretCount > 0) manager->SetVariable("secret", 1);
  manager->MoveFrame(FINISH_FRAME, 0);
  return 0;
}

ZO_REGISTER(ZoPenlightGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("VorePrefab", &ZoPenlightGame::VorePrefab);
  Field("HitoPrefab", &ZoPenlightGame::HitoPrefab);
  Field("LeftAngle", &ZoPenlightGame::LeftAngle);
  Field("RightAngle", &ZoPenlightGame::RightAngle);
  Field("MovingTime", &ZoPenlightGame::MovingTime);
  Field("WaitingTime", &ZoPenlightGame::WaitingTime);
  Field("MoveCountMax", &ZoPenlightGame::MoveCountMax);
  Method("OnBegin", &ZoPenlightGame::OnBegin);
}
