// Shooting: an old arcade screen. The player's ship "vore" moves with player 1's stick and fires the beam
// "mybeam" with a tap of the on-screen Space. A friendly ship (with a friend's mark) crosses the top from
// right to left, a second later an enemy ship. The enemy alone shot: "result" 1; the friend shot: "result" 2,
// and "secret" 1 when both were. No hit at all ends the stage without a result. Either way frame 1000.
// The stage object stands at the origin: the ships it makes are its children, the beam and ship its siblings.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr float MOVE_SCALE = 4.0f;                // units per frame at full stick
constexpr float BUTTON_POSITION_INTERVAL = 0.2f;  // seconds within which a press counts as a tap
constexpr float SHIP_X_LIMIT = 405;
constexpr float BEAM_TOP = 280;
constexpr float BEAM_SECONDS = 0.8f;
constexpr float SHIP_SPEED = 120;  // units per second, leftwards
constexpr float SHIP_ENTRY_X = 480;
constexpr float SHIP_EXIT_X = -480;
constexpr float SHIP_Y = 160;
constexpr float MARK_Y = 210;
constexpr float FRIEND_ENTRY = 1;  // seconds from the start
constexpr float ENEMY_ENTRY = 2;
constexpr float CRASH_SECONDS = 0.3f;
constexpr float FINISH_SECONDS = 1.5f;  // from the first hit
constexpr int FINISH_FRAME = 1000;
}  // namespace

class ZoEmono final : public ZoScriptObject {
 public:
  enum class ButtonState { UP = 0, DOWN = 1 };
  enum class Event { NONE = 0, BUTTON = 1 };

  ZoEmono() { mState.ChangeState(nullptr); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  // One ship's explosion, counted from its hit.
  struct Explosion {
    eng::ObjectHandle& ship;
    eng::ObjectHandle& crash;  // the explosion sprite now shown, held by its handle only
    float& elapsed;
    int& sequence;
    bool& started;
  };

  int StatePlay();
  void FireButton();
  void Fire();
  void MoveShip();
  bool HitTest();
  static bool Hits(const eng::Object& beam, const eng::Object& ship);
  void Fly(const eng::ObjectHandle& ship) const;
  void Advance(Explosion e);
  eng::Object* Create(const char* id, const char* res, eng::Vec3 pos, eng::Object* parent);
  static void OneShot(const char* name);
  void Finish();

  ButtonState mButtonState = ButtonState::UP;
  float mEventElapsedTime = 0;
  Event mEvent = Event::NONE;
  eng::ObjectHandle mVore;
  eng::ObjectHandle mMyBeam;
  eng::ObjectHandle mFriend;
  eng::ObjectHandle mEnemy;
  eng::ObjectHandle mFriendCrash;
  eng::ObjectHandle mEnemyCrash;
  float mElapsedTime = 0;
  float mFriendTime = 0;
  int mEntrySequence = 0;
  bool mFriendMissing = false;  // its picture is missing
  float mFriendElapsedTime = 0;
  int mFriendSequence = 0;
  bool isStartFriendDestroy = false;
  float mEnemyElapsedTime = 0;
  int mEnemySequence = 0;
  bool isStartEnemyDestroy = false;
  float mFinishElapsedTime = 0;
  std::set<std::string> mMissing;  // resources already logged as missing
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoEmono::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  eng::Object* vore = ZoUtil::FindSibling(GetObject(), "vore");
  eng::Object* beam = ZoUtil::FindSibling(GetObject(), "mybeam");
  if (!vore || !beam) {
    eng::Log::Error(std::string("emono: no sibling '") + (vore ? "mybeam" : "vore") + "' beside '" + Obj().Name() +
                    "'; the stage stays idle");
    return;
  }
  mVore = vore->Handle();
  mMyBeam = beam->Handle();
  mElapsedTime = mFriendTime = mFinishElapsedTime = 0;
  mState.ChangeState(&ZoEmono::StatePlay, this);
}

int ZoEmono::StatePlay() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  const float dt = DeltaTime();
  if (!manager->PreviewMode()) FireButton();
  if (mEvent == Event::BUTTON) Fire();
  mEvent = Event::NONE;
  MoveShip();
  if (HitTest()) return 0;

