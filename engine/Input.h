// Input snapshot of the current frame: touches (the mouse is touch 0 on desktop), keys and the mouse.
// Screen positions are logical units (854 x 480), origin bottom-left.
#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Key codes are SDL keycodes; KeyFromName accepts SDL's key names ("A", "Space", "Escape", "Left", "Right Ctrl").
using Key = int;

namespace Input {
int TouchCount();
const Touch& GetTouch(int i);
const std::vector<Touch>& Touches();

bool GetMouseButton(int button);      // 0: left (also touch 0)
bool GetMouseButtonDown(int button);  // pressed this frame
bool GetMouseButtonUp(int button);    // released this frame
Vec2 MousePosition();

bool GetKey(Key k);
bool GetKeyDown(Key k);
bool GetKeyUp(Key k);
Key KeyFromName(const std::string& name);  // 0 when unknown

// Engine side: events of the frame being assembled, then the snapshot.
void BeginFrame();  // ages the previous snapshot: ended touches go, began/moved become stationary
void TouchDown(int finger, Vec2 pos);
void TouchMove(int finger, Vec2 pos);
void TouchUp(int finger, Vec2 pos);
void KeyDown(Key k);
void KeyUp(Key k);
void Reset();
}  // namespace Input

}  // namespace eng
