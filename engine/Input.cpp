/*
 * Keeps one shared input state that events write and the game queries. BeginFrame must run before
 * a frame's events, since it clears the one-frame flags they set. Finger 0 doubles as the left
 * mouse button, so its touch events also update the mouse.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace eng::Input {
namespace {
struct State {
  std::vector<Touch> touches;
  std::set<Key> held, down, up;
  Vec2 mouse;
  bool mouseDown = false, mouseUp = false;
};
State& S() {
  static State s;
  return s;
}
// The pointer is valid only until `touches` next grows or shrinks.
Touch* FindTouch(int finger) {
  for (auto& t : S().touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}
}  // namespace

int TouchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range throws std::out_of_range.
const Touch& GetTouch(int i) { return S().touches.at(static_cast<size_t>(i)); }
const std::vector<Touch>& Touches() { return S().touches; }

bool GetMouseButton(int button) {
  if (button != 0) return false;
  const Touch* t = FindTouch(0);
  // An ended touch stays listed for the rest of its frame but no longer counts as held.
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool GetMouseButtonDown(int button) { return button == 0 && S().mouseDown; }
bool GetMouseButtonUp(int button) { return button == 0 && S().mouseUp; }
Vec2 MousePosition() { return S().mouse; }

bool GetKey(Key k) { return S().held.count(k) != 0; }
bool GetKeyDown(Key k) { return S().down.count(k) != 0; }
bool GetKeyUp(Key k) { return S().up.count(k) != 0; }

Key KeyFromName(const std::string& name) {
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  return k == SDLK_UNKNOWN ? 0 : static_cast<Key>(k);
}

void BeginFrame() {
  auto& s = S();
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) {
                                   return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                 }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  s.down.clear();
  s.up.clear();
  s.mouseDown = s.mouseUp = false;
}

void TouchDown(int finger, Vec2 pos) {
  auto& s = S();
  // A finger pressed again before its ended touch was removed reuses that entry, keeping one per
  // finger.
  if (Touch* t = FindTouch(finger)) {
    t->position = pos;
    t->phase = TouchPhase::Began;
  } else {
    Touch nt;
    nt.fingerId = finger;
    nt.position = pos;
    nt.phase = TouchPhase::Began;
    s.touches.push_back(nt);
  }
  if (finger == 0) {
    s.mouse = pos;
    s.mouseDown = true;
  }
}

void TouchMove(int finger, Vec2 pos) {
  auto& s = S();
  if (Touch* t = FindTouch(finger)) {
    // Moves within a frame add up: x going 10, 14, 20 gives 4 + 6 = 10.
    t->deltaPosition = t->deltaPosition + (pos - t->position);
    t->position = pos;
    // A touch that began this frame stays Began, so the move does not hide the press.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
  // The mouse position follows even when no button is down.
  if (finger == 0) s.mouse = pos;
}

void TouchUp(int finger, Vec2 pos) {
  auto& s = S();
  if (Touch* t = FindTouch(finger)) {
    t->deltaPosition = t->deltaPosition + (pos - t->position);
    t->position = pos;
    t->phase = TouchPhase::Ended;
  }
  if (finger == 0) {
    s.mouse = pos;
    s.mouseUp = true;
  }
}

void KeyDown(Key k) {
  auto& s = S();
  // Repeated key-down events for a held key fail to insert, so GetKeyDown reports only the first.
  if (s.held.insert(k).second) s.down.insert(k);
}

void KeyUp(Key k) {
  auto& s = S();
  // Pressed and released within one frame, a key reports both down and up but is not held.
  if (s.held.erase(k)) s.up.insert(k);
}

void Reset() { S() = State(); }

}  // namespace eng::Input
