#include "library/Utility/CanvasSortOrderChildSet.h"

#include "library/Utility/Register.h"
#include "library/Utility/UIGraphic.h"

namespace Quarvo::Utility {

void CanvasSortOrderChildSet::Apply() {
  IRenderer* r = GetComponent<IRenderer>();
  const ICanvas* canvas = Obj().GetComponentInParent<ICanvas>();
  if (r && canvas) r->SetSortingOrder(canvas->SortingOrder() + offsetSortingOrder);
}

ZO_REGISTER(CanvasSortOrderChildSet) {
  Field("offsetSortingOrder", &CanvasSortOrderChildSet::offsetSortingOrder);
  Method("Apply", &CanvasSortOrderChildSet::Apply);
}

}  // namespace Quarvo::Utility
