// Ladder lottery: the cursor "vore" draws rungs between two lines. A click on one line's area starts a
// rung, which stretches and turns after the cursor; a click on the other line's area finishes it, one on
// the same line (or nowhere) drops it. The fourth finished rung asks for the end jump (frame 2000), and so
// does every later one until the script disables the stage. Odd counts win, four is the hidden ending.
#include <cmath>
#include <sstream>
#include <string>

#include "core/ZoAudioManager.h"
#include "core/ZoStateManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "input/ZoInputPad.h"
#include "library/Utility/Register.h"
#include "presentation/SpriteSimple.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int END_FRAME = 2000;
constexpr int END_PRIORITY = 1;
constexpr int JUMP_COUNT = 3;  // finished rungs above this ask for the end
constexpr float RUNG_THICKNESS = 6;
constexpr float DEG_PER_RAD = 57.29578f;

void PlayOneShot(const char* name) {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot(name, 1, 1);
}

std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

class ZoAmidaLine final : public ZoScriptObject {
 public:
  enum class StartPosition { None = 0, Left = 1, Right = 2 };

  eng::Rect StartRange{-105, -110, 80, 110};
  eng::Rect EndRange{60, -110, 80, 110};

  void OnDisabled() { mEnabled = false; }
  void OnJudge();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (mEnabled && mReady) mState.Execute();
  }

 private:
  int StateWaitTouch();
  int StateDragging();
  void StepReader();
  void CreateRung(eng::Vec3 at);
  void DropRung();

  bool mEnabled = true;
  bool mReady = false;  // the cursor was found
  int mLineCount = 0;
  StartPosition mStartPosition = StartPosition::None;
  // The rung being drawn; checked on every read, so a rung destroyed by anyone is simply gone.
  eng::ObjectHandle mCurrentLineObject;
  eng::Ref<SpriteSimple> mCurrentLine;
  eng::ObjectHandle mVore;
  ZoInputPad mInputPad;
  ZoStateManager mState;
};

void ZoAmidaLine::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  mState.ChangeState(&ZoAmidaLine::StateWaitTouch, this);
  eng::Object* vore = eng::World::Get().Find("vore");
  if (!vore) {
    eng::Log::Error("amida: no cursor 'vore' in the scene; '" + Obj().Name() + "' draws nothing");
    return;
  }
  mVore = vore->Handle();
  mInputPad.SetCursor(vore);
  mInputPad.AddHitArea(StartRange);
  mInputPad.AddHitArea(EndRange);
  mReady = true;
}

void ZoAmidaLine::StepReader() {
  ZoCommandManager* manager = CommandManager();
  if (manager && manager->PreviewMode()) return;
  mInputPad.Update();
}

int ZoAmidaLine::StateWaitTouch() {
  StepReader();
  if (!(mInputPad.InputTrigger() & ZoInputPad::Click)) return 0;
  const eng::Vec3 start = mInputPad.StartPosition();
  const eng::Vec2 p{start.x, start.y};
  if (StartRange.Contains(p)) mStartPosition = StartPosition::Left;
  else if (EndRange.Contains(p)) mStartPosition = StartPosition::Right;
  if (mStartPosition == StartPosition::None) return 0;
  eng::Log::Info("Click Pos X:" + Num(start.x) + " y:" + Num(start.y));
  mState.ChangeState(&ZoAmidaLine::StateDragging, this);
  PlayOneShot("se_move");
  CreateRung(start);
  return 0;
}

int ZoAmidaLine::StateDragging() {
  StepReader();
  if (mInputPad.InputTrigger() & ZoInputPad::Click) {
    const eng::Vec3 end = mInputPad.EndPosition();
    const eng::Vec2 p{end.x, end.y};
    const bool finished = (mStartPosition == StartPosition::Left && EndRange.Contains(p)) ||
                          (mStartPosition == StartPosition::Right && StartRange.Contains(p));
    if (finished) {
      eng::Log::Info("Finish Line!! " + std::to_string(mLineCount));
      PlayOneShot("se_move");
      ++mLineCount;
      if (mLineCount > JUMP_COUNT)
        if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(END_FRAME, END_PRIORITY);
      mCurrentLineObject = {};
      mCurrentLine = {};
    } else {
      PlayOneShot("se_cancel");
      DropRung();
    }
    mState.ChangeState(&ZoAmidaLine::StateWaitTouch, this);
    mStartPosition = StartPosition::None;
    return 0;
  }
  const eng::Vec3 v = mInputPad.DragPosition();
  eng::Log::Info("Last Pos X:" + Num(v.x) + " y:" + Num(v.y));
  eng::Object* rung = mCurrentLineObject.Get();
  SpriteSimple* sprite = mCurrentLine.Get();
  if (!rung || !sprite) return 0;
  sprite->Size = eng::Vec2(std::sqrt(v.x * v.x + v.y * v.y), RUNG_THICKNESS);
  rung->SetLocalEuler({0, 0, std::atan2(v.y, v.x) * DEG_PER_RAD});
  sprite->UpdateAll();
  return 0;
}

void ZoAmidaLine::CreateRung(eng::Vec3 at) {
  ZoCommandManager* manager = CommandManager();
  eng::Object* rung = manager ? manager->CreateZoObject("line") : nullptr;
  if (!rung) return;
  AdoptChild(rung);
  rung->SetLocalPosition(at);
  auto* sprite = rung->AddComponent<SpriteSimple>();
  sprite->Size = eng::Vec2(RUNG_THICKNESS, RUNG_THICKNESS);
  sprite->AnchorX = SpriteAnchor::Minimum;
  sprite->MainColor = eng::Color(1, 0, 0, 1);
  sprite->UpdateAll();
  mCurrentLineObject = rung->Handle();
  mCurrentLine = sprite;
}

// The dropped rung goes in this frame's sweep; nothing reads it after this.
void ZoAmidaLine::DropRung() {
  if (eng::Object* rung = mCurrentLineObject.Get()) eng::World::Get().Destroy(rung);
  mCurrentLineObject = {};
  mCurrentLine = {};
}

void ZoAmidaLine::OnJudge() {
  eng::Log::Info("OnJudge:" + std::to_string(mLineCount));
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  manager->SetVariable("result", mLineCount % 2 == 1 ? 1 : 2);
  if (mLineCount == 4) manager->SetVariable("secret", 1);
}

ZO_REGISTER(ZoAmidaLine) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("StartRange", &ZoAmidaLine::StartRange);
  Field("EndRange", &ZoAmidaLine::EndRange);
  Method("OnDisabled", &ZoAmidaLine::OnDisabled);
  Method("OnJudge", &ZoAmidaLine::OnJudge);
}
