/*
 * Routes touches, keys and named presses to UI objects and draws their images. Keys and named
 * presses go through a queue that ProcessPointers empties before it looks at the frame's touches.
 * A press is remembered as an object handle, so its release reaches the same object, or is
 * recognised as stale when that object is gone.
 */
#include "engine/Ui.h"

#include <algorithm>

#include <SDL.h>

#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"

namespace eng {

// With Anchor 0, Position {100, 50}, Size {40, 20} and Pivot 0.5 the origin is 100 - 20 = 80 and
// 50 - 10 = 40.
Rect UIRect::ScreenRect() const {
  const float ax = Anchor.x * SCREEN_WIDTH, ay = Anchor.y * SCREEN_HEIGHT;
  return {ax + Position.x - Pivot.x * Size.x, ay + Position.y - Pivot.y * Size.y, Size.x, Size.y};
}

void UIButton::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return;
  // Runs a copy, because a listener may add another and so move the vector's storage. The new one
  // is first called on the next click.
  auto listeners = mListeners;
  for (auto& f : listeners) f();
}

namespace Ui {
namespace {
struct State {
  std::vector<std::pair<std::string, bool>> queued;
  std::map<std::string, ObjectHandle> pressedByName;
  std::map<int, ObjectHandle> pressedByTouch;
  std::map<Key, std::vector<std::string>> bindings;
  std::map<Key, std::vector<std::string>> keyHeld;
};
State& S() {
  static State s;
  return s;
}

// A button catches the pointer even when its image has RaycastTarget off. One that is not
// Interactable still catches it, and Click then does nothing.
bool IsTarget(Object* o) {
  auto* rect = o->GetComponent<UIRect>();
  if (!rect || !rect->Enabled()) return false;
  if (auto* img = o->GetComponent<UIImage>(); img && img->Enabled() && img->RaycastTarget) return true;
  if (auto* b = o->GetComponent<UIButton>(); b && b->Enabled()) return true;
  return false;
}

// First active object with this name that has a UIRect, pre-order.
Object* FindButton(const std::string& name) {
  Object* found = nullptr;
  std::function<bool(Object*)> rec = [&](Object* o) {
    // Skips the whole subtree, so a button under an inactive parent is not found.
    if (!o->ActiveSelf() || o->Doomed()) return false;
    if (o->Name() == name && o->GetComponent<UIRect>()) {
      found = o;
      return true;
    }
    for (size_t i = 0; i < o->ChildCount(); ++i)
      if (rec(o->Child(i))) return true;
    return false;
  };
  auto& w = World::Get();
  for (size_t i = 0; i < w.RootCount(); ++i)
    if (rec(w.Root(i))) break;
  return found;
}

Object* HitTest(Vec2 p) {
  Object* hit = nullptr;
  World::Get().ForEachObject([&](Object* o) {
    // IsTarget has to come before Contains, as it makes sure there is a UIRect to call.
    if (o->ActiveInHierarchy() && !o->Doomed() && IsTarget(o) && o->GetComponent<UIRect>()->Contains(p)) hit = o;
  });
  return hit;  // the last in walk order is drawn on top
}

void SendPress(Object* o, bool down, const PointerEvent& ev) {
  // A hook may add or remove components, so the list is fixed first and each id is checked before
  // its pointer is used.
  std::vector<std::pair<Component*, uint64_t>> comps;
  for (size_t i = 0; i < o->ComponentCount(); ++i) comps.emplace_back(o->ComponentAt(i), o->ComponentAt(i)->Id());
  for (auto& [c, id] : comps) {
    if (!ComponentAlive(id) || !c->Enabled()) continue;
    if (down) c->OnPressDown(&ev);
    else c->OnPressUp(&ev);
  }
}

// A named press has no position of its own and takes the centre of the rectangle.
PointerEvent EventAt(Object* o, int pointer) {
  PointerEvent ev;
  ev.pointerId = pointer;
  if (auto* r = o->GetComponent<UIRect>()) {
    Rect sr = r->ScreenRect();
    ev.position = {sr.x + sr.width * 0.5f, sr.y + sr.height * 0.5f};
  }
  return ev;
}

// OnPressUp is sent even when the pointer left the object; only the click depends on inside.
void Release(Object* o, const PointerEvent& ev, bool inside) {
  SendPress(o, false, ev);
  if (inside)
    if (auto* b = o->GetComponent<UIButton>()) b->Click();
}
}  // namespace

void QueueNamed(const std::string& name, bool down) { S().queued.emplace_back(name, down); }

bool PressByName(const std::string& name) {
  Object* o = FindButton(name);
  if (!o) return false;
  S().pressedByName[name] = o->Handle();
  SendPress(o, true, EventAt(o, -1));
  return true;
}

bool ReleaseByName(const std::string& name) {
  auto& s = S();
  auto it = s.pressedByName.find(name);
  Object* o = it != s.pressedByName.end() ? it->second.Get() : nullptr;
  if (it != s.pressedByName.end()) s.pressedByName.erase(it);
  // Without a remembered press, or when the pressed object is gone, the release goes to the object
  // that now has the name, and clicks it.
  if (!o) o = FindButton(name);
  if (!o) return false;
  Release(o, EventAt(o, -1), true);
  return true;
}

void ProcessPointers() {
  auto& s = S();
  // Emptied before any hook runs, so what hooks queue during this pass waits for the next frame.
  auto queued = std::move(s.queued);
  s.queued.clear();
  std::set<std::string> pressedNow;
  for (auto& [name, down] : queued) {
    // A release right behind its press waits for the next frame: every press is seen for one frame.
    if (!down && pressedNow.count(name)) {
      s.queued.emplace_back(name, false);
      continue;
    }
    bool ok = down ? PressByName(name) : ReleaseByName(name);
    if (!ok && down) Log::Warning("ui: no active button '" + name + "'");
    if (ok && down) pressedNow.insert(name);
  }
  for (const Touch& t : Input::Touches()) {
    if (t.phase == TouchPhase::Began) {
      if (Object* o = HitTest(t.position)) {
        s.pressedByTouch[t.fingerId] = o->Handle();
        PointerEvent ev;
        ev.position = t.position;
        ev.pointerId = t.fingerId;
        SendPress(o, true, ev);
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      auto it = s.pressedByTouch.find(t.fingerId);
      if (it == s.pressedByTouch.end()) continue;
      Object* o = it->second.Get();
      // Erased before the hooks run, since a hook may change the map and leave the iterator
      // invalid.
      s.pressedByTouch.erase(it);
      if (!o) continue;
      PointerEvent ev;
      ev.position = t.position;
      ev.pointerId = t.fingerId;
      auto* r = o->GetComponent<UIRect>();
      // A cancelled touch sends OnPressUp but no click.
      Release(o, ev, t.phase == TouchPhase::Ended && r && r->Contains(t.position));
    }
  }
}

void Draw() {
  World::Get().ForEachObject([](Object* o) {
    if (!o->ActiveInHierarchy() || o->Doomed()) return;
    auto* img = o->GetComponent<UIImage>();
    auto* rect = o->GetComponent<UIRect>();
    if (!img || !rect || !img->Enabled() || !rect->Enabled()) return;
    Color c = img->Tint;
    // Grey 0.5 becomes 1, and so does 0.7, whose double of 1.4 is cut off.
    if (img->DoubleTint)
      c = {std::min(2 * c.r, 1.0f), std::min(2 * c.g, 1.0f), std::min(2 * c.b, 1.0f), std::min(2 * c.a, 1.0f)};
    Renderer::DrawScreenTexture(img->Image.get(), rect->ScreenRect(), c);
  });
}

void BindKey(Key key, const std::vector<std::string>& names) { S().bindings[key] = names; }
void ClearKeyBindings() { S().bindings.clear(); }

void OnKey(Key key, bool down) {
  auto& s = S();
  if (down) {
    auto it = s.bindings.find(key);
    if (it == s.bindings.end()) return;
    auto& held = s.keyHeld[key];
    // When no bound button was active the list is still empty, so a repeat tries again and can
    // press a button that has appeared since.
    if (!held.empty()) return;  // key repeat
    for (auto& name : it->second)
      if (FindButton(name)) {
        held.push_back(name);
        QueueNamed(name, true);
      }
  } else {
    auto it = s.keyHeld.find(key);
    if (it == s.keyHeld.end()) return;
    // Releases the names that were pressed, even if the key has been bound to others in the
    // meantime.
    for (auto& name : it->second) QueueNamed(name, false);
    s.keyHeld.erase(it);
  }
}

void Reset() {
  // Key bindings outlive a reset; queued events, held keys and remembered presses are dropped.
  auto b = std::move(S().bindings);
  S() = State();
  S().bindings = std::move(b);
}

}  // namespace Ui
}  // namespace eng
