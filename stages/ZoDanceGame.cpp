// Circle dance, solo: the player turns the dancer on the spot with the stick. Three counterclockwise
// circles and no clockwise one is the dance; stopping on facing 4 (the pose facing the audience) again and
// again is the hidden one. Input is read between the script's OnEnabled and OnDisabled / OnJudge.
#include <array>
#include <string>

#include "engine/Log.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "stages/ZoDanceCommon.h"

namespace {
constexpr int CIRCLES = 3;
constexpr int KOMANECHI_MIN = 7;  // more than this many stays on facing 4 find the hidden pose
}  // namespace

class ZoDanceGame final : public ZoScriptObject {
 public:
  void OnEnabled() { mEnabled = true; }
  void OnDisabled() { mEnabled = false; }
  void OnJudge();

 protected:
  void OnCreate() override { mPadManager = ZoPadManager::Instance(); }
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  eng::Ref<Sprite> VoreSprite;
  eng::Ref<ZoPadManager> mPadManager;
  bool mEnabled = false;
  int mVoreState = 0;
  std::array<int, 4> mDancePath{};
  int mPathIndex = 0;
  int mClockwise = 0;
  int mCounterClockwise = 0;
  int mKomanechi = 0;
};

void ZoDanceGame::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  VoreSprite = GetComponent<Sprite>();
  if (!VoreSprite) eng::Log::Error("dance: no sprite on '" + Obj().Name() + "'; the dancer stays still");
}

void ZoDanceGame::UpdateCore() {
  if (!mEnabled) return;
  Sprite* sprite = VoreSprite.Get();
  if (!sprite) return;
  ZoPadManager* pad = mPadManager.Get();
  if (!pad) return;
  const int facing = ZoDanceCommon::Turn(mVoreState, pad->GetAnalogStick(ZoPadManager::Player::P1));
  if (facing == mVoreState) return;
  mVoreState = facing;
  ZoDanceCommon::Show(sprite, GetObject(), facing, 1);
  if (ZoDanceCommon::Step({mDancePath, mPathIndex, mClockwise, mCounterClockwise}, facing)) --mKomanechi;
  if (facing == 4) {
    ++mKomanechi;
    eng::Log::Info("komanechi");
  }
}

// A result only for the dance and for its mirror image; anything else leaves "result" to the script.
void ZoDanceGame::OnJudge() {
  mEnabled = false;
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  if (mCounterClockwise == CIRCLES && mClockwise == 0) manager->SetVariable("result", 1);
  else if (mClockwise >= CIRCLES) manager->SetVariable("result", 2);
  if (mKomanechi > KOMANECHI_MIN && mVoreState == 4) manager->SetVariable("secret", 1);
}

ZO_REGISTER(ZoDanceGame) {
  Base<ZoScriptObject>("ZoScriptObject");
  Method("OnEnabled", &ZoDanceGame::OnEnabled);
  Method("OnDisabled", &ZoDanceGame::OnDisabled);
  Method("OnJudge", &ZoDanceGame::OnJudge);
}
