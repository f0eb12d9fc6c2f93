// The second player's own keys in pair stages on a desktop keyboard, beside the shared on-screen buttons:
// the Up arrow pushes their stick up, Right Ctrl or Enter is their button.
#pragma once
#include "engine/Input.h"

namespace ZoPlayer2Keys {

inline bool Held(const char* name) {
  const eng::Key k = eng::Input::KeyFromName(name);
  return k != 0 && eng::Input::GetKey(k);
}
inline bool Pressed(const char* name) {
  const eng::Key k = eng::Input::KeyFromName(name);
  return k != 0 && eng::Input::GetKeyDown(k);
}

inline bool StickUp() { return Held("Up"); }
inline bool ButtonHeld() { return Held("Right Ctrl") || Held("Return"); }
// Pressed in this engine frame.
inline bool ButtonDown() { return Pressed("Right Ctrl") || Pressed("Return"); }

}  // namespace ZoPlayer2Keys
