// Condition `beginIf target="object"`: fires while the named object stands inside Range, optionally only
// with the on-screen Space button pressed or with the screen released.
#pragma once
#include <string>

#include "input/ZoPadManager.h"
#include "script/triggers/ZoTrigger.h"

class ZoTriggerObjectPosition : public ZoTrigger {
 public:
  eng::Rect Range;  // world units; the zero rectangle contains nothing
  std::string TargetName;
  bool WhenReleased = false;
  ZoPadManager::PadButton TargetButton = ZoPadManager::PadButton::NONE;  // NONE: no button needed

 protected:
  void OnFirstUpdate() override;
  void OnFrame() override;

 private:
  eng::ObjectHandle mTargetObject;  // looked up once, at the first update
};
