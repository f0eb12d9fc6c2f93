// The continue prompt's A, D and Space buttons: a click of the UIButton on the same object sets the
// type's flag. Nothing reads or clears these flags.
#pragma once
#include "engine/Object.h"

class Q_ContinueScene : public eng::Component {
 public:
  enum class Q_Type { A = 0, D = 1, Space = 2, noe = 3 };

  static inline bool ADown_Continue = false;
  static inline bool DDown_Continue = false;
  static inline bool SpaceDown_Continue = false;

  Q_Type myType = Q_Type::noe;

  void OnFirstUpdate() override;
  void OnClick();
};
