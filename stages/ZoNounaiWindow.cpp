// Pop-up window: a window with a title bar and a close cross in front of the scene. The cursor "cursor"
// (the stick and Space) or a touch moves it by its title bar, a double click or double tap on the title
// bar maximises and restores it, the cross closes it (jump to frame 1000). The judge reads where it went.
#include <algorithm>
#include <optional>
#include <string>

#include "core/ZoAudioManager.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "input/ZoInputDrag.h"
#include "input/ZoInputPad.h"
#include "library/Utility/Register.h"
#include "presentation/Sprite.h"
#include "script/ZoCommandManager.h"
#include "script/ZoScriptObject.h"

namespace {
constexpr int CLOSED_FRAME = 1000;
constexpr float MOVE_Y_MIN = -142;
constexpr float MOVE_Y_MAX = 182;
constexpr float FULL_Y = 182;
constexpr float AWAY_X = 360;  // |x| at or past this: moved off the screen
constexpr float DOWN_Y = -120;  // y at or below this: moved down out of the way
constexpr float CURSOR_MOVE_SCALE = 3;
const eng::Rect CURSOR_MOVE_RANGE{-220, -190, 450, 360};

const eng::Rect NORMAL_TITLE{-152, -40, 265, 40};
const eng::Rect NORMAL_CROSS{112, -40, 40, 40};
const eng::Rect FULL_TITLE{-229, -40, 418, 40};
const eng::Rect FULL_CROSS{189, -40, 40, 40};

enum Frame { FRAME_NORMAL = 0, FRAME_FULL = 1, FRAME_CLOSED = 2 };
}  // namespace

class ZoNounaiWindow final : public ZoScriptObject {
 public:
  eng::Ref<Sprite> WindowSprite;

  void OnEnabled() { mEnabled = true; }
  void OnDisabled() { mEnabled = false; }
  void OnJudge();

 protected:
  void OnFirstUpdate() override;
  void UpdateCore() override {
    if (mEnabled && State) (this->*State)();
  }

 private:
  using Routine = int (ZoNounaiWindow::*)();
  int StateWindowNormal();
  int StateWindowFull();
  int StateWindowDestroy();
  void ChangeState(Routine next) {
    State = next;
    mSequence = 0;
  }
  void SetAreas(eng::Rect title, eng::Rect cross);
  void ShowFrame(int frame);
  bool Preview() const {
    ZoCommandManager* manager = CommandManager();
    return manager && manager->PreviewMode();
  }
  // The touch's movement in this update, the move seen on its release included.
  eng::Vec3 TouchMove() const;
  void MoveBy(eng::Vec3 d);
  void Close();
  void Maximise();

  Routine State = nullptr;
  int mSequence = 0;
  bool mEnabled = true;
  bool mClosed = false;
  eng::ObjectHandle mCursor;
  ZoInputPad mInputCursor;
  ZoInputDrag mInputTitle;
  ZoInputDrag mInputCross;
  eng::Rect mTitleRect = NORMAL_TITLE;
  eng::Rect mCrossRect = NORMAL_CROSS;
  eng::Vec3 mWindowPos;
};

void ZoNounaiWindow::OnFirstUpdate() {
  ZoScriptObject::OnFirstUpdate();
  eng::Object* self = GetObject();
  eng::Object* cursor = eng::World::Get().Find("cursor");
  if (!WindowSprite) eng::Log::Error("popup: no window sprite on '" + Obj().Name() + "'; the window stays put");
  if (!cursor) eng::Log::Error("popup: no cursor 'cursor' in the scene; the window '" + Obj().Name() + "' stays put");
  if (!cursor || !WindowSprite) return;  // no state: the window idles
  mCursor = cursor->Handle();
  mInputCursor.SetCursor(cursor);
  mInputCursor.SetOwner(self);
  mInputCursor.SetMoveScale(CURSOR_MOVE_SCALE);
  mInputCursor.SetMoveRange(CURSOR_MOVE_RANGE);
  mInputTitle.SetOwner(self);
  mInputCross.SetOwner(self);
  SetAreas(NORMAL_TITLE, NORMAL_CROSS);
  mWindowPos = self->LocalPosition();
  ChangeState(&ZoNounaiWindow::StateWindowNormal);
}

void ZoNounaiWindow::SetAreas(eng::Rect title, eng::Rect cross) {
  mTitleRect = title;
  mCrossRect = cross;
  mInputCursor.ClearHitArea();
  mInputCursor.AddHitArea(title);
  mInputCursor.AddHitArea(cross);
  mInputTitle.SetHitRect(title);
  mInputCross.SetHitRect(cross);
}

void ZoNounaiWindow::ShowFrame(int frame) {
  if (Sprite* sprite = WindowSprite.Get()) {
    sprite->FrameIndex = frame;
    sprite->StopAnimation();
  }
}

eng::Vec3 ZoNounaiWindow::TouchMove() const {
  if (mInputTitle.InputTrigger() & ZoInputDrag::TouchUp) {
    eng::Vec3 d = ZoInputDrag::PointerWorld() - mInputTitle.EndPosition();  // the release keeps the end
    d.z = 0;
    return d;
  }
  return mInputTitle.DeltaPosition();
}

