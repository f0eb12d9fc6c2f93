// Canvas UI: screen-space rectangles, images, clickable buttons and pointer routing.
// Pointer events: a touch that begins over the topmost raycast target sends OnPressDown to every enabled
// component of that object; its end sends OnPressUp to the same object, and a click to its UIButton
// when the touch ends inside it. Named presses (replay "tap", keys bound to buttons) take the same road.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Resources.h"

namespace eng {

// Placement on the logical screen: anchor point (0..1 of the screen), pivot (0..1 of the size),
// offset from the anchor and size, in logical units.
class UIRect : public Component {
 public:
  Vec2 Anchor{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 Position{0, 0};
  Vec2 Size{100, 100};
  Rect ScreenRect() const;  // origin bottom-left
  bool Contains(Vec2 screen) const { return ScreenRect().Contains(screen); }
};

class UIImage : public Component {
 public:
  std::shared_ptr<Texture> Image;  // null: a plain rectangle of Tint
  Color Tint{1, 1, 1, 1};
  bool RaycastTarget = true;
  bool DoubleTint = false;  // draws with twice the tint (clamped to 1), as meshes do: grey 0.5 is neutral
};

class UIButton : public Component {
 public:
  bool Interactable = true;
  void AddClickListener(std::function<void()> f) { mListeners.push_back(std::move(f)); }
  void Click();
 private:
  std::vector<std::function<void()>> mListeners;
};

namespace Ui {
// Pointer pass of the frame (engine side).
void ProcessPointers();
// Draws every active UIImage in walk order (engine side).
void Draw();
// Press / release the first active object of that name that has a UIRect, as a pointer would.
// Returns false when no such object is active.
bool PressByName(const std::string& name);
bool ReleaseByName(const std::string& name);
// A key that presses (and releases) whichever of these named buttons are active.
void BindKey(Key key, const std::vector<std::string>& buttonNames);
void ClearKeyBindings();
// Engine side: key events feed bound buttons; queued named presses are applied in the pointer pass.
void QueueNamed(const std::string& name, bool down);
void OnKey(Key key, bool down);
void Reset();
}  // namespace Ui

}  // namespace eng
