/*
 * Keeps a page number, a 0..1 value and a thumb coordinate in step. SetPage and SetValue both go
 * through PageStep, which raises PageChanged on a change, and then PositionStep, which moves the
 * thumb. OnFrame does the same from a pointer drag, but only while Type is Push, and OnCreate sets
 * it to Pad.
 */
#include "input/GuiScrollBar.h"

#include <algorithm>

#include "engine/Input.h"
#include "library/Utility/Register.h"

namespace {
float InverseLerp(float a, float b, float v) {
  // Equal ends would divide by zero; a bar with one page arrives here as 0..0 and gets value 0.
  if (a == b) return 0;
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void GuiScrollBar::OnCreate() { Type = ButtonType::Pad; }

void GuiScrollBar::PageStep(int page) {
  // The inner max keeps the range valid when PageCount is 0; the page is then 0.
  mPage = std::clamp(page, 0, std::max(PageCount - 1, 0));
  if (mPage != mPageOld) {
    mPageOld = mPage;
    // Runs before PositionStep, so a PageChanged handler reads the new Page() but the old
    // Position().
    OnPageChanged();
  }
}

void GuiScrollBar::PositionStep(float position) {
  // std::clamp needs low <= high; ordering the ends lets PositionMin be the larger one.
  mPosition = std::clamp(position, std::min(PositionMin, PositionMax), std::max(PositionMin, PositionMax));
  if (eng::Object* thumb = ScrollThumb.Get()) {
    eng::Vec3 p = thumb->LocalPosition();
    (Vertical ? p.y : p.x) = mPosition;
    thumb->SetLocalPosition(p);
  }
}

void GuiScrollBar::SetPage(int page) {
  PageStep(page);
  // With 5 pages, page 2 gives 2 / 4 = 0.5, which puts the thumb at 50 on a 0..100 bar.
  mValue = InverseLerp(0, static_cast<float>(PageCount - 1), static_cast<float>(page));
  PositionStep(Lerp(PositionMin, PositionMax, mValue));
}

void GuiScrollBar::SetValue(float value) {
  mValue = std::clamp(value, 0.0f, 1.0f);
  // With 10 pages, 0.55 gives page 5; 1.0 gives 10, which PageStep brings back to 9.
  PageStep(static_cast<int>(mValue * static_cast<float>(PageCount)));
  PositionStep(Lerp(PositionMin, PositionMax, mValue));
}

void GuiScrollBar::OnPageChanged() { PageChanged.Raise(this); }

bool GuiScrollBar::HitTest(eng::Vec3 worldPoint) const { return RectHit(HitRect, Obj(), worldPoint); }

// Dragging the thumb (Push bars only; every bar of the game is a Pad bar).
void GuiScrollBar::OnFrame() {
  if (!GuiEnabled || Type != ButtonType::Push) return;
  const eng::Vec3 point = PointerWorld();
  if (State == ButtonState::Up) {
    if (eng::Input::GetMouseButtonDown(0) && HitTest(point)) State = ButtonState::Down;
  } else if (State == ButtonState::Down) {
    if (!eng::Input::GetMouseButton(0)) {
      State = ButtonState::Up;
      return;
    }
    const eng::Vec3 local = Obj().LocalPosition();
    const float position = Vertical ? point.y - local.y : point.x - local.x;
    mValue = InverseLerp(PositionMin, PositionMax, position);
    PageStep(static_cast<int>(mValue * static_cast<float>(PageCount)));
    PositionStep(position);
  }
}

ZO_REGISTER(GuiScrollBar) {
  Base<GuiComponent>("GuiComponent");
  Field("ScrollThumb", &GuiScrollBar::ScrollThumb);
  Field("Vertical", &GuiScrollBar::Vertical);
  Field("PositionMin", &GuiScrollBar::PositionMin);
  Field("PositionMax", &GuiScrollBar::PositionMax);
  Field("HitRect", &GuiScrollBar::HitRect);
  Field("PageCount", &GuiScrollBar::PageCount);
}
