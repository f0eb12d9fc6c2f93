// A Gui button shown by a sprite: animation index per state, a short grow while focused, the push sound
// when confirmed.
#pragma once
#include <string>

#include "engine/Math.h"
#include "input/GuiButton.h"

class Sprite;

class ZoButtonSprite : public GuiButton {
 public:
  static constexpr float DurationTime = 0.05f;  // seconds of the grow animation
  static constexpr float ScaleUpValue = 1.1f;

  eng::Ref<Sprite> BaseSprite;
  std::string ButtonPushSound = "se_ok";
  int UpAnimIndex = 0;
  int SelectedAnimIndex = 1;

  void OnFirstUpdate() override;
  void OnFrame() override;
  void Refresh() override;

 private:
  bool mScalingUp = false;
  float mElapsedTime = 0;
  eng::Vec3 mOriginalScale{1, 1, 1};
};
