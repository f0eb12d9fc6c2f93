// Hides the on-screen Esc button while the watched screens need it gone: while the first template's
// instance shows its "start" child (and after that instance went away), or while the second template's
// instance shows its "menu" child.
#pragma once
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Resources.h"

class Q_GameObjectHide : public eng::Component {
 public:
  std::shared_ptr<eng::Template> prefabToCheck;
  std::shared_ptr<eng::Template> prefabToCheck2;
  eng::ObjectHandle Q_Esc;
  bool IsChildActive = false;
  bool Is2 = false;  // latched once the "start" screen was seen

  void OnFrame() override;

  // The name the engine gives an instance of the template ("" without a template).
  static std::string InstanceName(const eng::Template* tpl);
};
