// Migrating birds for two: the script lets the players drag "vore1" and "vore2" across a flock (the
// children of the sibling "tori") to the success areas read from the position conditions "success1" and
// "success2". A bird within reach of a figure tumbles down out of the picture; the two figures meeting
// tumble both and jump the script to 3000; both across with the whole flock standing jumps it to 1000.
// OnFinish walks the figures in the areas to their end places, OnResult sets "result".
#include <cmath>
#include <string>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/motion/ZoTweener.h"
#include "script/triggers/ZoTriggerObjectPosition.h"

namespace {
constexpr size_t FLOCK_SIZE = 9;  // the birds the success jump needs standing
constexpr float REACH = 30;       // a bird within this (inclusive) tumbles; figures closer than it collide
constexpr float TUMBLE_SECONDS = 1.5f;
constexpr float TUMBLE_DROP = 650;
constexpr int COLLISION_FRAME = 3000;
constexpr int SUCCESS_FRAME = 1000;
constexpr int FINISH_MOVE_FRAMES = 60;
const eng::Vec3 END_PLACE_1{-60, -88, 0};
const eng::Vec3 END_PLACE_2{-20, 176, 0};
}  // namespace

class ZoWatariDoriFutari final : public ZoScriptObject {
 public:
  bool isSuccessVore1 = false;
  bool isSuccessVore2 = false;
  bool isSuccess = false;

  void OnFinish();
  void OnResult();
  size_t Standing() const { return toriBlacks.size(); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  eng::Rect ReadRange(const char* name);
  bool Inside(const eng::Rect& r, const eng::Object& o) const {
    const eng::Vec3 p = o.Position();
    return r.Contains(eng::Vec2(p.x, p.y));
  }
  // A tween with the position and rotation channels that turns it upside down while it falls out of sight.
  static void KnockOver(eng::Object& o, float turn);
  static void Don() {
    if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_don");
  }
  void MoveToEnd(const eng::Rect& area, eng::Vec3 to);

  eng::ObjectHandle mPlayer1_Vore;
  eng::ObjectHandle mPlayer2_Vore;
  std::vector<eng::ObjectHandle> toriBlacks;
  eng::Rect success1Rect;
  eng::Rect success2Rect;
  ZoStateManager mState;
};

void ZoWatariDoriFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o)
      eng::Log::Error(std::string("watari: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the crossing stays idle");
    return o;
  };
  eng::Object* vore1 = find("vore1");
  eng::Object* vore2 = find("vore2");
  eng::Object* tori = find("tori");
  success1Rect = ReadRange("success1");
  success2Rect = ReadRange("success2");
  if (!vore1 || !vore2 || !tori) return;  // no state: the stage idles
  mPlayer1_Vore = vore1->Handle();
  mPlayer2_Vore = vore2->Handle();
  for (size_t i = 0; i < tori->ChildCount(); ++i) toriBlacks.push_back(tori->Child(i)->Handle());
  if (toriBlacks.size() != FLOCK_SIZE)
    eng::Log::Error("watari: the flock '" + tori->Name() + "' holds " + std::to_string(toriBlacks.size()) +
                    " birds, not " + std::to_string(FLOCK_SIZE) + "; the crossing can never succeed cleanly");
  mState.ChangeState(&ZoWatariDoriFutari::StateRun, this);
}

// A condition that has already fired (or was never made) leaves the empty rectangle, which holds nothing.
eng::Rect ZoWatariDoriFutari::ReadRange(const char* name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  ZoTriggerObjectPosition* condition = o ? o->GetComponent<ZoTriggerObjectPosition>() : nullptr;
  if (!condition || condition->Removed() || o->Doomed()) {
    eng::Log::Error(std::string("watari: no position condition '") + name + "' beside '" + Obj().Name() +
                    "'; its area is skipped");
    return {};
  }
  return condition->Range;
}

