// Single clap for two: both players clap once, each inside the clap window the template's frameList marks
// on the script clock. Player 1 claps with the on-screen Space; player 2 with their own button (Right Ctrl
// or Enter), or, while they share the on-screen set, with the next Space press after player 1's clap.
// Both inside: the group claps along and the script jumps to 4000. A clap outside the window jumps to 9000;
// the feint variant sends a clap during the false moment (frames 181 to 239) to 8500. Nobody clapping never
// jumps: the script's own timeout ends the stage.
#include <string>
#include <vector>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "input/Q_InGameBtn.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginAnim.h"

namespace {
constexpr int SUCCESS_FRAME = 4000;
constexpr int MISS_FRAME = 9000;
constexpr int FEINT_FRAME = 8500;
constexpr int FEINT_FIRST = 181;  // script frames of the false moment, inclusive
constexpr int FEINT_LAST = 239;
constexpr int CAST_BEFORE = 200;        // the group claps along only before this script frame
constexpr int FEINT_CAST_BEFORE = 500;
constexpr int CLAP_ANIM = 1;
constexpr const char* CLAP_SOUND = "act_clap";  // the kit's clap
const char* const FIGURES[] = {"vore1", "vore2", "cast00", "cast01", "cast02"};
}  // namespace

class ZoIpponFutari : public ZoScriptObject {
 public:
  std::vector<int> frameList;  // script frames: the window opens at the first crossed, closes at the next
  bool successTiming = false;
  bool isClapVore1 = false;
  bool isClapVore2 = false;
  bool isSuccessVore1 = false;
  bool isSuccessVore2 = false;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }
  virtual int MissFrame(int /*frame*/) const { return MISS_FRAME; }
  virtual int CastBefore() const { return CAST_BEFORE; }

 private:
  int StateRun();
  void Advance(int frame);
  // Returns false when the clap missed and the routine has stopped.
  bool Clap(bool& clapped, bool& success, const char* figure, int frame);
  void Anim(const char* id);

  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
  std::vector<std::string> mMissing;  // figures not found at the first update: never animated
  int mStep = 0;                      // listed frames crossed so far
  int mLastFrame = 0;                 // the frame counter at the previous update
  bool mStarted = false;
};

void ZoIpponFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mPadManager = ZoPadManager::Instance();
  for (const char* name : FIGURES) {
    if (ZoUtil::FindSibling(GetObject(), name)) continue;
    eng::Log::Error(std::string("clap: no figure '") + name + "' beside '" + Obj().Name() + "'; it is skipped");
    mMissing.emplace_back(name);
  }
  mState.ChangeState(&ZoIpponFutari::StateRun, this);
}

// Every listed frame the counter went past since the last update counts once, however many ticks ran in
// between (none, while the script waits, or several in one engine frame). A jump back starts afresh.
void ZoIpponFutari::Advance(int frame) {
  const int from = !mStarted || frame < mLastFrame ? frame - 1 : mLastFrame;
  mStarted = true;
  mLastFrame = frame;
  for (int f : frameList)
    if (f > from && f <= frame) ++mStep;
  successTiming = mStep == 1;
}

int ZoIpponFutari::StateRun() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return 0;
  const int frame = manager->FramePosition();
  Advance(frame);
  if (Q_InGameBtn::Space_InGame && !isClapVore1) {
    Q_InGameBtn::Space_InGame = false;
    if (!Clap(isClapVore1, isSuccessVore1, "vore1", frame)) return 0;
  }
  ZoPadManager* pad = mPadManager.Get();
  const bool ownKeys = pad && pad->Player2OwnKeys();
  const bool press2 = ownKeys ? pad->Player2KeyDown(ZoPadManager::PadButton::POSITIVE) : Q_InGameBtn::Space_InGame;
  if (press2 && !isClapVore2) {
    if (!ownKeys) Q_InGameBtn::Space_InGame = false;
    if (!Clap(isClapVore2, isSuccessVore2, "vore2", frame)) return 0;
  }
  if (isSuccessVore1 && isSuccessVore2) {
    if (frame < CastBefore())
      for (const char* cast : {"cast00", "cast01", "cast02"}) Anim(cast);
    mState.ChangeState(nullptr);
    manager->MoveFrame(SUCCESS_FRAME, 0);
  }
  return 0;
}

bool ZoIpponFutari::Clap(bool& clapped, bool& success, const char* figure, int frame) {
  clapped = true;
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(CLAP_SOUND);
  Anim(figure);
  if (successTiming) {
    success = true;
    return true;
  }
  mState.ChangeState(nullptr);
  if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(MissFrame(frame), 0);
  return false;
}

// Built and run at once, as the script's beginAnim would.
void ZoIpponFutari::Anim(const char* id) {
  for (const std::string& m : mMissing)
    if (m == id) return;
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  ZoCommandBeginAnim anim;
  anim.Id = id;
  anim.AnimIndex = ZoVariable(static_cast<float>(CLAP_ANIM));
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

// The same clap with a false moment: the script shows a clap-like pause that is not the clap.
class ZoIpponFeintFutari final : public ZoIpponFutari {
 protected:
  int MissFrame(int frame) const override {
    return frame >= FEINT_FIRST && frame <= FEINT_LAST ? FEINT_FRAME : MISS_FRAME;
  }
  int CastBefore() const override { return FEINT_CAST_BEFORE; }
};

ZO_REGISTER(ZoIpponFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("frameList", &ZoIpponFutari::frameList);
  Field("successTiming", &ZoIpponFutari::successTiming);
  Field("isClapVore1", &ZoIpponFutari::isClapVore1);
  Field("isClapVore2", &ZoIpponFutari::isClapVore2);
  Field("isSuccessVore1", &ZoIpponFutari::isSuccessVore1);
  Field("isSuccessVore2", &ZoIpponFutari::isSuccessVore2);
}

ZO_REGISTER(ZoIpponFeintFutari) {
  Base<ZoIpponFutari>("ZoIpponFutari");
}
