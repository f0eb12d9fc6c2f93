/*
 * Tints a mesh in two passes: the first over the vertices finds the bounds, the second turns each
 * position into a fraction per axis, blends the end colours with it and multiplies the result into
 * the vertex colour. A disabled component leaves the mesh as it was.
 */
#include "library/Utility/GradientColorTransparent.h"

#include <algorithm>

#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void GradientColorTransparent::OnCreate() {
  if (!Graphic()) Obj().AddComponent<UIGraphic>();
}

void GradientColorTransparent::ModifyMesh(UIMesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  // Starting from 0 keeps the origin inside the bounds: vertices spanning x 10..30 give minX 0 and
  // width 30, so the left edge gets tx 0.33, not 0.
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const UIVertex& v : mesh.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  const float width = maxX - minX, height = maxY - minY;
  for (UIVertex& v : mesh.vertices) {
    // Position lies within the bounds, so the fraction stays in 0..1 and the unclamped blend
    // cannot overshoot; the test avoids dividing by zero.
    const float ty = height > 0 ? (v.position.y - minY) / height : 0.0f;
    const float tx = width > 0 ? (v.position.x - minX) / width : 0.0f;
    const eng::Color vertical = eng::Color::LerpUnclamped(colorBottom, colorTop, ty);
    const eng::Color horizontal = eng::Color::LerpUnclamped(colorLeft, colorRight, tx);
    eng::Color c = v.color.ToColor();
    switch (direction) {
      case DIRECTION::Both: c = c * vertical * horizontal; break;
      case DIRECTION::Horizontal: c = c * horizontal; break;
      case DIRECTION::Vertical: c = c * vertical; break;
    }
    v.color = Color32::FromColor(c);
  }
}

ZO_REGISTER(GradientColorTransparent) {
  Field("direction", &GradientColorTransparent::direction);
  Field("colorTop", &GradientColorTransparent::colorTop);
  Field("colorBottom", &GradientColorTransparent::colorBottom);
  Field("colorLeft", &GradientColorTransparent::colorLeft);
  Field("colorRight", &GradientColorTransparent::colorRight);
  Method("Refresh", &GradientColorTransparent::Refresh);
}

}  // namespace Quarvo::Utility
