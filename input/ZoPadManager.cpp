/*
 * Turns raw key state into per-player button queries, press and release edges and a direction
 * vector. The constructor fills one key map per player and resets the stored states, and a
 * scene-change hook resets them again. GetButton reports a held button; ButtonDown and ButtonUp
 * take a held flag from their caller and compare it with the stored state, so they notice a change
 * only when called. Player2KeyDown, Player2KeyHeld and player 2's stick first ask Player2OwnKeys,
 * whose latch chooses between own keys and the shared on-screen input.
 */
#include "input/ZoPadManager.h"

#include <initializer_list>
#include <string>

#include "core/ZoScene.h"
#include "engine/Time.h"
#include "input/Q_InGamebtnController.h"
#include "library/Utility/Register.h"

namespace {
using PadButton = ZoPadManager::PadButton;
using ButtonState = ZoPadManager::ButtonState;

// Only these buttons get state entries; ButtonDown and ButtonUp answer false for a button outside
// this list, even if a key map names it.
constexpr PadButton STATE_BUTTONS[] = {PadButton::POSITIVE, PadButton::NEGATIVE, PadButton::PLUS,
                                       PadButton::MINUS,    PadButton::ANY_BUTTON, PadButton::UP,
                                       PadButton::DOWN,     PadButton::LEFT,       PadButton::RIGHT};

std::vector<eng::Key> Keys(std::initializer_list<const char*> names) {
  std::vector<eng::Key> keys;
  for (const char* n : names) keys.push_back(eng::Input::KeyFromName(n));
  return keys;
}

int64_t CurrentFrame() { return static_cast<int64_t>(eng::Time::FrameCount()); }

// Every change of scene by name starts from released buttons.
void RefreshOnSceneChange() {
  if (ZoPadManager* pad = ZoPadManager::Instance()) pad->RefreshButtonStateMap();
}
// The comma expression installs the hook during static initialisation, when no manager need exist
// yet; the hook therefore tests Instance() for null.
[[maybe_unused]] const bool sSceneHook = (ZoScene::SetChangeSceneHook(&RefreshOnSceneChange), true);
}  // namespace

ZoPadManager::ZoPadManager() {
  ButtonMapKeyboard = {
      {PadButton::POSITIVE, Keys({"Space", "Left Ctrl", "Left Shift", "Z"})},
      {PadButton::NEGATIVE, Keys({"Escape", "X"})},
      {PadButton::PLUS, Keys({"Escape"})},
      {PadButton::MINUS, Keys({"Escape"})},
      {PadButton::ANY_BUTTON, Keys({"Space", "Left Shift", "Z"})},
      {PadButton::UP, Keys({"W", "Up"})},
      {PadButton::DOWN, Keys({"S", "Down"})},
      {PadButton::LEFT, Keys({"A", "Left"})},
      {PadButton::RIGHT, Keys({"D", "Right"})},
  };
  // The arrows also appear in player 1's map, so holding Up can satisfy GetButton for both
  // players.
  ButtonMapKeyboard2P = {
      {PadButton::POSITIVE, Keys({"Right Ctrl", "Right Shift"})},
      {PadButton::ANY_BUTTON, Keys({"Right Ctrl", "Right Shift"})},
      {PadButton::UP, Keys({"Up"})},
      {PadButton::DOWN, Keys({"Down"})},
      {PadButton::LEFT, Keys({"Left"})},
      {PadButton::RIGHT, Keys({"Right"})},
  };
  RefreshButtonStateMap();
}

namespace {
constexpr PadButton ARROWS[] = {PadButton::LEFT, PadButton::RIGHT, PadButton::UP, PadButton::DOWN};

eng::Vec3 ArrowVector(PadButton b) {
  switch (b) {
    case PadButton::LEFT: return {-1, 0, 0};
    case PadButton::RIGHT: return {1, 0, 0};
    case PadButton::UP: return {0, 1, 0};
    case PadButton::DOWN: return {0, -1, 0};
    default: return {};
  }
}
}  // namespace

// The action button also answers to Enter, beside the map's keys.
std::vector<eng::Key> ZoPadManager::Player2Keys(PadButton button) const {
  std::vector<eng::Key> keys = GetButtonMapKeyboard(button, Player::P2);
  if (button == PadButton::POSITIVE) keys.push_back(eng::Input::KeyFromName("Return"));
  return keys;
}

// The press that sets the latch also counts as input: Player2KeyDown calls this first and then
// finds the same key down in the same frame.
bool ZoPadManager::Player2OwnKeys() {
  if (IsKeyboardSplit) return true;
  for (PadButton b : {PadButton::POSITIVE, PadButton::LEFT, PadButton::RIGHT, PadButton::UP, PadButton::DOWN})
    for (eng::Key k : Player2Keys(b))
      if (k && (eng::Input::GetKey(k) || eng::Input::GetKeyDown(k))) IsKeyboardSplit = true;  // down and up in one frame count
  return IsKeyboardSplit;
}

bool ZoPadManager::Player2KeyDown(PadButton button) {
  if (!Player2OwnKeys()) return false;
  for (eng::Key k : Player2Keys(button))
    if (k && eng::Input::GetKeyDown(k)) return true;
  return false;
}

