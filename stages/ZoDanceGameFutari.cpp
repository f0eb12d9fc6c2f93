// Circle dance for two: player 1 turns "vore1" with the on-screen stick, player 2 turns "vore2" with their
// own arrow keys (the shared stick until they press one). Both must dance three counterclockwise circles
// and no clockwise one. Input is read between the script's OnEnabled and OnDisabled / OnJudge.
#include <array>
#include <string>

#include "engine/Log.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoDanceCommon.h"

namespace {
constexpr int CIRCLES = 3;
// Show writes this as the x scale, negated for facings 5 to 7, so vore1 gets 0.9 or -0.9; y and z
// keep their values.
constexpr float VORE1_SCALE = 0.9f;
constexpr float VORE2_SCALE = 0.7f;
}  // namespace

class ZoDanceGameFutari final : public ZoScriptObject {
 public:
  void OnEnabled() { mEnabled = true; }
  void OnDisabled() { mEnabled = false; }
  void OnJudge();

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  // One player's view of the members below. The references let Dance write state and circle counts
  // straight back through a const Dancer, which is built anew for each call.
  struct Dancer {
    eng::Ref<Sprite>& sprite;
    float scale;
    ZoPadManager::Player player;
    int& state;
    ZoDanceCommon::Path path;
  };
  void Dance(const Dancer& d);

  eng::Ref<Sprite> Vore1Sprite;
  eng::Ref<Sprite> Vore2Sprite;
  eng::Ref<ZoPadManager> mPadManager;
  bool mEnabled = false;
  bool mReady = false;  // both dancers found
  // Both start at facing 0 with an empty path. Nothing is drawn from here until the first turn.
  int mVoreState1 = 0;
  int mVoreState2 = 0;
  std::array<int, 4> mDancePath1{};
  std::array<int, 4> mDancePath2{};
  int mPathIndex1 = 0;
  int mPathIndex2 = 0;
  int mClockwise1 = 0;
  int mClockwise2 = 0;
  int mCounterClockwise1 = 0;
  int mCounterClockwise2 = 0;
};

void ZoDanceGameFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  eng::Object* vore1 = ZoUtil::FindSibling(self, "vore1");
  eng::Object* vore2 = ZoUtil::FindSibling(self, "vore2");
  Vore1Sprite = vore1 ? vore1->GetComponent<Sprite>() : nullptr;
  Vore2Sprite = vore2 ? vore2->GetComponent<Sprite>() : nullptr;
  // One missing dancer stops both, since UpdateCore tests this before either Dance call.
  mReady = Vore1Sprite && Vore2Sprite;
  if (!mReady)
    eng::Log::Error("dance: no dancer sprite '" + std::string(Vore1Sprite ? "vore2" : "vore1") + "' beside '" +
                    Obj().Name() + "'; the pair stays still");
}

void ZoDanceGameFutari::UpdateCore() {
  if (!mEnabled || !mReady) return;
  Dance({Vore1Sprite, VORE1_SCALE, ZoPadManager::Player::P1, mVoreState1,
         {mDancePath1, mPathIndex1, mClockwise1, mCounterClockwise1}});
  Dance({Vore2Sprite, VORE2_SCALE, ZoPadManager::Player::P2, mVoreState2,
         {mDancePath2, mPathIndex2, mClockwise2, mCounterClockwise2}});
}

void ZoDanceGameFutari::Dance(const Dancer& d) {
  Sprite* sprite = d.sprite.Get();
  ZoPadManager* pad = mPadManager.Get();
  if (!sprite || !pad) return;
  const int facing = ZoDanceCommon::Turn(d.state, pad->GetAnalogStick(d.player));
  // An unchanged facing neither redraws nor steps the path, so a held stick counts each facing
  // once, on arrival.
  if (facing == d.state) return;
  d.state = facing;
  // The sprite sits on a sibling, so its own object is scaled, not this script's.
  ZoDanceCommon::Show(sprite, sprite->GetObject(), facing, d.scale);
  // Turning 0, 1, 2 up to 7 and back to 0 stores marker 1 at facing 2 and marker 2 at facing 6,
  // and the return to 0 adds one counterclockwise circle. The returned flag is not needed here.
  ZoDanceCommon::Step(d.path, facing);
}

void ZoDanceGameFutari::OnJudge() {
  // Input stops before the manager check, so the counts freeze even without a manager.
  mEnabled = false;
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  // The count must match exactly: 3 and 0 pass, while a fourth counterclockwise circle or a single
  // clockwise one fails. The counts are not reset by OnEnabled.
  const bool danced1 = mCounterClockwise1 == CIRCLES && mClockwise1 == 0;
  const bool danced2 = mCounterClockwise2 == CIRCLES && mClockwise2 == 0;
  manager->SetVariable("result", danced1 && danced2 ? 1 : 2);
}

ZO_REGISTER(ZoDanceGameFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnEnabled", &ZoDanceGameFutari::OnEnabled);
  Method("OnDisabled", &ZoDanceGameFutari::OnDisabled);
  Method("OnJudge", &ZoDanceGameFutari::OnJudge);
}
