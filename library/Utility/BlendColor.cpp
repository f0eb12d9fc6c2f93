#include "library/Utility/BlendColor.h"

#include "library/Utility/Register.h"

namespace Quarvo::Utility {

Color32 BlendColor::Blend(Color32 vertex, eng::Color k, BLEND_MODE mode) {
  const eng::Color v = vertex.ToColor();
  eng::Color out = k;
  switch (mode) {
    case BLEND_MODE::Multiply: out = {v.r * k.r, v.g * k.g, v.b * k.b}; break;
    case BLEND_MODE::Additive: out = {v.r + k.r, v.g + k.g, v.b + k.b}; break;
    case BLEND_MODE::Subtractive: out = {v.r - k.r, v.g - k.g, v.b - k.b}; break;
    case BLEND_MODE::Override: break;
  }
  Color32 c = Color32::FromColor(out);
  c.a = vertex.a;
  return c;
}

void BlendColor::ModifyMesh(UIMesh& mesh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex> stream;
  mesh.GetTriangleStream(stream);
  for (UIVertex& v : stream) v.color = Blend(v.color, color, blendMode);
  mesh.SetTriangleStream(stream);
}

ZO_REGISTER(BlendColor) {
  Field("blendMode", &BlendColor::blendMode);
  Field("color", &BlendColor::color);
  Method("Refresh", &BlendColor::Refresh);
}

}  // namespace Quarvo::Utility
