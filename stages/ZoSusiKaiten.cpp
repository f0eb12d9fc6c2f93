// Conveyor sushi: plates come along a belt seen in perspective, one every GenerateFreq seconds, and leave to
// the right. `OnCatch` arms a grab that takes the newest plate inside the catch band (a jump to 2000);
// `OnJudge` stops the belt and sets "result" (the egg plates were taken) and "secret" (only shrimp).
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "library/Utility/Register.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr int CATCH_FRAME = 2000;
constexpr int INITIAL_PLATES = 16;
constexpr int CATCH_LOOK_BACK = 3;  // newest plates a grab looks at
constexpr float APPROACH_TIME = 15;  // seconds along the belt
constexpr float LEAVE_TIME = 12;     // seconds off to the right
const eng::Vec3 BELT_START(-60, -180, 0);
const eng::Vec3 BELT_EXIT(1200, -180, 0);
const eng::Vec3 VANISHING_POINT(240, 130, 0);
constexpr float NEAR_PERS = 0.7f;
constexpr float FAR_PERS = 4;
}  // namespace

// Each plate carries two chained tweens set up in MakeSushi; UpdateCore makes new plates, clears
// finished ones and runs an armed grab. The list stays in creation order, which the cleanup at its
// front and the grab at its back both rely on.
class ZoSusiKaiten final : public ZoScriptObject {
 public:
  enum SushiNeta : int { Ebi = 0, Kanpati = 1, Toro = 2, Gyoku = 3 };
  static constexpr std::array<const char*, 4> NETA_NAMES = {"Ebi", "Kanpati", "Toro", "Gyoku"};

  float GenerateFreq = 2;  // seconds of script time between plates
  float CatchYMin = -150;
  float CatchYMax = -120;
  float GyokuRate = 0.3f;
  float EnableTime = 10;  // seconds after which only tuna plates come
  std::vector<std::string> SushiNetaName = {"susi/susiSusiEbi", "susi/susiSusiKanpati", "susi/susiSusiToro",
                                            "susi/susiSusiGyoku"};

  void OnCatch() { mCatching = true; }
  void OnJudge();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  void MakeSushi(int kind, float headStart);
  void TryCatch();

  bool mEnabled = true;
  float mElapsedTime = 0;
  float mGameTime = 0;
  // Counts attempts, including failed ones and the opening plates; it drives both the depth offset
  // and the cycle of kinds.
  int mSushiCount = 0;
  bool mCatching = false;
  std::deque<eng::ObjectHandle> mSushiList;  // oldest first
  // Indexed by SushiNeta. UpdateCore alone adds to it, so the opening plates are not included.
  std::array<int, 4> mGenCount{};
  std::array<int, 4> mCatchCount{};
  bool mMissingLogged = false;
};

void ZoSusiKaiten::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  // Fills the belt as if it had been running for a while: with GenerateFreq 2, plate 0 gets a head
  // start of 30 seconds, plate 1 gets 28 and plate 15 gets 0. The oldest is made first to keep the
  // list in order. No egg plate is among them, since i % 3 stops at 2.
  for (int i = 0; i < INITIAL_PLATES; ++i)
    MakeSushi(i % 3, GenerateFreq * (INITIAL_PLATES - 1) - GenerateFreq * static_cast<float>(i));
}

void ZoSusiKaiten::MakeSushi(int kind, float headStart) {
  ZoCommandManager* manager = CommandManager();
  // SushiNetaName is a registered field and may hold fewer than four entries; a kind without one
  // is treated as a missing plate.
  const std::string res = kind < static_cast<int>(SushiNetaName.size()) ? SushiNetaName[kind] : "";
  eng::Object* plate = manager && !res.empty() ? manager->CreateZoObject(NETA_NAMES[kind], res) : nullptr;
  ++mSushiCount;
  if (!plate) {
    if (!mMissingLogged) eng::Log::Error("susi: no plate '" + res + "' for '" + Obj().Name() + "'");
    mMissingLogged = true;
    return;
  }
  // Each plate lies 0.01 lower in z than the one before (the first at 0, the 17th at -0.16), so
  // overlapping plates never share a depth.
  const eng::Vec3 start(BELT_START.x, BELT_START.y, -0.01f * static_cast<float>(mSushiCount - 1));
  plate->SetLocalPosition(start);
  AdoptChild(plate);
  // Set again under the new parent, so the local position is the start whatever adoption did to
  // it.
  plate->SetLocalPosition(start);

  constexpr int CHANNELS = ZoTweener::UsePosition | ZoTweener::UseScale | ZoTweener::UsePers | ZoTweener::UseStart;
  ZoTweener* approach = plate->AddComponent<ZoTweener>();
  approach->UseFlag = CHANNELS;
  approach->StartPosition = start;
  approach->EndPosition = BELT_START;
  approach->VPoint = VANISHING_POINT;
  approach->StartPersZ = NEAR_PERS;
  approach->EndPersZ = FAR_PERS;
  approach->Duration = APPROACH_TIME;
  approach->UseScriptTime = true;
  approach->AutoDestroy = true;
  approach->SetElapsedTime(headStart);

  ZoTweener* leave = plate->AddComponent<ZoTweener>();
  leave->UseFlag = CHANNELS;
  leave->StartPosition = BELT_START;
  leave->EndPosition = BELT_EXIT;
  leave->VPoint = VANISHING_POINT;
  leave->StartPersZ = FAR_PERS;
  leave->EndPersZ = FAR_PERS;
  leave->Duration = LEAVE_TIME;
  leave->UseScriptTime = true;
  leave->AutoDestroy = true;
  // The part of the head start beyond the approach falls to this leg: 20 seconds starts it 5
  // seconds in, 10 seconds starts it at 0.
  leave->SetElapsedTime(std::max(0.0f, headStart - APPROACH_TIME));
  // Both tweens drive the same channels, so this one must not run beside the approach; it waits as
  // its Successor.
  leave->SetEnabled(false);
  approach->Successor = eng::Ref<ZoTweener>(leave);

  mSushiList.push_back(plate->Handle());
}

