// Gives every renderer on its object a sorting layer (a draw-order key, see SortingLayers) and an order
// in that layer. Setting either applies both at once; creation applies them again.
#pragma once
#include <string>

#include "engine/Object.h"

namespace Quarvo::Utility {

class SortingLayer : public eng::Component {
 public:
  const std::string& LayerName() const { return layerName; }
  void LayerName(const std::string& name);
  int OrderInLayer() const { return orderInLayer; }
  void OrderInLayer(int order);
  // Applies both stored values to every renderer of the object.
  void Apply();

  std::string layerName = "Default";
  int orderInLayer = 0;

 protected:
  void OnCreate() override { Apply(); }
};

}  // namespace Quarvo::Utility
