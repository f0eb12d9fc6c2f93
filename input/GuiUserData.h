// Base of the objects a widget carries as user data (list items get one each); compared by identity.
#pragma once
#include <memory>

class GuiUserData {
 public:
  virtual ~GuiUserData() = default;
};

using GuiUserDataPtr = std::shared_ptr<GuiUserData>;
