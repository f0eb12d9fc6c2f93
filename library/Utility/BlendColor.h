// Recolours a UI graphic's vertices: per colour component, with v the vertex colour and k `color`
// (0 .. 1), Multiply v*k, Additive v+k, Subtractive v-k, Override k; clamped to [0, 1] and taken to the
// nearest byte (halves up). Every vertex keeps its own alpha byte.
#pragma once
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

class BlendColor : public IMeshEffect {
 public:
  enum class BLEND_MODE { Multiply = 0, Additive = 1, Subtractive = 2, Override = 3 };
  BLEND_MODE blendMode = BLEND_MODE::Multiply;
  eng::Color color{0.5f, 0.5f, 0.5f, 1};

  // Marks the graphic's vertices for rebuilding.
  void Refresh() { MarkGraphicDirty(); }
  void ModifyMesh(UIMesh& mesh) override;
  static Color32 Blend(Color32 vertex, eng::Color k, BLEND_MODE mode);
};

}  // namespace Quarvo::Utility