  mFriendTime += dt;
  switch (mEntrySequence) {
    case 0:
      if (mFriendTime >= FRIEND_ENTRY) {
        if (eng::Object* ship = Create("friend", "emono/ship1", {SHIP_ENTRY_X, SHIP_Y, 0}, nullptr)) {
          mFriend = ship->Handle();
          Create("friend.mark", "emono/mikata", {SHIP_ENTRY_X, MARK_Y, 0}, ship);
          ZoUtil::SetVisibleWithChildren(ship, true);
        } else {
          mFriendMissing = true;
        }
        OneShot("se_invaderufo");
        mEntrySequence = 1;
      }
      break;
    case 1:
      // A friend shot down before the enemy's entry keeps the enemy away (one never made does not).
      if (mFriend.Get() || mFriendMissing) {
        Fly(mFriend);
        if (mFriendTime >= ENEMY_ENTRY) {
          if (eng::Object* ship = Create("enemy", "emono/ship1", {SHIP_ENTRY_X, SHIP_Y, 0}, nullptr))
            mEnemy = ship->Handle();
          OneShot("se_invaderufo");
          mEntrySequence = 2;
        }
      }
      break;
    case 2: {
      Fly(mFriend);
      Fly(mEnemy);
      eng::Object* enemy = mEnemy.Get();
      // No enemy at all (its picture is missing) ends the crossing at once.
      if ((enemy && enemy->LocalPosition().x < SHIP_EXIT_X) || (!enemy && !isStartEnemyDestroy)) {
        manager->MoveFrame(FINISH_FRAME, 0);
        mState.ChangeState(nullptr);
        return 0;
      }
      break;
    }
  }

  if (isStartFriendDestroy) Advance({mFriend, mFriendCrash, mFriendElapsedTime, mFriendSequence, isStartFriendDestroy});
  if (isStartEnemyDestroy) Advance({mEnemy, mEnemyCrash, mEnemyElapsedTime, mEnemySequence, isStartEnemyDestroy});
  if (isStartFriendDestroy || isStartEnemyDestroy) {
    mFinishElapsedTime += dt;
    if (mFinishElapsedTime >= FINISH_SECONDS) Finish();
  }
  return 0;
}

// A press followed within 0.2 s by a frame without the Space flag is a shot.
void ZoEmono::FireButton() {
  mEventElapsedTime += DeltaTime();
  if (Q_InGameBtn::Space_InGame) {
    Q_InGameBtn::Space_InGame = false;
    if (mButtonState == ButtonState::UP) {
      mButtonState = ButtonState::DOWN;
      mEventElapsedTime = 0;
    }
  } else if (mButtonState == ButtonState::DOWN) {
    if (mEventElapsedTime <= BUTTON_POSITION_INTERVAL) mEvent = Event::BUTTON;
    mButtonState = ButtonState::UP;
  }
}

// A tap while a beam flies is lost.
void ZoEmono::Fire() {
  eng::Object* beam = mMyBeam.Get();
  eng::Object* vore = mVore.Get();
  if (!beam || !vore) return;
  for (ZoTweener* t : beam->GetComponents<ZoTweener>())
    if (t->IsPlaying()) return;
  const eng::Vec3 from = vore->LocalPosition();
  beam->SetLocalPosition(from);
  ZoUtil::SetVisibleWithChildren(beam, true);
  auto* tween = beam->AddComponent<ZoTweener>();
  tween->Duration = BEAM_SECONDS;
  tween->IgnoreZ = true;
  tween->AutoDestroy = true;
  tween->UseScriptTime = true;
  tween->UseFlag |= ZoTweener::UseStart;
  tween->TweenPosition(from, {from.x, BEAM_TOP, from.z});
  OneShot("se_invadershot");
}

void ZoEmono::MoveShip() {
  eng::Object* vore = mVore.Get();
  if (!vore) return;
  ZoPadManager* pad = mPadManager.Get();
  const eng::Vec3 stick = pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input;
  if (stick.x == 0 && stick.y == 0 && stick.z == 0) return;
  eng::Vec3 p = vore->LocalPosition();
  p.x = std::clamp(p.x + stick.x * MOVE_SCALE, -SHIP_X_LIMIT, SHIP_X_LIMIT);
  vore->SetLocalPosition(p);
}

