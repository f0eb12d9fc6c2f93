// Reads and resets every static flag of the on-screen buttons, for table-driven tests.
#pragma once
#include <cstdio>
#include <string>

#include "input/Q_ContinueScene.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/Q_MenuBtn.h"

namespace inputtest {

// The flags are static members and outlive a test, so a row that skips this call would see presses
// from the row before. A new flag has to be added both here and in Flags().
inline void ResetFlags() {
  Q_InGameBtn::EscDown_InGame = Q_InGameBtn::Space_InGame = false;
  Q_InGamebtnController::Q_Input = {0, 0, 0};
  Q_InGamebtnController::Q_IsA = Q_InGamebtnController::Q_IsD = false;
  Q_InGamebtnController::Q_IsW = Q_InGamebtnController::Q_IsS = false;
  Q_MenuBtn::ADown_MainMenu = Q_MenuBtn::DDown_MainMenu = Q_MenuBtn::SpaceDown_MainMenu = false;
  Q_ContinueScene::ADown_Continue = Q_ContinueScene::DDown_Continue = Q_ContinueScene::SpaceDown_Continue = false;
}

// The set flags in a fixed order, e.g. "Esc Space A W (0,1)"; "" when nothing is set.
inline std::string Flags() {
  std::string s;
  // The space goes in front of each entry but the first, so expected strings need no leading or
  // trailing blank.
  auto add = [&](bool on, const char* name) {
    if (!on) return;
    if (!s.empty()) s += " ";
    s += name;
  };
  add(Q_InGameBtn::EscDown_InGame, "Esc");
  add(Q_InGameBtn::Space_InGame, "Space");
  add(Q_InGamebtnController::Q_IsA, "A");
  add(Q_InGamebtnController::Q_IsD, "D");
  add(Q_InGamebtnController::Q_IsW, "W");
  add(Q_InGamebtnController::Q_IsS, "S");
  add(Q_MenuBtn::ADown_MainMenu, "MenuA");
  add(Q_MenuBtn::DDown_MainMenu, "MenuD");
  add(Q_MenuBtn::SpaceDown_MainMenu, "MenuSpace");
  add(Q_ContinueScene::ADown_Continue, "ContA");
  add(Q_ContinueScene::DDown_Continue, "ContD");
  add(Q_ContinueScene::SpaceDown_Continue, "ContSpace");
  const eng::Vec3 v = Q_InGamebtnController::Q_Input;
  // A non-zero z also brings up the vector, although only x and y are printed: (0, 0, 1) gives
  // "(0,0)".
  if (v.x != 0 || v.y != 0 || v.z != 0) {
    char buf[48];
    // %g drops trailing zeros, so 1.0f prints as "1", and two such values fit easily into the
    // buffer.
    std::snprintf(buf, sizeof buf, "(%g,%g)", v.x, v.y);
    add(true, buf);
  }
  return s;
}

}  // namespace inputtest
