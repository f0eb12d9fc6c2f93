// A Gui button placed by scene data only; it does not refresh before its first frame.
#pragma once
#include "input/GuiButton.h"

class GuiTouchButton : public GuiButton {
 public:
  void OnFirstUpdate() override {}
};
