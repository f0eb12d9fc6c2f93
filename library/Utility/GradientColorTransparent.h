// A colour-gradient mesh effect: each vertex colour is multiplied by a bottom-to-top colour (Vertical),
// a left-to-right colour (Horizontal) or both, over the bounds of the mesh taken together with the origin.
// Alpha is multiplied like the other components: vertex alpha x gradient alpha (each gradient used), so a
// gradient towards transparent fades the vertex and a half-transparent vertex stays at most half. An axis
// of zero extent takes its start colour (bottom, left). Bytes are taken to the nearest, halves up.
// It needs a graphic: one is added when the object has none.
#pragma once
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

class GradientColorTransparent : public IMeshEffect {
 public:
  enum class DIRECTION { Vertical = 0, Horizontal = 1, Both = 2 };
  DIRECTION direction = DIRECTION::Both;
  eng::Color colorTop{1, 1, 1, 1};
  eng::Color colorBottom{0, 0, 0, 1};
  eng::Color colorLeft{1, 0, 0, 1};
  eng::Color colorRight{0, 0, 1, 1};

  // Marks the graphic's vertices for rebuilding.
  void Refresh() { MarkGraphicDirty(); }
  void ModifyMesh(UIMesh& mesh) override;

 protected:
  // Adds a plain UIGraphic when the object has no graphic.
  void OnCreate() override;
};

}  // namespace Quarvo::Utility
