// Lets the keyboard press the on-screen buttons: A, D, W, S, Space and Escape press the buttons of
// those names (the menu ones too). Placed on the button canvas; binds when created.
#pragma once
#include "engine/Object.h"

class OnScreenButtonKeys : public eng::Component {
 public:
  void OnCreate() override;
  // Binds the keys; safe to call again (a binding replaces the previous one of that key).
  static void BindAll();
};
