// Shows the on-screen button set the screens below it call for: the menu set (MenuA, MenuSpace, MenuD)
// while a menu or dialog is up, else the in-game set; the direction pad only where a stage can be played.
// Scenes are named by their templates as instantiated ("<template>(Clone)"); an OnScreenButtonHint on a
// screen's object asks for the menu set or leaves out the pad or Space as well.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

class OnScreenButtonSets : public eng::Component {
 public:
  std::vector<std::string> MenuScenes;   // any of these active: menu set on, in-game set off
  std::vector<std::string> NoPadScenes;  // any of these active (and no menu): Space and Esc only
  eng::ObjectHandle InGameButtons;
  eng::ObjectHandle MenuButtons;
  std::vector<std::string> PadButtonNames{"A", "D", "W", "S"};

  void Apply();

 protected:
  void OnFirstUpdate() override { Apply(); }
  void OnLateFrame() override { Apply(); }
};
