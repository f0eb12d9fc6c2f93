// Mushroom jump: a mushroom "kinoko" walks at a figure that the script makes jump with the figure's own
// ZoJumpTweener. This object sits on the figure and only watches: falling onto the mushroom's cap jumps the
// script to 7000 and bounces the figure up again, each bounce a quarter shorter; running into the mushroom
// low down jumps it to 6000. Both tests run every frame, so a side contact keeps asking while it lasts; the
// script decides what a jump ends. The pair class sits on each player's figure, "vore1" and "vore2".
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/motion/ZoJumpTweener.h"

namespace {
constexpr int SIDE_FRAME = 6000;
constexpr int SIDE_FRAME_2 = 6500;  // pair stage, the figure "vore2"
constexpr int CAP_FRAME = 7000;
constexpr float HIT_RADIUS = 40;
constexpr float SIDE_HEIGHT = 10;     // at most this far over its resting height the figure meets the side
constexpr float BOUNCE_ELAPSED = 0.1f; // seconds into the new bounce
constexpr float BOUNCE_SCALE = 0.75f;  // each bounce's JumpTime
}  // namespace

class ZoKinokoVoreCollision : public ZoScriptObject {
 public:
  float collisionDiffPosY = 0;
  bool isJump = false;
  bool isDownfall = false;
  float beforeFramePosY = 0;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }
  // The figure this object watches.
  virtual eng::Object* FindVore() { return ZoUtil::FindSibling(GetObject(), "vore"); }
  virtual int SideFrame() const { return SIDE_FRAME; }
  virtual void OnCapLanding(ZoCommandManager&) {}

  eng::ObjectHandle mVore;

 private:
  int StateRun();
  void LandingPose();

  eng::ObjectHandle mKinoko;
  eng::Ref<ZoJumpTweener> jumpTweener;
  ZoStateManager mState;
};

void ZoKinokoVoreCollision::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* vore = FindVore();
  eng::Object* kinoko = ZoUtil::FindSibling(GetObject(), "kinoko");
  jumpTweener = Obj().GetComponent<ZoJumpTweener>();
  if (!vore) eng::Log::Error("kinoko: no figure 'vore' beside '" + Obj().Name() + "'; only the landing pose is kept");
  if (!kinoko)
    eng::Log::Error("kinoko: no sibling 'kinoko' beside '" + Obj().Name() + "'; only the landing pose is kept");
  if (!jumpTweener.Get()) eng::Log::Error("kinoko: no jump tweener on '" + Obj().Name() + "'");
  mVore = vore ? vore->Handle() : eng::ObjectHandle();
  mKinoko = kinoko ? kinoko->Handle() : eng::ObjectHandle();
  if (vore && kinoko) collisionDiffPosY = vore->LocalPosition().y - kinoko->LocalPosition().y;
  if (vore) beforeFramePosY = vore->LocalPosition().y;
  mState.ChangeState(&ZoKinokoVoreCollision::StateRun, this);
}

int ZoKinokoVoreCollision::StateRun() {
  ZoJumpTweener* jump = jumpTweener.Get();
  const bool jumping = jump && jump->Jumping();
  if (isJump && !jumping) LandingPose();
  isJump = jumping;

  eng::Object* vore = mVore.Get();
  eng::Object* kinoko = mKinoko.Get();
  ZoCommandManager* manager = CommandManager();
  if (!vore || !kinoko || !manager) return 0;
  const eng::Vec3 p = vore->LocalPosition();
  isDownfall = jumping && p.y < beforeFramePosY;
  beforeFramePosY = p.y;
  eng::Vec3 d = p - kinoko->LocalPosition();
  d.y -= collisionDiffPosY;
  const float distance = d.Length();
  if (isDownfall && distance < HIT_RADIUS) {
    OnCapLanding(*manager);
    manager->MoveFrame(CAP_FRAME, 0);
    jump->SetElapsedTime(BOUNCE_ELAPSED);
    jump->JumpTime *= BOUNCE_SCALE;
    return 0;
  }
  if (d.y <= SIDE_HEIGHT && distance < HIT_RADIUS) manager->MoveFrame(SideFrame(), 0);
  return 0;
}

// Built and run at once, as the script's beginAnim would: the figure shows animation 0 again.
void ZoKinokoVoreCollision::LandingPose() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  ZoCommandBeginAnim anim;
  anim.Id = Obj().Name();
  anim.AnimIndex = ZoVariable(0.0f);
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

// Pair stage: on each player's figure itself; the figure "vore2" has a side frame of its own and finds the
// secret on the cap.
class ZoKinoko2VoreCollision final : public ZoKinokoVoreCollision {
 protected:
  eng::Object* FindVore() override { return GetObject(); }
  int SideFrame() const override { return IsVore2() ? SIDE_FRAME_2 : SIDE_FRAME; }
  void OnCapLanding(ZoCommandManager& manager) override {
    if (IsVore2()) manager.SetVariable("secret", 1);
  }

 private:
  bool IsVore2() const {
    const eng::Object* vore = mVore.Get();
    return vore && vore->Name() == "vore2";
  }
};

ZO_REGISTER(ZoKinokoVoreCollision) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("collisionDiffPosY", &ZoKinokoVoreCollision::collisionDiffPosY);
  Field("isJump", &ZoKinokoVoreCollision::isJump);
  Field("isDownfall", &ZoKinokoVoreCollision::isDownfall);
  Field("beforeFramePosY", &ZoKinokoVoreCollision::beforeFramePosY);
}

ZO_REGISTER(ZoKinoko2VoreCollision) { Base<ZoKinokoVoreCollision>("ZoKinokoVoreCollision"); }
