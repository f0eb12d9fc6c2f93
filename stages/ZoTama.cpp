// The strawberry door: holding W opens the door and the figure rises into view with its strawberry; while it
// is open A then D leans left then right, one set per pair. Buttons pressed while it is closed bump the figure
// against the door with an "oh" or an "ah". Three sets or more make "result" 1 on OnFinish, else 2.
#include <array>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "library/Utility/Routine.h"
#include "presentation/ZoUtil.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"
#include "script/commands/ZoCommandBeginMoveEx.h"

namespace {
using Quarvo::Utility::Routine;
using Quarvo::Utility::RoutineHandle;

constexpr int DOOR_MOVE_FRAMES = 25;  // the slide of the poses and the strawberry
constexpr int DOOR_WAIT_FRAMES = 30;  // engine frames of the opening and closing routines
constexpr int BUBBLE_FRAMES = 30;     // engine frames an exclamation shows
constexpr int SETS_TO_WIN = 3;
const eng::Vec3 POSE_OPEN(0, -32, 7);
const eng::Vec3 POSE_CLOSED(0, -232, 7);
const eng::Vec3 BERRY_OPEN(7, 105, 3);
const eng::Vec3 BERRY_CLOSED(7, -84, 3);
const eng::Vec3 BERRY_LEAN(7, 102, 3);
}  // namespace

class ZoTama final : public ZoScriptObject {
 public:
  std::string OpenSound = "cue_rise";
  std::string CloseSound = "se_down";
  std::string LeanSound = "act_swish";
  std::string BumpSound = "cue_knock";

  void OnFinish() {
    if (ZoCommandManager* manager = CommandManager())
      manager->SetVariable("result", mSetBeforeThrow >= SETS_TO_WIN ? 1.0f : 2.0f);
  }
  int Sets() const { return mSetBeforeThrow; }

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  void BiginMove(const std::string& id, eng::Vec3 to, int duration);
  void MovePoses(eng::Vec3 to, int duration);
  void ShowPose(eng::Object* pose);
  void Sound(const std::string& name);
  static void SetVisible(const eng::ObjectHandle& h, bool visible) {
    if (eng::Object* o = h.Get()) ZoUtil::SetVisibleWithChildren(o, visible);
  }
  Routine Opening();
  Routine Closing();
  Routine Exclamation();

  eng::ObjectHandle mOh, mAh, mVore1, mVore1Left, mVore1Right, mIchigo, mIchigo2;
  eng::Ref<ZoPadManager> mPadManager;
  ZoStateManager mState;
  RoutineHandle mCoroutine;
  bool isIchigoOpen = false;
  bool isIchigoOpenComplete = false;
  bool isIchigoCloseComplete = true;
  bool isAkete = false;
  bool isLeft = false;
  bool isRight = false;
  bool mCheck = false;
  int mSetBeforeThrow = 0;
};

void ZoTama::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  const std::array<std::pair<const char*, eng::ObjectHandle*>, 7> siblings = {{
      {"oh", &mOh}, {"ah", &mAh}, {"vore1", &mVore1}, {"vore1left", &mVore1Left}, {"vore1right", &mVore1Right},
      {"ichigo", &mIchigo}, {"ichigo2", &mIchigo2},
  }};
  std::string missing;
  for (const auto& [name, handle] : siblings) {
    eng::Object* o = ZoUtil::FindSibling(self, name);
    if (o) *handle = o->Handle();
    else missing += missing.empty() ? name : std::string(", ") + name;
  }
  if (!missing.empty()) {
    eng::Log::Error("tama: '" + self->Name() + "' has no sibling " + missing);
    return;  // idles
  }
  SetVisible(mOh, false);
  SetVisible(mAh, false);
  ShowPose(mVore1.Get());
  mPadManager = eng::Ref<ZoPadManager>(ZoPadManager::Instance());
  mState.ChangeState(&ZoTama::StateRun, this);
}

// The on-screen pad's release rule clears W when any direction button is let go, so W counts as held while
// its button still is.
static bool DoorHeld() {
  return Q_InGamebtnController::Q_IsW || Q_InGamebtnController::Q_Held(Q_InGamebtnController::Q_Type::W);
}