// The friend first; the enemy only when the friend is not hit. A ship already hit is not hit again.
bool ZoEmono::HitTest() {
  eng::Object* beam = mMyBeam.Get();
  if (!beam) return false;
  bool* started = nullptr;
  float* elapsed = nullptr;
  int* sequence = nullptr;
  eng::Object* f = mFriend.Get();
  eng::Object* e = mEnemy.Get();
  if (f && !isStartFriendDestroy && Hits(*beam, *f)) {
    started = &isStartFriendDestroy;
    elapsed = &mFriendElapsedTime;
    sequence = &mFriendSequence;
  } else if (e && !isStartEnemyDestroy && Hits(*beam, *e)) {
    started = &isStartEnemyDestroy;
    elapsed = &mEnemyElapsedTime;
    sequence = &mEnemySequence;
  }
  if (!started) return false;
  ZoUtil::SetVisibleWithChildren(beam, false);  // its tween flies on
  mElapsedTime = 0;
  *started = true;
  *elapsed = 0;
  *sequence = 0;
  return true;
}

bool ZoEmono::Hits(const eng::Object& beam, const eng::Object& ship) {
  const eng::Vec3 d = beam.LocalPosition() - ship.LocalPosition();
  return d.y > -45 && d.y < 5 && std::fabs(d.x) < 15;
}

// Leftwards by the second, up and down by the frame along its own axes.
void ZoEmono::Fly(const eng::ObjectHandle& handle) const {
  eng::Object* ship = handle.Get();
  if (!ship) return;
  eng::Vec3 p = ship->LocalPosition();
  p += eng::Vec3{-SHIP_SPEED * DeltaTime(), 2 * std::sin(p.x / 16), 0};
  ship->SetLocalPosition(p);
}

// One step a frame: the ship hidden and the first explosion shown, then after 0.3 s the second, then the
// ship and the explosion gone. Each explosion is its own object, whatever names the two ships' share.
void ZoEmono::Advance(Explosion e) {
  e.elapsed += DeltaTime();
  eng::Object* ship = e.ship.Get();
  const eng::Vec3 at = ship ? ship->LocalPosition() : eng::Vec3{};
  switch (e.sequence) {
    case 0:
      if (ship) ZoUtil::SetVisibleWithChildren(ship, false);
      if (eng::Object* crash = ship ? Create("crash1", "emono/ship_explosion1", at, nullptr) : nullptr) {
        ZoUtil::SetVisibleWithChildren(crash, true);
        e.crash = crash->Handle();
      }
      OneShot("se_invaderexplosion");
      e.sequence = 1;
      break;
    case 1:
      if (e.elapsed < CRASH_SECONDS) break;
      if (eng::Object* crash = e.crash.Get()) eng::Destroy(crash);
      e.crash = eng::ObjectHandle();
      e.sequence = 2;
      break;
    case 2:
      if (eng::Object* crash = ship ? Create("crash2", "emono/ship_explosion2", at, nullptr) : nullptr) {
        ZoUtil::SetVisibleWithChildren(crash, true);
        e.crash = crash->Handle();
      }
      e.sequence = 3;
      break;
    case 3:
      if (e.elapsed < CRASH_SECONDS) break;
      if (eng::Object* crash = e.crash.Get()) eng::Destroy(crash);
      if (ship) eng::Destroy(ship);
      e.crash = eng::ObjectHandle();
      e.sequence = 4;
      break;
    default:
      break;
  }
}

// A sprite of the stage's own under `parent` (the stage object when null), at `pos` in the stage object's
// frame; a missing picture is logged once and skipped.
eng::Object* ZoEmono::Create(const char* id, const char* res, eng::Vec3 pos, eng::Object* parent) {
  ZoCommandManager* manager = CommandManager();
  eng::Object* obj = manager ? manager->CreateZoObject(id, std::string(res)) : nullptr;
  if (!obj) {
    if (mMissing.insert(res).second)
      eng::Log::Error(std::string("emono: no picture '") + res + "' for '" + id + "'; it is left out");
    return nullptr;
  }
  AdoptChild(obj, parent);
  obj->SetLocalPosition(parent ? pos - parent->LocalPosition() : pos);
  return obj;
}

void ZoEmono::OneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, 1, 1);
}

void ZoEmono::Finish() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  if (isStartFriendDestroy) {
    manager->SetVariable("result", 2);
    if (isStartEnemyDestroy) manager->SetVariable("secret", 1);
  } else {
    manager->SetVariable("result", 1);
  }
  manager->MoveFrame(FINISH_FRAME, 0);
  mState.ChangeState(nullptr);
}

ZO_REGISTER(ZoEmono) { Base<ZoScriptObject>("ZoScriptObject"); }
