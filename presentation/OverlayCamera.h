// Draws the sprites of one layer through the camera on its object in the overlay pass, after the canvas
// UI: they cover the on-screen buttons, while components after it on the same object (the screen fader)
// still draw over them. The order among them is the camera's (sorting order, then farther first, then
// walk order). The camera itself leaves the layer out from creation on.
#pragma once
#include "engine/Object.h"

class OverlayCamera : public eng::Component {
 public:
  static constexpr int LAYER = 9;
  int Layer = LAYER;

  // Puts the object and its whole subtree on the layer.
  static void PutOnLayer(eng::Object* obj, int layer = LAYER);

 protected:
  void OnCreate() override;
  void OnOverlayDraw() override;
};