int ZoTama::StateRun() {
  if (!CommandManager()) return 0;
  using Pad = Q_InGamebtnController;
  const bool held = DoorHeld();
  if (held && !isIchigoOpen) {
    mCoroutine.Stop();
    isIchigoCloseComplete = false;
    isIchigoOpen = true;
    Sound(OpenSound);
    SetVisible(mIchigo, false);
    MovePoses(POSE_OPEN, DOOR_MOVE_FRAMES);
    BiginMove("ichigo2", BERRY_OPEN, DOOR_MOVE_FRAMES);
    mCoroutine = Routine::Start(*this, Opening());
  }
  if (!held && isIchigoOpen) {
    mCoroutine.Stop();
    isIchigoOpen = false;
    isIchigoOpenComplete = false;
    Sound(CloseSound);
    SetVisible(mIchigo, false);
    MovePoses(POSE_CLOSED, DOOR_MOVE_FRAMES);
    BiginMove("ichigo2", BERRY_CLOSED, DOOR_MOVE_FRAMES);
    mCoroutine = Routine::Start(*this, Closing());
  }
  if (!held) {
    // Not taken: a held button bumps again in every update (the audio layer caps the voices of one clip).
    const bool pressed = Pad::Q_IsA || Pad::Q_IsD || Pad::Q_IsS;
    if (pressed || (isIchigoCloseComplete && !isAkete && Q_InGameBtn::Space_InGame)) {
      Sound(BumpSound);
      const bool ah = eng::Random::Range(0, 2) == 1;
      SetVisible(ah ? mAh : mOh, true);
      Routine::Start(*this, Exclamation());
    }
    return 0;
  }
  isAkete = false;
  SetVisible(mOh, false);
  SetVisible(mAh, false);
  if (!isIchigoOpenComplete) return 0;

  if (Pad::Q_IsA) {
    Pad::Q_IsA = false;
    if (!isLeft && !isRight) {
      isLeft = true;
      Sound(LeanSound);
      ShowPose(mVore1Left.Get());
      BiginMove("ichigo2", BERRY_LEAN, 0);
      mCheck = true;
    }
  } else {
    isLeft = false;
  }
  if (Pad::Q_IsD) {
    Pad::Q_IsD = false;
    if (isLeft) return 0;
    if (!isRight) {
      isRight = true;
      Sound(LeanSound);
      ShowPose(mVore1Right.Get());
      BiginMove("ichigo2", BERRY_LEAN, 0);
      if (mCheck) {
        mCheck = false;
        ++mSetBeforeThrow;
      }
    }
  } else {
    isRight = false;
  }
  if (!isLeft && !isRight) {
    ShowPose(mVore1.Get());
    BiginMove("ichigo2", BERRY_OPEN, 0);
  }
  return 0;
}

void ZoTama::BiginMove(const std::string& id, eng::Vec3 to, int duration) {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  ZoCommandBeginMoveEx move;
  move.Id = id;
  move.Attr = ZoCommandBeginMoveEx::UsePosition;
  move.Position = to;
  move.IgnoreZ = true;
  move.Duration = duration;
  move.Execute(*manager);
}

void ZoTama::MovePoses(eng::Vec3 to, int duration) {
  for (const char* id : {"vore1", "vore1left", "vore1right"}) BiginMove(id, to, duration);
}

// Shows one of the three poses and hides the other two.
void ZoTama::ShowPose(eng::Object* pose) {
  for (const eng::ObjectHandle* h : {&mVore1, &mVore1Left, &mVore1Right}) SetVisible(*h, h->Get() == pose);
}

void ZoTama::Sound(const std::string& name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, 1, 1);
}

Routine ZoTama::Opening() {
  for (int i = 0; i < DOOR_WAIT_FRAMES; ++i) co_await Routine::NextFrame();
  isIchigoOpenComplete = true;
}

Routine ZoTama::Closing() {
  for (int i = 0; i < DOOR_WAIT_FRAMES; ++i) co_await Routine::NextFrame();
  SetVisible(mIchigo, true);
  ShowPose(mVore1.Get());
  isLeft = isRight = false;
  isIchigoCloseComplete = true;
}

Routine ZoTama::Exclamation() {
  if (isAkete) co_return;
  isAkete = true;
  for (int i = 0; i < BUBBLE_FRAMES; ++i) co_await Routine::NextFrame();
  SetVisible(mOh, false);
  SetVisible(mAh, false);
  isAkete = false;
}

ZO_REGISTER(ZoTama) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("OpenSound", &ZoTama::OpenSound);
  Field("CloseSound", &ZoTama::CloseSound);
  Field("LeanSound", &ZoTama::LeanSound);
  Field("BumpSound", &ZoTama::BumpSound);
  Method("OnFinish", &ZoTama::OnFinish);
}
