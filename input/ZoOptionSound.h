// A group of volume-step buttons (children indexed 0..5): a pressed step sets the master volume and
// selects every lower step.
#pragma once
#include "input/ZoButtonGroup.h"

class ZoOptionSound : public ZoButtonGroup {
 public:
  void OnFrame() override;
  void OnChildButtonSelected(ZoButton* child) override;
};
