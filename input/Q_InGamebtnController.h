// On-screen direction pad: while a direction button is held its flag is set and Q_Input holds the last
// pressed direction; releasing any direction button zeroes Q_Input and clears all four flags.
#pragma once
#include <array>

#include "engine/Math.h"
#include "engine/Object.h"

class Q_InGamebtnController : public eng::Component {
 public:
  enum class Q_Type { None = 0, A = 1, D = 2, W = 3, S = 4 };

  static inline eng::Vec3 Q_Input{0, 0, 0};  // the on-screen stick
  static inline bool Q_IsA = false;
  static inline bool Q_IsW = false;
  static inline bool Q_IsS = false;
  static inline bool Q_IsD = false;

  Q_Type myType = Q_Type::None;

  void OnPressDown(const eng::PointerEvent* e) override;
  void OnPressUp(const eng::PointerEvent* e) override;
  void OnDeactivate() override { Unhold(); }
  void OnRemove() override { Unhold(); }

  // True while a button of that direction is held down, whatever the release rule did to the flags.
  static bool Q_Held(Q_Type type) { return sHeldCount[static_cast<size_t>(type)] > 0; }

  // Sets the direction's flag and returns its vector; any other type clears all four and returns zero.
  static eng::Vec3 Q_ReturnBtnType(Q_Type type);
  // True for the four directions.
  static bool Q_CheakBtnType(Q_Type type);

 private:
  void Unhold();
  static inline std::array<int, 5> sHeldCount{};
  bool mHeld = false;
};
