// Dominoes: a row falls from right to left towards the player's domino. The script writes "mov" (above 0
// the player pushes the own domino over, below 0 turns it back); the stage writes "res" (1 over in time,
// 2 too early, 3 turned back) and "stp" (1 once the domino in front of the player's has started).
#include <memory>
#include <string>
#include <vector>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr float LEAN_ANGLE = 42;  // degrees: the next domino is reached
constexpr float DOWN_ANGLE = 75;  // degrees: lying on the one in front
constexpr float LONG_FRAME = 0.1f;  // seconds: a frame this long moves nothing

enum Mode : int { Standing = 0, Falling = 1, Falling2 = 2, Down = 3, Leaning = 4, Backwards = 5, Stopped = 6 };
}  // namespace

class ZoDominoMgr final : public ZoScriptObject {
 public:
  std::shared_ptr<eng::Template> DominoPrefab;
  std::shared_ptr<eng::Template> VorePrefab;
  std::shared_ptr<eng::Template> VorePrefabR;  // the player's domino facing the other way
  std::shared_ptr<eng::Template> testRed;      // not used
  int dominoCount = 9;
  int dominoVore = 5;
  float dominoStart = 240;  // world x of domino 0
  float dominoSpace = 60;
  float dominoYPos = -90;
  float downSpeed = 80;   // degrees per second up to LEAN_ANGLE, and backwards
  float downSpeed2 = 40;  // degrees per second from LEAN_ANGLE to DOWN_ANGLE

  std::vector<eng::ObjectHandle> blackDomino;
  std::vector<int> dominoMode;
  std::vector<float> dominoAng;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // Steps domino i; true when it knocked the next one.
  bool dominoDown(int i, float dt);
  void Turn(int i, float degrees);
  void ReadMove();
  void TurnBack();
  int Mode(int i) const { return i >= 0 && i < dominoCount ? dominoMode[i] : -1; }
  void SetVar(const char* name, float v);
};

void ZoDominoMgr::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  if (dominoCount < 0) dominoCount = 0;
  blackDomino.assign(dominoCount, eng::ObjectHandle());
  dominoMode.assign(dominoCount, Standing);
  dominoAng.assign(dominoCount, 0.0f);
  bool missing = false;
  for (int i = 0; i < dominoCount; ++i) {
    const auto& tpl = i == dominoVore ? VorePrefab : DominoPrefab;
    if (!tpl) {
      missing = true;
      continue;
    }
    eng::Object* d = eng::World::Get().Instantiate(*tpl, nullptr);
    if (!d) continue;
    d->SetName("domino" + std::to_string(i));
    d->SetPosition(eng::Vec3(dominoStart - dominoSpace * static_cast<float>(i), dominoYPos, d->LocalPosition().z));
    AdoptChild(d);
    blackDomino[i] = d->Handle();
  }
  if (missing) eng::Log::Error("domino: a domino template is missing on '" + Obj().Name() + "'");
  if (dominoCount > 0) dominoMode[0] = Falling;
}

void ZoDominoMgr::UpdateCore() {
  const float dt = eng::Time::DeltaTime();
  if (dt < LONG_FRAME) {
    for (int i = 0; i < dominoCount; ++i)
      if (dominoDown(i, dt) && i + 1 != dominoVore && Mode(i + 1) == Standing) dominoMode[i + 1] = Falling;
  }
  const int front = dominoVore - 1;
  if (Mode(dominoVore) == Standing) ReadMove();
  if (Mode(front) > Standing) SetVar("stp", 1);
  const int vore = Mode(dominoVore);
  if (Mode(front) == Leaning && vore >= Falling && vore <= Backwards) dominoMode[front] = Falling2;
}

bool ZoDominoMgr::dominoDown(int i, float dt) {
  const int front = dominoVore - 1;
  switch (dominoMode[i]) {
    case Falling: {
      dominoAng[i] += downSpeed * dt;
      Turn(i, downSpeed * dt);
      if (dominoAng[i] < LEAN_ANGLE) return false;
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_domino");
      if (i == dominoCount - 1 || i == front) {
        const int vore = Mode(dominoVore);
        dominoMode[i] = vore >= Falling && vore <= Leaning ? Falling2 : Leaning;
        return false;
      }
      if (Mode(i + 1) == Standing) {
        dominoMode[i] = Falling2;
        return true;
      }
      dominoMode[i] = Leaning;
      return false;
    }
    case Falling2:
      if (dominoAng[i] < DOWN_ANGLE) {
        dominoAng[i] += downSpeed2 * dt;
        Turn(i, downSpeed2 * dt);
      } else {
        dominoMode[i] = Down;
      }
      return false;
    case Backwards:
      dominoAng[i] += downSpeed * dt;
      Turn(i, -downSpeed * dt);
      if (dominoAng[i] >= LEAN_ANGLE) {
        if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_domino");
        dominoMode[i] = Stopped;
        if (i > 0) dominoMode[i - 1] = Stopped;
      }
      return false;
    default:
      return false;
  }
}

void ZoDominoMgr::Turn(int i, float degrees) {
  eng::Object* d = blackDomino[i].Get();
  if (!d) return;
  eng::Vec3 e = d->LocalEuler();
  e.z += degrees;
  d->SetLocalEuler(e);
}

void ZoDominoMgr::ReadMove() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  const float mov = manager->GetVariable("mov");
  const int front = dominoVore - 1;
  if (mov > 0) {
    dominoMode[dominoVore] = Falling;
    const int m = Mode(front);
    SetVar("res", m == Standing || m == Falling ? 2 : 1);
  } else if (mov < 0 && Mode(front) == Standing) {
    dominoMode[dominoVore] = Backwards;
    dominoMode[front] = Stopped;
    TurnBack();
    SetVar("res", 3);
  }
}

// The player's domino is swapped for the mirrored one, 16 units towards +x; the handle is moved to the new
// one before the old one is destroyed, so nothing steps a domino that is gone.
void ZoDominoMgr::TurnBack() {
  eng::Object* old = blackDomino[dominoVore].Get();
  if (!old) return;
  if (!VorePrefabR) {
    eng::Log::Error("domino: no VorePrefabR on '" + Obj().Name() + "'; the player's domino is kept");
    return;
  }
  eng::Object* turned = eng::World::Get().Instantiate(*VorePrefabR, nullptr);
  if (!turned) return;
  turned->SetName(old->Name());
  const eng::Vec3 p = old->Position();
  turned->SetPosition(eng::Vec3(p.x + 16, p.y, p.z));
  AdoptChild(turned, old->Parent());
  blackDomino[dominoVore] = turned->Handle();
  eng::World::Get().Destroy(old);
}

void ZoDominoMgr::SetVar(const char* name, float v) {
  if (ZoCommandManager* m = CommandManager()) m->SetVariable(name, v);
}

ZO_REGISTER(ZoDominoMgr) {
  Field("DominoPrefab", &ZoDominoMgr::DominoPrefab);
  Field("VorePrefab", &ZoDominoMgr::VorePrefab);
  Field("VorePrefabR", &ZoDominoMgr::VorePrefabR);
  Field("testRed", &ZoDominoMgr::testRed);
  Field("dominoCount", &ZoDominoMgr::dominoCount);
  Field("dominoVore", &ZoDominoMgr::dominoVore);
  Field("dominoStart", &ZoDominoMgr::dominoStart);
  Field("dominoSpace", &ZoDominoMgr::dominoSpace);
  Field("dominoYPos", &ZoDominoMgr::dominoYPos);
  Field("downSpeed", &ZoDominoMgr::downSpeed);
  Field("downSpeed2", &ZoDominoMgr::downSpeed2);
}
