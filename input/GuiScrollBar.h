// A page indicator: a thumb object moved along a line (x, or y when Vertical) to show the current page.
#pragma once
#include "input/GuiComponent.h"
#include "input/GuiEvent.h"

class GuiScrollBar : public GuiComponent {
 public:
  enum class ButtonState { None = 0, Up = 1, Down = 2, Selected = 3, Disabled = 4 };
  enum class ButtonType { Push = 0, Pad = 1 };

  GuiEvent<GuiScrollBar*> PageChanged;

  eng::ObjectHandle ScrollThumb;
  bool Vertical = false;
  float PositionMin = 0;
  float PositionMax = 100;
  eng::Rect HitRect{0, 0, 0, 0};
  ButtonState State = ButtonState::Up;
  ButtonType Type = ButtonType::Push;
  int PageCount = 10;

  void OnCreate() override;
  void OnFrame() override;

  // Page clamped to 0..PageCount-1; the thumb goes to the page's place along the bar.
  void SetPage(int page);
  int Page() const { return mPage; }
  // Value clamped to 0..1; the page is value * PageCount truncated (and clamped).
  void SetValue(float value);
  float Value() const { return mValue; }
  float Position() const { return mPosition; }

  virtual void OnPageChanged();
  bool HitTest(eng::Vec3 worldPoint) const override;

 private:
  void PageStep(int page);
  void PositionStep(float position);

  float mValue = 0;
  float mPosition = 0;
  int mPage = 0;
  int mPageOld = 0;
};
