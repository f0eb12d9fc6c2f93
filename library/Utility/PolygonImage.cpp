/*
 * Builds a fan of triangles around a middle vertex for the polygon, drops the geometry for the
 * cast graphic, and registers both classes with the engine.
 */
#include "library/Utility/PolygonImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "library/Utility/Register.h"

namespace Quarvo::Utility {

void PolygonImage::OnPopulateMesh(UIMesh& mesh) {
  mesh.Clear();
  // The raised count is written back to the field and keeps the division below off zero.
  vertexNum = std::max(vertexNum, 3);
  const int n = vertexNum;
  const float z = Obj().Position().z;
  const Color32 c = Color32::FromColor(color);
  const float stepDegrees = circumferenceAmount * 360.0f / static_cast<float>(n);
  // One vertex more than sides: 4 sides at amount 0.5 put the rim at 0, 45, 90, 135 and 180
  // degrees.
  for (int j = 0; j <= n; ++j) {
    const float a = stepDegrees * static_cast<float>(j) * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    mesh.vertices.push_back({{radius * cs, radius * sn, z}, c, {0.5f + 0.5f * cs, 0.5f + 0.5f * sn}});
  }
  mesh.vertices.push_back({{0, 0, z}, c, {0.5f, 0.5f}});
  const int count = n + 2;
  for (int j = 0; j <= n; ++j) mesh.AddTriangle(j % count, (n + 1) % count, (j + 1) % count);
}

void GraphicCast::OnPopulateMesh(UIMesh& mesh) {
  UIGraphic::OnPopulateMesh(mesh);
  // Drops whatever the base class put in.
  mesh.Clear();
}

ZO_REGISTER(PolygonImage) {
  Field("texture", &PolygonImage::texture);
  Field("vertexNum", &PolygonImage::vertexNum);
  Field("radius", &PolygonImage::radius);
  Base<UIGraphic>("UIGraphic");
  Field("circumferenceAmount", &PolygonImage::circumferenceAmount);
}
ZO_REGISTER(GraphicCast) { Base<UIGraphic>("UIGraphic"); }

}  // namespace Quarvo::Utility
