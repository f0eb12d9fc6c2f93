// In-game Esc and Space buttons: a pointer-down sets the button's flag, any pointer-up clears both. A
// release in the frame of the press clears them at the end of that frame, so the press is seen once.
#pragma once
#include <cstdint>

#include "engine/Object.h"

class Q_InGameBtn : public eng::Component {
 public:
  enum class Q_Type { Esc = 0, Space = 1 };

  static inline bool EscDown_InGame = false;
  static inline bool Space_InGame = false;

  Q_Type myType = Q_Type::Esc;

  void OnPressDown(const eng::PointerEvent* e) override;
  void OnPressUp(const eng::PointerEvent* e) override;

 private:
  static inline uint64_t sPressFrame = 0;   // frame count of the last press, plus one (0: none yet)
  static inline uint64_t sPressSerial = 0;  // presses so far; a later press keeps its flag
};
