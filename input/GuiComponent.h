// Base of every Gui widget. While GuiEnabled is false a widget ignores input and a button skips its frame.
#pragma once
#include "engine/Math.h"
#include "engine/Object.h"

class GuiComponent : public eng::Component {
 public:
  bool GuiEnabled = true;

  virtual bool OnMouseInput() { return false; }
  virtual bool HitTest(eng::Vec3 worldPoint) const { return false; }
  bool DispatchMouseInput() { return false; }

  // The main camera's world point of the pointer (touch 0 or the mouse); the screen point without a camera.
  static eng::Vec3 PointerWorld();
  // `rect` moved by the object's world x and y contains the point; a 0 x 0 rect contains nothing.
  static bool RectHit(const eng::Rect& rect, const eng::Object& obj, eng::Vec3 worldPoint);
};
