/*
 * Attaches two process-wide listeners to the buttons held in the registered fields; a click then
 * goes straight to PublisherPackage without passing through the component.
 */
#include "input/Q_PrivacyController.h"

#include <functional>

#include "input/PublisherPackage.h"
#include "library/Utility/Register.h"

namespace {
// One listener of each kind for the whole process, shared by every controller.
const std::function<void()>& PrivacyListener() {
  // Captures nothing, so the listener does not depend on the lifetime of the controller that added
  // it.
  static const std::function<void()> f = [] { PublisherPackage::OpenPrivacyPolicy({}); };
  return f;
}
const std::function<void()>& ContactListener() {
  static const std::function<void()> f = [] { PublisherPackage::OpenCustomerService({}); };
  return f;
}
}  // namespace

void Q_PrivacyController::OnFirstUpdate() {
  // Either reference may be empty; that button is skipped and the other still gets its listener.
  if (eng::UIButton* b = Q_Privacy.Get()) b->AddClickListener(PrivacyListener());
  if (eng::UIButton* b = Q_Cont.Get()) b->AddClickListener(ContactListener());
}

ZO_REGISTER(Q_PrivacyController) {
  Field("Q_Privacy", &Q_PrivacyController::Q_Privacy);
  Field("Q_Cont", &Q_PrivacyController::Q_Cont);
}
