#include "library/Utility/SortingLayer.h"

#include "engine/Log.h"
#include "library/Utility/Register.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

void SortingLayer::LayerName(const std::string& name) {
  layerName = name;
  Apply();
}

void SortingLayer::OrderInLayer(int order) {
  orderInLayer = order;
  Apply();
}

void SortingLayer::Apply() {
  if (!SortingLayers::Exists(layerName))
    eng::Log::Warning("SortingLayer: unknown sorting layer '" + layerName + "' on '" + Obj().Name() + "' draws as Default");
  for (IRenderer* r : Obj().GetComponents<IRenderer>()) {
    r->SetSortingLayerName(layerName);
    r->SetSortingOrder(orderInLayer);
  }
}

ZO_REGISTER(SortingLayer) {
  Field("layerName", &SortingLayer::layerName);
  Field("orderInLayer", &SortingLayer::orderInLayer);
  Method("Apply", &SortingLayer::Apply);
}

}  // namespace Quarvo::Utility