void ZoNounaiWindow::MoveBy(eng::Vec3 d) {
  eng::Object* self = GetObject();
  eng::Vec3 p = self->LocalPosition();
  p.x += d.x;
  p.y = std::clamp(p.y + d.y, MOVE_Y_MIN, MOVE_Y_MAX);
  self->SetLocalPosition(p);
}

void ZoNounaiWindow::Close() {
  if (ZoAudioManager* audio = ZoAudioManager::Instance()) audio->PlayOneShot("se_click");
  ChangeState(&ZoNounaiWindow::StateWindowDestroy);
}

void ZoNounaiWindow::Maximise() {
  mWindowPos = GetObject()->LocalPosition();
  ChangeState(&ZoNounaiWindow::StateWindowFull);
}

int ZoNounaiWindow::StateWindowNormal() {
  if (mSequence == 0) {
    GetObject()->SetLocalPosition(mWindowPos);
    SetAreas(NORMAL_TITLE, NORMAL_CROSS);
    ShowFrame(FRAME_NORMAL);
    eng::Log::Info("StateWindowNormal");
    mSequence = 1;
    return 0;
  }
  const bool preview = Preview();
  // 1. The cursor's click on the cross closes; a change of state ends this update's work.
  if (!preview) mInputCursor.Update();
  const std::optional<eng::Rect>& hit = mInputCursor.HitRect();
  if (hit && *hit == mCrossRect && mInputCursor.InputTrigger() == ZoInputPad::Click) {
    Close();
    return 0;
  }
  // 2. The cursor on the title bar: a double click maximises, a held button drags.
  if (hit && *hit == mTitleRect) {
    if (mInputCursor.InputTrigger() & ZoInputPad::DoubleClick) {
      Maximise();
      return 0;
    }
    if (!(mInputCursor.InputTrigger() & ZoInputPad::Click) &&
        mInputCursor.InputState() == ZoInputPad::State::ButtonDown)
      MoveBy(mInputCursor.DeltaPosition());
  }
  if (preview) return 0;
  // 3. A touch on the cross closes.
  mInputCross.Update();
  if (mInputCross.InputTrigger() == ZoInputDrag::TouchDown) {
    Close();
    return 0;
  }
  // 4. A touch on the title bar: a double tap maximises, a held touch drags.
  const bool wasHeld = mInputTitle.InputState() == ZoInputDrag::State::TouchDown;
  mInputTitle.Update();
  const int trigger = mInputTitle.InputTrigger();
  if (trigger & ZoInputDrag::DoubleTouchDown) {
    Maximise();
    return 0;
  }
  if (!(trigger & ZoInputDrag::TouchDown) && wasHeld) MoveBy(TouchMove());
  return 0;
}

int ZoNounaiWindow::StateWindowFull() {
  eng::Object* self = GetObject();
  if (mSequence == 0) {
    self->SetLocalPosition({0, FULL_Y, self->LocalPosition().z});
    SetAreas(FULL_TITLE, FULL_CROSS);
    ShowFrame(FRAME_FULL);
    eng::Log::Info("StateWindowFull");
    mSequence = 1;
    return 0;
  }
  if (Preview()) return 0;
  mInputCursor.Update();
  const std::optional<eng::Rect>& hit = mInputCursor.HitRect();
  const int click = mInputCursor.InputTrigger();
  if (hit && *hit == mCrossRect && (click & ZoInputPad::Click)) {
    Close();
    return 0;
  }
  mInputCross.Update();
  if (mInputCross.InputTrigger() & ZoInputDrag::TouchDown) {
    Close();
    return 0;
  }
  mInputTitle.Update();
  const bool cursorDouble = hit && *hit == mTitleRect && (click & ZoInputPad::DoubleClick);
  if (cursorDouble || (mInputTitle.InputTrigger() & ZoInputDrag::DoubleTouchDown))
    ChangeState(&ZoNounaiWindow::StateWindowNormal);
  return 0;
}

int ZoNounaiWindow::StateWindowDestroy() {
  ShowFrame(FRAME_CLOSED);
  mClosed = true;
  State = nullptr;
  if (ZoCommandManager* manager = CommandManager()) manager->MoveFrame(CLOSED_FRAME, 0);
  return 0;
}

void ZoNounaiWindow::OnJudge() {
  ZoCommandManager* manager = CommandManager();
  if (!manager) return;
  if (mClosed) {
    manager->SetVariable("result", 1);
  } else if (State == &ZoNounaiWindow::StateWindowFull) {
    manager->SetVariable("result", 0);
    manager->SetVariable("secret", 1);
  } else {
    const eng::Vec3 p = GetObject()->LocalPosition();
    const bool away = p.x <= -AWAY_X || p.x >= AWAY_X || p.y <= DOWN_Y;
    manager->SetVariable("result", away ? 1 : 0);
  }
}

ZO_REGISTER(ZoNounaiWindow) {
  Base<ZoScriptObject>("ZoScriptObject");
  Field("WindowSprite", &ZoNounaiWindow::WindowSprite);
  Method("OnEnabled", &ZoNounaiWindow::OnEnabled);
  Method("OnDisabled", &ZoNounaiWindow::OnDisabled);
  Method("OnJudge", &ZoNounaiWindow::OnJudge);
}
