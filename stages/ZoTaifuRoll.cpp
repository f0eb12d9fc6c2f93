// A typhoon that rises from below the stage, grows while the player holds the on-screen Space (only in
// the lower part, and for WaitTime seconds in all), spirals round where it stopped and leaves to the top
// right. Its phase is the animation index of the sprite animation on its own object. Once it has grown
// wide enough it sets "magon" to 1; the script judges.
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "input/Q_InGameBtn.h"
#include "library/Utility/Register.h"
#include "presentation/ZoSpriteAnimation.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/runner/ZoGameEngine.h"

namespace {
// Units of the stage, seconds.
constexpr float START_Y = -280;
constexpr float GROW_BELOW_Y = -120;  // growth only while lower than this
constexpr float GROW_SPEED = 30;      // scale units per second
constexpr float MAGON_WIDTH = 220;    // width past which "magon" is 1
constexpr float LEAVE_ABOVE_Y = 360;
constexpr eng::Vec3 PARKED{400, 400, 0};

enum Phase { RISING = 0, GROWING = 1, SPIRALLING = 2, LEAVING = 3, GONE = 4 };
enum RollMode { WIDENING = 0, NARROWING = 1, DONE = 2 };
}  // namespace

class ZoTaifuRoll final : public ZoScriptObject {
 public:
  float MoveTime = 4;   // seconds to rise to y 0
  float OutTime = 1;    // seconds to leave
  float WaitTime = 4;   // seconds of growth in all
  float RollSpeed = 8;  // radians per second
  float AddRadius = 10;  // per second
  float MaxRadius = 50;
  float SubRadius = 30;  // per second

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  void Rise(eng::Vec3& pos, float dt, bool preview);
  void Grow(float dt, bool preview);
  void Spiral(eng::Vec3& pos, float dt);
  void Leave(eng::Vec3& pos, float dt);

  eng::Ref<ZoSpriteAnimation> mAnim;
  float lsx = 0, lsy = 0;
  bool init_update = false;
  eng::Vec3 StartPosition;
  bool rolling = false;
  int rollmod = WIDENING;
  float rolllng = 0;
  float rollang = 0;
  float WaitRest = 0;
};

void ZoTaifuRoll::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  Obj().SetLocalPosition(eng::Vec3(0, START_Y, 0));
  WaitRest = WaitTime;
  mAnim = eng::Ref<ZoSpriteAnimation>(GetComponent<ZoSpriteAnimation>());
  if (!mAnim.Get()) eng::Log::Error("taifuroll: no ZoSpriteAnimation on '" + Obj().Name() + "'");
}

void ZoTaifuRoll::UpdateCore() {
  ZoSpriteAnimation* anim = mAnim.Get();
  if (!anim) return;
  if (!init_update) {
    lsx = Obj().LocalScale().x;
    lsy = Obj().LocalScale().y;
    init_update = true;
  }
  const float dt = eng::Time::DeltaTime();
  ZoGameEngine* engine = GameEngine();
  const bool preview = engine && engine->PreviewMode;
  eng::Vec3 pos = Obj().LocalPosition();
  switch (anim->AnimationIndex) {
    case RISING: Rise(pos, dt, preview); break;
    case GROWING: Grow(dt, preview); break;
    case SPIRALLING: Spiral(pos, dt); break;
    case LEAVING: Leave(pos, dt); break;
    default: break;
  }
  Obj().SetLocalPosition(pos);
  Obj().SetLocalScale(eng::Vec3(lsx, lsy, 1));
}

// The Space flag is only read: it stays set while the button is held.
void ZoTaifuRoll::Rise(eng::Vec3& pos, float dt, bool preview) {
  pos.y += -START_Y / MoveTime * dt;
  if (pos.y > 0) {
    pos.y = 0;
    mAnim->AnimationIndex = SPIRALLING;
  } else if (pos.y < GROW_BELOW_Y && !preview && WaitRest > 0 && Q_InGameBtn::Space_InGame) {
    mAnim->AnimationIndex = GROWING;
  }
}

void ZoTaifuRoll::Grow(float dt, bool preview) {
  WaitRest -= dt;
  lsx += GROW_SPEED * dt;
  lsy += GROW_SPEED * dt;
  if (lsx > MAGON_WIDTH)
    if (ZoCommandManager* manager = CommandManager()) manager->SetVariable("magon", 1);
  if (!preview && (WaitRest < 0 || !Q_InGameBtn::Space_InGame)) mAnim->AnimationIndex = RISING;
}

void ZoTaifuRoll::Spiral(eng::Vec3& pos, float dt) {
  if (!rolling) {
    rolling = true;
    StartPosition = pos;
    rolllng = 0;
    rollmod = WIDENING;
  }
  rollang -= RollSpeed * dt;
  if (rollmod == WIDENING) {
    rolllng += AddRadius * dt;
    if (rolllng >= MaxRadius) {
      rolllng = MaxRadius;
      rollmod = NARROWING;
    }
  } else if (rollmod == NARROWING) {
    rolllng -= SubRadius * dt;
    if (rolllng < 0) {
      rolllng = 0;
      rollmod = DONE;
      mAnim->AnimationIndex = LEAVING;
    }
  }
  pos = StartPosition + eng::Vec3(rolllng * std::cos(rollang), rolllng * std::sin(rollang), 0);
}

void ZoTaifuRoll::Leave(eng::Vec3& pos, float dt) {
  const float up = -START_Y / OutTime * dt;
  pos.y += up;
  pos.x += up * 0.5f;
  if (pos.y > LEAVE_ABOVE_Y) {
    pos = PARKED;
    mAnim->AnimationIndex = GONE;
  }
}

ZO_REGISTER(ZoTaifuRoll) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("MoveTime", &ZoTaifuRoll::MoveTime);
  Field("OutTime", &ZoTaifuRoll::OutTime);
  Field("WaitTime", &ZoTaifuRoll::WaitTime);
  Field("RollSpeed", &ZoTaifuRoll::RollSpeed);
  Field("AddRadius", &ZoTaifuRoll::AddRadius);
  Field("MaxRadius", &ZoTaifuRoll::MaxRadius);
  Field("SubRadius", &ZoTaifuRoll::SubRadius);
}
