// Routes two UI buttons to the publisher's privacy-policy page and customer-service contact.
#pragma once
#include "engine/Object.h"
#include "engine/Ui.h"

class Q_PrivacyController : public eng::Component {
 public:
  eng::Ref<eng::UIButton> Q_Privacy;
  eng::Ref<eng::UIButton> Q_Cont;

  void OnFirstUpdate() override;
};
