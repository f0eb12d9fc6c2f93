/*
 * Gives Gui components their shared pointer position and rectangle test, both in world coordinates
 * when a main camera exists.
 */
#include "input/GuiComponent.h"

#include "engine/Input.h"
#include "engine/Render.h"
#include "library/Utility/Register.h"

eng::Vec3 GuiComponent::PointerWorld() {
  const eng::Vec2 screen = eng::Input::MousePosition();
  if (const eng::Camera* cam = eng::Camera::Main()) return cam->ScreenToWorld(screen);
  return {screen.x, screen.y, 0};
}

bool GuiComponent::RectHit(const eng::Rect& rect, const eng::Object& obj, eng::Vec3 worldPoint) {
  if (rect.width == 0 && rect.height == 0) return false;
  const eng::Vec3 p = obj.Position();
  // The rectangle is an offset from the object: x -10 and width 20 at position 100 start at 90.
  const eng::Rect moved{rect.x + p.x, rect.y + p.y, rect.width, rect.height};
  return moved.Contains({worldPoint.x, worldPoint.y});
}

ZO_REGISTER(GuiComponent) {
  Field("GuiEnabled", &GuiComponent::GuiEnabled);
}
