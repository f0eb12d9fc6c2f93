// Swings the alpha of the object's renderer tint between 0 and 0.5 with a period of 2 x Duration
// seconds of game time since the start.
#pragma once
#include <string>

#include "engine/Object.h"

class ZoBlink : public eng::Component {
 public:
  float Duration = 2;
  std::string LocalizeTexturePath;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