void ZoSusiKaiten::UpdateCore() {
  if (!mEnabled) return;
  const float dt = DeltaTime();
  mElapsedTime += dt;
  mGameTime += dt;
  if (mElapsedTime >= GenerateFreq) {
    int kind;
    // The cycle also lands on the egg whenever mSushiCount % 4 is 3, so eggs come more often than
    // GyokuRate alone suggests.
    if (mGameTime < EnableTime) kind = eng::Random::Value() < GyokuRate ? Gyoku : mSushiCount % 4;
    else kind = eng::Random::Range(1, 3);
    MakeSushi(kind, 0);
    // Any overshoot is dropped, so a long frame still yields a single plate.
    mElapsedTime = 0;
    ++mGenCount[kind];
  }
  if (!mSushiList.empty()) {
    eng::Object* oldest = mSushiList.front().Get();
    // The tweens remove themselves when done, so a plate without one has finished its way.
    // Checking the front is enough because older plates finish first; at most one is cleared per
    // update.
    if (!oldest || !oldest->GetComponent<ZoTweener>()) {
      if (oldest) eng::World::Get().Destroy(oldest);
      mSushiList.pop_front();
    }
  }
  if (mCatching) TryCatch();
}

void ZoSusiKaiten::TryCatch() {
  const int n = static_cast<int>(mSushiList.size());
  // Goes from the newest back: with 16 plates it looks at 15, 14 and 13, with two at 1 and 0.
  for (int i = n - 1; i >= std::max(0, n - CATCH_LOOK_BACK); --i) {
    eng::Object* plate = mSushiList[i].Get();
    if (!plate) continue;
    const float y = plate->LocalPosition().y;
    // Both limits are exclusive. With no plate in the band the grab stays armed and is tried again
    // in the next update.
    if (y <= CatchYMin || y >= CatchYMax) continue;
    for (int k = 0; k < 4; ++k)
      if (plate->Name() == NETA_NAMES[k]) ++mCatchCount[k];
    eng::World::Get().Destroy(plate);
    // Erasing shifts the indices, so the loop must not go on after it.
    mSushiList.erase(mSushiList.begin() + i);
    mCatching = false;
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(CATCH_FRAME, 0);
    return;
  }
}

// Kept lenient: one egg plate may be missed, and with at most one made the result is 1 without a grab.
void ZoSusiKaiten::OnJudge() {
  // UpdateCore now returns at once: no new plates, no cleanup, and an armed grab no longer takes
  // anything.
  mEnabled = false;
  for (int k = 0; k < 4; ++k)
    eng::Log::Info(std::string(NETA_NAMES[k]) + ":" + std::to_string(mCatchCount[k]) + "/" +
                   std::to_string(mGenCount[k]));
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  const bool onlyShrimp = mCatchCount[Ebi] >= mGenCount[Ebi] - 1 && mCatchCount[Kanpati] == 0 &&
                          mCatchCount[Toro] == 0 && mCatchCount[Gyoku] == 0;
  // One shrimp may be missed too: with 4 made, 3 caught and nothing else taken, this is 1.
  manager->SetVariable("secret", onlyShrimp ? 1 : 0);
  manager->SetVariable("result", mCatchCount[Gyoku] >= mGenCount[Gyoku] - 1 ? 1 : 0);
}

ZO_REGISTER(ZoSusiKaiten) {
  Field("GenerateFreq", &ZoSusiKaiten::GenerateFreq);
  Field("CatchYMin", &ZoSusiKaiten::CatchYMin);
  Field("CatchYMax", &ZoSusiKaiten::CatchYMax);
  Field("GyokuRate", &ZoSusiKaiten::GyokuRate);
  Field("EnableTime", &ZoSusiKaiten::EnableTime);
  Field("SushiNetaName", &ZoSusiKaiten::SushiNetaName);
  Method("OnCatch", &ZoSusiKaiten::OnCatch);
  Method("OnJudge", &ZoSusiKaiten::OnJudge);
}
