// The game's single point of contact for pads and keys: per-player key maps, button states with edge
// detection, controller flags written by the title and pair-setup scenes, and the analog stick (the
// on-screen direction pad for both players).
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

  // The on-screen stick for either player (the argument is not used).
  eng::Vec3 GetAnalogStick(Player player) const;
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
  StateMap& States(Player p) { return p == Player::P2 ? ButtonStateMap2P : ButtonStateMap1P; }
  FrameMap& Frames(Player p) { return p == Player::P2 ? ButtonFrameCntMap2P : ButtonFrameCntMap1P; }
  void Write(Player p, PadButton button, ButtonState state, bool stampFrame);
};