bool ZoPadManager::Player2KeyHeld(PadButton button) {
  if (!Player2OwnKeys()) return false;
  for (eng::Key k : Player2Keys(button))
    if (k && eng::Input::GetKey(k)) return true;
  return false;
}

eng::Vec3 ZoPadManager::GetAnalogStick(Player player) {
  if (player != Player::P2 || !Player2OwnKeys()) return Q_InGamebtnController::Q_Input;
  PadButton held = PadButton::NONE;
  // With Left held and Up pressed later, LEFT fills held first and UP then replaces it because its
  // key equals mLastArrow, giving (0, 1, 0). Once Up is released, Left is taken again; if neither
  // of two held arrows was pressed last, the order of ARROWS decides.
  for (PadButton b : ARROWS) {
    for (eng::Key k : Player2Keys(b)) {
      if (!k) continue;
      if (eng::Input::GetKeyDown(k)) mLastArrow = k;
      if (eng::Input::GetKey(k) && (held == PadButton::NONE || k == mLastArrow)) held = b;
    }
  }
  return ArrowVector(held);
}

// A button still held across this reset counts as a new press at the next ButtonDown, since its
// state is None again.
void ZoPadManager::RefreshButtonStateMap() {
  for (PadButton b : STATE_BUTTONS) {
    ButtonStateMap1P[b] = ButtonState::None;
    ButtonStateMap2P[b] = ButtonState::None;
    ButtonFrameCntMap1P[b] = -1;
    ButtonFrameCntMap2P[b] = -1;
  }
}

// With IsKeyboardSplit set, player 1 keeps its ordinary map: the design gives no other.
std::vector<eng::Key> ZoPadManager::GetButtonMapKeyboard(PadButton button, Player player) const {
  const KeyMap& map = player == Player::P2 ? ButtonMapKeyboard2P : ButtonMapKeyboard;
  auto it = map.find(button);
  return it == map.end() ? std::vector<eng::Key>() : it->second;
}

bool ZoPadManager::GetButton(PadButton button, Player player) const {
  // While player 1's controller flag is set the keyboard is ignored, except on the title scene;
  // player 2 has no such exception.
  if (player == Player::P1 && IsController1p && !IsTitleScene) return false;
  if (player == Player::P2 && IsController2p) return false;
  for (eng::Key k : GetButtonMapKeyboard(button, player))
    if (k && eng::Input::GetKey(k)) return true;
  return false;
}

void ZoPadManager::Write(Player p, PadButton button, ButtonState state, bool stampFrame) {
  StateMap& states = States(p);
  FrameMap& frames = Frames(p);
  auto apply = [&](PadButton b) {
    states[b] = state;
    if (stampFrame) frames[b] = CurrentFrame();
  };
  if (button == PadButton::PLUS || button == PadButton::MINUS) {
    apply(PadButton::PLUS);
    apply(PadButton::MINUS);
  } else {
    apply(button);
  }
}

bool ZoPadManager::ButtonDown(PadButton button, bool pressed, Player player) {
  auto it = States(player).find(button);
  if (it == States(player).end()) return false;
  const ButtonState s = it->second;
  if (!pressed) {
    // Pressed steps down to BeforeUndo, not straight to None, so a ButtonUp call that follows
    // still finds a release to report.
    Write(player, button, s == ButtonState::Pressed ? ButtonState::BeforeUndo : ButtonState::None, false);
    return false;
  }
  if (s != ButtonState::Pressed) {
    Write(player, button, ButtonState::Pressed, true);
    return true;
  }
  // If the press was stamped in frame 100, a repeat query in frame 100 answers true and one in
  // frame 101 false.
  return Frames(player)[button] == CurrentFrame();
}

bool ZoPadManager::ButtonUp(PadButton button, bool pressed, Player player) {
  auto it = States(player).find(button);
  if (it == States(player).end()) return false;
  const ButtonState s = it->second;
  if (pressed) {
    // None becomes Press first, which ButtonDown does not take for Pressed, so a single ButtonUp
    // query made beforehand does not swallow the press.
    Write(player, button, s != ButtonState::None ? ButtonState::Pressed : ButtonState::Press, false);
    return false;
  }
  if (s != ButtonState::None) {
    Write(player, button, ButtonState::None, true);
    return true;
  }
  return Frames(player)[button] == CurrentFrame();
}

void ZoPadManager::OnFrame() {
  // The flags last only until the next call, so a controller in use has to set them again each
  // frame.
  IsController1p = false;
  IsController2p = false;
  if (Player2OwnKeys()) GetAnalogStick(Player::P2);  // keeps track of the arrow pressed last
}

ZO_REGISTER(ZoPadManager) {
  Field("IsTitleScene", &ZoPadManager::IsTitleScene);
  Field("IsPairMenuScene", &ZoPadManager::IsPairMenuScene);
  Field("IsConnectedController1p", &ZoPadManager::IsConnectedController1p);
  Field("IsConnectedController2p", &ZoPadManager::IsConnectedController2p);
  Field("IsController1p", &ZoPadManager::IsController1p);
  Field("IsController2p", &ZoPadManager::IsController2p);
  Field("IsKeyboardSplit", &ZoPadManager::IsKeyboardSplit);
}
