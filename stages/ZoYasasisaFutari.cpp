// Flower walk for two: each press of the on-screen Space button makes the next idle figure ("vore", then
// "vore2") hop, hop again and walk on. A figure that walks onto the flower tramples it ("result" 2); when
// both figures stand in a goal area the script jumps to frame 6000. The flower's and the goals' rectangles
// are read from the script's position conditions "fumi", "goal0" and "goal1".
// Once player 2 has pressed a key of their own, figure 2 answers only their action key and figure 1 only
// Space; until then both share Space, figure 1 first.
#include <string>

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
#include "script/commands/ZoCommandBeginMoveEx.h"
#include "script/commands/ZoCommandEndMove.h"
#include "script/commands/ZoCommandEndSound.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/triggers/ZoTriggerObjectPosition.h"

namespace {
constexpr int SECOND_HOP_FRAME = 30;
constexpr int WALK_FRAME = 60;
constexpr float WALK_DISTANCE = 860;
constexpr int WALK_FRAMES_1 = 480;
constexpr int WALK_FRAMES_2 = 600;
constexpr int GOAL_FRAME = 6000;
constexpr int SHOWN_STEPS = 2;  // the flower shows a new picture for the first two steps only
}  // namespace

class ZoYasasisaFutari final : public ZoScriptObject {
 public:
  bool isVore1Jump = false;
  int vore1JumpFrame = 0;
  bool isVore2Jump = false;
  int vore2JumpFrame = 0;
  bool isVore1Fix = false;
  bool isVore2Fix = false;
  bool isFumi = false;
  int fumiCount = 0;

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override { mState.Execute(); }

 private:
  int StateRun();
  eng::Rect ReadRange(const char* name);
  // One figure's step of the run: a press starts a jump, a running jump goes on.
  void StepFigure(eng::Object& figure, bool pressed, bool& jumping, int& frame, int walkFrames);
  void FirstHop(eng::Object& figure);
  void Walk(eng::Object& figure, int frames);
  void Anim(const std::string& id, int index);
  bool Inside(const eng::Rect& r, const eng::Object& figure) const {
    const eng::Vec3 p = figure.Position();
    return r.Contains(eng::Vec2(p.x, p.y));
  }

  eng::ObjectHandle mVore1;
  eng::ObjectHandle mVore2;
  eng::Rect hana;
  eng::Rect goal0;
  eng::Rect goal1;
  ZoStateManager mState;
  eng::Ref<ZoPadManager> mPadManager;
};

void ZoYasasisaFutari::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  auto find = [this](const char* name) {
    eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
    if (!o)
      eng::Log::Error(std::string("yasasisa: no sibling '") + name + "' beside '" + Obj().Name() +
                      "'; the walk stays idle");
    return o;
  };
  eng::Object* vore1 = find("vore");
  eng::Object* vore2 = find("vore2");
  hana = ReadRange("fumi");
  goal0 = ReadRange("goal0");
  goal1 = ReadRange("goal1");
  mPadManager = ZoPadManager::Instance();
  if (!vore1 || !vore2) return;  // no state: the stage idles
  mVore1 = vore1->Handle();
  mVore2 = vore2->Handle();
  mState.ChangeState(&ZoYasasisaFutari::StateRun, this);
}

// A condition that has already fired (or was never made) leaves the empty rectangle, which holds nothing.
eng::Rect ZoYasasisaFutari::ReadRange(const char* name) {
  eng::Object* o = ZoUtil::FindSibling(GetObject(), name);
  ZoTriggerObjectPosition* condition = o ? o->GetComponent<ZoTriggerObjectPosition>() : nullptr;
  if (!condition || condition->Removed() || o->Doomed()) {
    eng::Log::Error(std::string("yasasisa: no position condition '") + name + "' beside '" + Obj().Name() +
                    "'; its area is skipped");
    return {};
  }
  return condition->Range;
}

