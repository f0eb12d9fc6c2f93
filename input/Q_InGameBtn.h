// In-game Esc and Space buttons: a pointer-down sets the button's flag, any pointer-up clears both.
#pragma once
#include "engine/Object.h"

class Q_InGameBtn : public eng::Component {
 public:
  enum class Q_Type { Esc = 0, Space = 1 };

  static inline bool EscDown_InGame = false;
  static inline bool Space_InGame = false;

  Q_Type myType = Q_Type::Esc;

  void OnPressDown(const eng::PointerEvent* e) override;
  void OnPressUp(const eng::PointerEvent* e) override;
};
