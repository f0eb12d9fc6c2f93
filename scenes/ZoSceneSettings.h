// The settings: six volume steps and the wobble switch take effect at once and are saved when the scene is
// left; the explanation script can be watched; erasing the data writes all four files with their defaults
// and restarts at the title.
#pragma once
#include <array>

#include "core/ZoConst.h"
#include "core/ZoScene.h"
#include "core/ZoStateManager.h"
#include "engine/Object.h"

class GuiButton;
class GuiButtonGroup;
class ZoGameEngine;

class ZoSceneSettings : public ZoScene {
 public:
  static constexpr int YuragiButtonCount = 2;

  void OnFirstUpdate() override;
  void OnFrame() override;

  // A stored volume step clamped into the table (a damaged file may hold any byte).
  static int ClampVolumeStep(int step);
  float VolumeOfStep(int step) const { return mVolumeTable[static_cast<size_t>(ClampVolumeStep(step))]; }

 private:
  int StateEnter();
  int StateMain();
  int StateLeave();
  int StateHowToPlay();
  int StateInitData();

  // The group's input flag and that of every GuiButton under the scene, inactive ones included.
  void SetGuiEnabled(bool enabled);
  void LoadSettings();
  void OnVolumeChanged(GuiButton* button);
  void OnYuragiChanged(GuiButton* button);
  void OnMenuSelected(GuiButtonGroup* group);
  void SetChildrenActive(const char* path, bool active);

  ZoStateManager mState;
  eng::Ref<GuiButtonGroup> mButtonGroup;
  std::array<eng::Ref<GuiButton>, ZoConst::VolumeStepCount> mVolButton;
  std::array<eng::Ref<GuiButton>, YuragiButtonCount> mYuragiButton;
  std::array<float, ZoConst::VolumeStepCount> mVolumeTable{};
  eng::Ref<ZoGameEngine> mGameEngine;
};
