// The game's single point of contact for pads and keys: per-player key maps, button states with edge
// detection, controller flags written by the title and pair-setup scenes, and the analog stick (the
// on-screen direction pad for both players).
//
// Player 2 on a shared keyboard: once IsKeyboardSplit is set (by the pair setup, or at the first press of
// one of player 2's keys: the arrows, Right Ctrl, Right Shift or Enter), player 2's stick, direction
// presses and action press come from those keys alone. Until then, as on a touch screen, player 2 reads
// the same on-screen set as player 1. Player 1 always reads the on-screen set.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "library/Utility/SingletonBehaviour.h"

class ZoPadManager : public SingletonBehaviour<ZoPadManager> {
 public:
  enum class PadButton : int {
    NONE = 0,
    UP = 1,
    DOWN = 2,
    LEFT = 4,
    RIGHT = 8,
    POSITIVE = 256,
    NEGATIVE = 512,
    X = 1024,
    Y = 2048,
    L = 4096,
    R = 8192,
    ZL = 16384,
    ZR = 32768,
    PLUS = 16777216,
    MINUS = 33554432,
    ANY_BUTTON = 1073741824,
  };
  enum class Player { P1 = 0, P2 = 1 };
  enum class ButtonState { None = 0, Press = 1, Pressed = 2, BeforeUndo = 3 };

  using KeyMap = std::map<PadButton, std::vector<eng::Key>>;
  using StateMap = std::map<PadButton, ButtonState>;
  using FrameMap = std::map<PadButton, int64_t>;  // engine frame of the last change, -1 when none

  bool IsTitleScene = false;
  bool IsPairMenuScene = false;
  bool IsConnectedController1p = false;
  bool IsConnectedController2p = false;
  bool IsController1p = false;  // cleared at every frame
  bool IsController2p = false;  // cleared at every frame
  bool IsKeyboardSplit = false;
  KeyMap ButtonMapKeyboard;
  KeyMap ButtonMapKeyboard2P;
  StateMap ButtonStateMap1P;
  StateMap ButtonStateMap2P;
  FrameMap ButtonFrameCntMap1P;
  FrameMap ButtonFrameCntMap2P;

  ZoPadManager();

  // The on-screen stick; for player 2 on a split keyboard the arrow held that was pressed last (one of the
  // four unit directions, or zero).
  eng::Vec3 GetAnalogStick(Player player);
  // Player 2 has keys of their own: IsKeyboardSplit, set here at the first press of one of their keys.
  bool Player2OwnKeys();
  // Player 2's own keys, pressed in this engine frame / held (false while they share the on-screen set):
  // a direction (UP, DOWN, LEFT or RIGHT) or the action button (POSITIVE).
  bool Player2KeyDown(PadButton button);
  bool Player2KeyHeld(PadButton button);
  // Every state entry back to None and every frame entry to -1; called before each scene change.
  void RefreshButtonStateMap();
  // True while a key of that player's list for the button is held (see the controller flags).
  bool GetButton(PadButton button, Player player) const;
  // The player's key list for the button; an empty list when the button has no entry.
  std::vector<eng::Key> GetButtonMapKeyboard(PadButton button, Player player) const;
  int GetControllerCount() const { return 0; }
  bool IsPairing(Player player) const { return false; }
  void StartLrAssignmentMode() {}
  void StopLrAssignmentMode() {}
  void ShowControllerSupport() {}

  // Edge detectors fed with whether the button is held; a second query in one frame repeats the first
  // one's answer. PLUS and MINUS share one state. A button without a state entry answers false.
  bool ButtonDown(PadButton button, bool pressed, Player player);
  bool ButtonUp(PadButton button, bool pressed, Player player);

  void OnFrame() override;

 private:
  std::vector<eng::Key> Player2Keys(PadButton button) const;
  eng::Key mLastArrow = 0;  // player 2's arrow pressed last

  StateMap& States(Player p) { return p == Player::P2 ? ButtonStateMap2P : ButtonStateMap1P; }
  FrameMap& Frames(Player p) { return p == Player::P2 ? ButtonFrameCntMap2P : ButtonFrameCntMap1P; }
  void Write(Player p, PadButton button, ButtonState state, bool stampFrame);
};
