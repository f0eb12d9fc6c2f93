// Draws a UI graphic through the engine's meshes: after each frame's updates, when the graphic on the
// object is marked dirty, its mesh (effects applied) is rebuilt into the MeshRenderer on the same object
// (world units; byte colours as vertex colours; the graphic's texture). For fixtures: the game's own
// interface does not use it.
#pragma once
#include "engine/Object.h"

namespace Quarvo::Utility {

class UIGraphicMeshRenderer : public eng::Component {
 public:
  // Rebuilds now, dirty or not.
  void Refresh();

 protected:
  void OnCreate() override { Refresh(); }
  void OnLateFrame() override;
};

}  // namespace Quarvo::Utility
