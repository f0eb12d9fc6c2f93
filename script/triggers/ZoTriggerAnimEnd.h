// Condition `beginIf target="animend"`: fires once the named object carries no tween any more.
#pragma once
#include <string>

#include "script/triggers/ZoTrigger.h"

class ZoTriggerAnimEnd : public ZoTrigger {
 public:
  std::string TargetName;

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::ObjectHandle mTargetObject;  // looked up once, at the first update
};