void ZoWatariDoriFutari::KnockOver(eng::Object& o, float turn) {
  auto* tween = o.AddComponent<ZoTweener>();
  tween->UseFlag = ZoTweener::UsePosition | ZoTweener::UseRotation | ZoTweener::UseStart;
  tween->AutoDestroy = true;
  tween->IgnoreZ = false;
  tween->UseScriptTime = true;
  tween->Duration = TUMBLE_SECONDS;
  const eng::Vec3 e = o.LocalEuler();
  tween->StartRotation = e;
  tween->EndRotation = {e.x, e.y, turn};
  const eng::Vec3 p = o.LocalPosition();
  tween->StartPosition = p;
  tween->EndPosition = {p.x, p.y - TUMBLE_DROP, p.z};
}

int ZoWatariDoriFutari::StateRun() {
  eng::Object* vore1 = mPlayer1_Vore.Get();
  eng::Object* vore2 = mPlayer2_Vore.Get();
  ZoCommandManager* manager = CommandManager();
  if (!vore1 || !vore2 || !manager) return 0;
  const eng::Vec3 p1 = vore1->LocalPosition();
  const eng::Vec3 p2 = vore2->LocalPosition();

  std::vector<eng::ObjectHandle> standing;
  for (const eng::ObjectHandle& h : toriBlacks) {
    eng::Object* bird = h.Get();
    if (!bird) continue;  // gone with its flock
    const eng::Vec3 b = bird->LocalPosition();
    if ((b - p1).Length() <= REACH || (b - p2).Length() <= REACH) {
      KnockOver(*bird, eng::Random::Range(0, 2) == 0 ? 180.0f : -180.0f);
      Don();
    } else {
      standing.push_back(h);
    }
  }
  toriBlacks = std::move(standing);

  if ((p1 - p2).Length() < REACH) {
    Don();
    const bool d = eng::Random::Range(0, 2) == 0;
    KnockOver(*vore1, d ? 180.0f : -180.0f);
    KnockOver(*vore2, d ? -180.0f : 180.0f);
    mState.ChangeState(nullptr);
    manager->MoveFrame(COLLISION_FRAME, 0);
    return 0;
  }

  auto across = [this](const eng::Object& self, const eng::Object& other) {
    return (Inside(success1Rect, self) && !Inside(success1Rect, other)) ||
           (Inside(success2Rect, self) && !Inside(success2Rect, other));
  };
  if (!isSuccessVore1 && across(*vore1, *vore2)) isSuccessVore1 = true;
  if (!isSuccessVore2 && across(*vore2, *vore1)) isSuccessVore2 = true;

  if (!isSuccess && isSuccessVore1 && isSuccessVore2 && toriBlacks.size() == FLOCK_SIZE) {
    isSuccess = true;
    mState.ChangeState(nullptr);
    manager->MoveFrame(SUCCESS_FRAME, 0);
  }
  return 0;
}

void ZoWatariDoriFutari::MoveToEnd(const eng::Rect& area, eng::Vec3 to) {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  eng::Object* figure = nullptr;
  for (const eng::ObjectHandle& h : {mPlayer1_Vore, mPlayer2_Vore}) {
    eng::Object* o = h.Get();
    if (o && Inside(area, *o)) {
      figure = o;
      break;
    }
  }
  if (!figure) return;  // nobody there: the move finds no object
  ZoCommandBeginMoveEx move;
  move.Id = figure->Name();
  move.Attr = ZoCommandBeginMoveEx::UsePosition;
  move.Position = to;
  move.IgnoreZ = true;
  move.Duration = FINISH_MOVE_FRAMES;
  move.Execute(*manager);
}

void ZoWatariDoriFutari::OnFinish() {
  MoveToEnd(success1Rect, END_PLACE_1);
  MoveToEnd(success2Rect, END_PLACE_2);
}

void ZoWatariDoriFutari::OnResult() {
  if (ZoCommandManager* manager = CommandManager())
    manager->SetVariable("result", isSuccessVore1 && isSuccessVore2 ? 1.0f : 2.0f);
}

ZO_REGISTER(ZoWatariDoriFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("isSuccessVore1", &ZoWatariDoriFutari::isSuccessVore1);
  Field("isSuccessVore2", &ZoWatariDoriFutari::isSuccessVore2);
  Field("isSuccess", &ZoWatariDoriFutari::isSuccess);
  Method("OnFinish", &ZoWatariDoriFutari::OnFinish);
  Method("OnResult", &ZoWatariDoriFutari::OnResult);
}
