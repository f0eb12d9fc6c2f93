// Menu A, D and Space buttons: a click of the UIButton on the same object sets the type's flag; readers
// take (clear) it.
#pragma once
#include "engine/Object.h"

class Q_MenuBtn : public eng::Component {
 public:
  enum class Q_Type { A = 0, D = 1, Space = 2, noe = 3 };

  static inline bool ADown_MainMenu = false;
  static inline bool DDown_MainMenu = false;
  static inline bool SpaceDown_MainMenu = false;

  Q_Type myType = Q_Type::noe;

  void OnFirstUpdate() override;
  // The click: sets the flag named by myType (noe sets nothing); never clears anything.
  void OnClick();
};
