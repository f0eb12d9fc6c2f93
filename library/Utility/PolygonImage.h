// PolygonImage: a regular-polygon fan of `vertexNum` sides (at least 3) and `radius`, covering
// `circumferenceAmount` of the full turn, textured from the middle of its texture.
// GraphicCast: a graphic with an empty mesh: it draws nothing and still takes pointer hits.
#pragma once
#include <memory>

#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

class PolygonImage : public UIGraphic {
 public:
  std::shared_ptr<eng::Texture> texture;
  int vertexNum = 3;
  float radius = 1;
  float circumferenceAmount = 1;

  std::shared_ptr<eng::Texture> MainTexture() const override { return texture; }

 protected:
  void OnPopulateMesh(UIMesh& mesh) override;
};

class GraphicCast : public UIGraphic {
 protected:
  void OnPopulateMesh(UIMesh& mesh) override;
};

}  // namespace Quarvo::Utility