int ZoYasasisaFutari::StateRun() {
  eng::Object* vore1 = mVore1.Get();
  eng::Object* vore2 = mVore2.Get();
  if (!vore1 || !vore2 || !CommandManager()) return 0;
  ZoPadManager* pad = mPadManager.Get();
  const bool own = pad && pad->Player2OwnKeys();

  if (!isVore1Fix) StepFigure(*vore1, Q_InGameBtn::Space_InGame, isVore1Jump, vore1JumpFrame, WALK_FRAMES_1);
  if (!isVore2Fix) {
    const bool pressed = own ? pad->Player2KeyDown(ZoPadManager::PadButton::POSITIVE) : Q_InGameBtn::Space_InGame;
    StepFigure(*vore2, pressed, isVore2Jump, vore2JumpFrame, WALK_FRAMES_2);
  }

  if (!Inside(hana, *vore1) && !Inside(hana, *vore2)) {
    isFumi = false;
  } else if (!isFumi) {
    isFumi = true;
    ++fumiCount;
    eng::Log::Info(std::to_string(fumiCount));
    if (fumiCount <= SHOWN_STEPS) {
      Anim("hana", fumiCount);
      if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_down");
    }
    if (ZoCommandManager* manager = CommandManager()) manager->SetVariable("result", 2);
  }

  if (!isVore1Fix && (Inside(goal0, *vore1) || Inside(goal1, *vore1))) isVore1Fix = true;
  if (!isVore2Fix && (Inside(goal0, *vore2) || Inside(goal1, *vore2))) isVore2Fix = true;
  if (isVore1Fix && isVore2Fix) {
    mState.ChangeState(nullptr);
    if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(GOAL_FRAME, 0);
  }
  return 0;
}

void ZoYasasisaFutari::StepFigure(eng::Object& figure, bool pressed, bool& jumping, int& frame, int walkFrames) {
  if (pressed && !jumping) {
    if (&figure == mVore1.Get() || !mPadManager.Get() || !mPadManager->Player2OwnKeys())
      Q_InGameBtn::Space_InGame = false;
    frame = 0;
    jumping = true;
    FirstHop(figure);
  }
  if (!jumping) return;
  if (frame == SECOND_HOP_FRAME) {
    Anim(figure.Name(), 2);
  } else if (frame == WALK_FRAME) {
    jumping = false;
    Walk(figure, walkFrames);
  }
  ++frame;
}

void ZoYasasisaFutari::FirstHop(eng::Object& figure) {
  ZoCommandManager* manager = CommandManager();
  ZoCommandEndSound silence;
  silence.Track = -1;
  silence.FadeTime = 0;
  silence.Execute(*manager);
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_jump");
  ZoCommandEndMove stop;
  stop.Id = figure.Name();
  stop.Execute(*manager);
  if (ZoJumpTweener* jump = figure.GetComponent<ZoJumpTweener>()) jump->Jump();
  Anim(figure.Name(), 1);
}

void ZoYasasisaFutari::Walk(eng::Object& figure, int frames) {
  ZoCommandManager* manager = CommandManager();
  ZoCommandEndMove stop;
  stop.Id = figure.Name();
  stop.Execute(*manager);
  Anim(figure.Name(), 0);
  ZoCommandBeginMoveEx move;
  move.Id = figure.Name();
  move.Attr = ZoCommandBeginMoveEx::UsePositionAdd;
  move.Position = {WALK_DISTANCE, 0, 0};
  move.IgnoreZ = true;
  move.Duration = frames;
  move.Execute(*manager);
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->Play("se_move", true);
}

// Built and run at once, as the script's beginAnim would.
void ZoYasasisaFutari::Anim(const std::string& id, int index) {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  ZoCommandBeginAnim anim;
  anim.Id = id;
  anim.AnimIndex = ZoVariable(static_cast<float>(index));
  anim.FrameIndex = ZoVariable(-1.0f);
  anim.Execute(*manager);
}

ZO_REGISTER(ZoYasasisaFutari) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("isVore1Jump", &ZoYasasisaFutari::isVore1Jump);
  Field("vore1JumpFrame", &ZoYasasisaFutari::vore1JumpFrame);
  Field("isVore2Jump", &ZoYasasisaFutari::isVore2Jump);
  Field("vore2JumpFrame", &ZoYasasisaFutari::vore2JumpFrame);
  Field("isVore1Fix", &ZoYasasisaFutari::isVore1Fix);
  Field("isVore2Fix", &ZoYasasisaFutari::isVore2Fix);
  Field("isFumi", &ZoYasasisaFutari::isFumi);
  Field("fumiCount", &ZoYasasisaFutari::fumiCount);
}
