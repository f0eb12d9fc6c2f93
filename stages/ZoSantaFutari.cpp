// Sled for two: the stick steers the sibling "santa" sideways. The script's "voreState" says which way it
// may go: 0 left only (a push right makes it bump), 1 both ways, anything else left only, without the bump.
// Idle until the script calls NextSequence; the script judges where the sled stands.
#include <algorithm>
#include <string>

#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginAnim.h"
#include "script/motion/ZoTweener.h"

namespace {
constexpr float SPEED = 1.5f;        // units per update at full stick
constexpr float MIN_X = -480;
constexpr float MAX_X = 148;
constexpr float BUMP = 5;            // units to the right
constexpr float BUMP_SECONDS = 0.2f; // script time
constexpr int ANIM_REST = 0;
constexpr int ANIM_MOVE = 1;
}  // namespace

class ZoSantaFutari final : public ZoScriptObject {
 public:
  bool IsSantaMove = false;

  // Raises the step by one; the next update starts (or restarts) the run when the step is then 1.
  void NextSequence() { mState.SetSequence(mState.Sequence() + 1); }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override;

 private:
  int StateRun();
  void Anim(int index);
  void Bump(eng::Object& santa);
  static bool TweenRunning(const eng::Object& santa);

  eng::ObjectHandle mSanta;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoSantaFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  eng::Object* santa = ZoUtil::FindSibling(GetObject(), "santa");
  if (!santa) eng::Log::Error("santa: no sibling 'santa' beside '" + Obj().Name() + "'; the sled stays idle");
  mSanta = santa ? santa->Handle() : eng::ObjectHandle();
}

void ZoSantaFutari::UpdateCore() {
  mState.Execute();
  if (mState.Sequence() == 1) {
    mState.SetSequence(2);
    mState.ChangeState(&ZoSantaFutari::StateRun, this);
  }
}

int ZoSantaFutari::StateRun() {
  eng::Object* santa = mSanta.Get();
  ZoCommandManager* manager = CommandManager();
  if (!santa || !manager) return 0;
  ZoPadManager* pad = mPadManager.Get();
  const float a = (pad ? pad->GetAnalogStick(ZoPadManager::Player::P1) : Q_InGamebtnController::Q_Input).x;
  const int voreState = ZoCommandManager::ToInt(manager->GetVariable("voreState"));
  if (a == 0) {
    if (IsSantaMove) Anim(ANIM_REST);
    IsSantaMove = false;
  } else if (a > 0 && voreState == 0) {
    if (IsSantaMove) Anim(ANIM_REST);
    IsSantaMove = false;
    if (!TweenRunning(*santa)) Bump(*santa);
  } else if (a < 0 || voreState == 1) {
    eng::Vec3 p = santa->LocalPosition();
    p.x = std::clamp(p.x + SPEED * a, MIN_X, MAX_X);
    santa->SetLocalPosition(p);
    if (!IsSantaMove) {
      IsSantaMove = true;
      Anim(ANIM_MOVE);
    }
  }
  return 0;
}

// Built and run at once, as the script's beginAnim would.
void ZoSantaFutari::Anim(int index) {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  ZoCommandBeginAnim anim;
  anim.Id = "santa";
  anim.AnimIndex = ZoVariable(static_cast<float>(index));
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

// Out 5 units and straight back: the return tween is enabled when the first ends and, starting past its
// own end, puts the sled back at its first update.
void ZoSantaFutari::Bump(eng::Object& santa) {
  const eng::Vec3 from = santa.LocalPosition();
  const eng::Vec3 to{from.x + BUMP, from.y, from.z};
  auto* out = santa.AddComponent<ZoTweener>();
  auto* back = santa.AddComponent<ZoTweener>();
  back->SetEnabled(false);
  for (ZoTweener* t : {out, back}) {
    t->Duration = BUMP_SECONDS;
    t->UseScriptTime = true;
    t->UseFlag |= ZoTweener::UseStart;
  }
  out->TweenPosition(from, to);
  back->TweenPosition(to, from);
  back->SetElapsedTime(BUMP_SECONDS);
  out->Successor = back;
}

// A waiting successor counts: it is still to play.
bool ZoSantaFutari::TweenRunning(const eng::Object& santa) {
  for (ZoTweener* t : santa.GetComponents<ZoTweener>())
    if (t->IsPlaying()) return true;
  return false;
}

ZO_REGISTER(ZoSantaFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("IsSantaMove", &ZoSantaFutari::IsSantaMove);
  Method("NextSequence", &ZoSantaFutari::NextSequence);
}
