/*
 * Covers ZoPadManager: stick reading, the keyboard split between two players, press and release
 * detection, key maps and controller flags. ButtonDown and ButtonUp are told whether the button is
 * held and derive the edge from a state map and a frame-count map kept per player, so their
 * answers depend on earlier queries and on the current frame. Player 2 shares the on-screen pad
 * until one of their keys is pressed. Most tests query the pad directly and advance input or time
 * by hand instead of running a world frame.
 */
#include "input/ZoPadManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "tests/input/FlagState.h"

namespace {

using PadButton = ZoPadManager::PadButton;
using Player = ZoPadManager::Player;
using ButtonState = ZoPadManager::ButtonState;

class ZoPadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Reset();
    eng::Input::Reset();
    eng::Time::Reset(1.0f / 60.0f);
    pad = w.CreateObject("pad")->AddComponent<ZoPadManager>();
  }
  void TearDown() override {
    w.Reset();
    eng::Input::Reset();
    inputtest::ResetFlags();
  }
  // Moves only the frame count that the edge detectors compare against. No world frame runs, so
  // the pad's own update does not interfere.
  void NextFrame() { eng::Time::Advance(1.0f / 60.0f); }
  eng::World& w = eng::World::Get();
  ZoPadManager* pad = nullptr;
};

TEST_F(ZoPadManagerTest, IsTheSingleInstanceFoundInTheScene) { EXPECT_EQ(ZoPadManager::Instance(), pad); }

TEST_F(ZoPadManagerTest, AnalogStickIsTheOnScreenPadForBothPlayers) {
  const eng::PointerEvent ev;
  auto* w_btn = w.CreateObject("W")->AddComponent<Q_InGamebtnController>();
  w_btn->myType = Q_InGamebtnController::Q_Type::W;
  w_btn->OnPressDown(&ev);
  EXPECT_EQ(pad->GetAnalogStick(Player::P1), eng::Vec3(0, 1, 0));
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(0, 1, 0));
  w_btn->OnPressUp(&ev);
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(0, 0, 0));
}

// Player 2 reads the shared on-screen pad until one of their own keys is pressed; from then on only their
// keys count, the arrow pressed last wins among those held, and the split stays.
TEST_F(ZoPadManagerTest, PlayerTwoTakesTheirOwnKeysAtTheFirstPress) {
  using eng::Input::KeyFromName;
  // The static vector is what the on-screen buttons write to; setting it directly stands for
  // holding a direction there.
  Q_InGamebtnController::Q_Input = eng::Vec3(1, 0, 0);
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(1, 0, 0));
  // Asking about a key that is not pressed must not split the keyboard.
  EXPECT_FALSE(pad->Player2KeyDown(PadButton::POSITIVE));
  EXPECT_FALSE(pad->IsKeyboardSplit);

  // BeginFrame ends the previous frame's key edges while held keys stay held, so each step below
  // starts with one.
  eng::Input::BeginFrame();
  eng::Input::KeyDown(KeyFromName("Left"));
  // Player 2 now answers from the Left key while player 1 still reads the on-screen (1, 0, 0). No
  // world frame has run since the key went down, so the pad notices the split while answering
  // queries.
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(-1, 0, 0));
  EXPECT_EQ(pad->GetAnalogStick(Player::P1), eng::Vec3(1, 0, 0));
  EXPECT_TRUE(pad->IsKeyboardSplit);
  EXPECT_TRUE(pad->Player2KeyDown(PadButton::LEFT));

  // Left is still held when Up goes down. Up is the newer arrow and decides the stick, while Left
  // keeps its held state but loses its down edge.
  eng::Input::BeginFrame();
  eng::Input::KeyDown(KeyFromName("Up"));
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(0, 1, 0));
  EXPECT_FALSE(pad->Player2KeyDown(PadButton::LEFT));
  EXPECT_TRUE(pad->Player2KeyHeld(PadButton::LEFT));

  // Releasing Up makes the stick fall back to Left, the arrow still held, rather than to zero.
  eng::Input::BeginFrame();
  eng::Input::KeyUp(KeyFromName("Up"));
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(-1, 0, 0));
  eng::Input::BeginFrame();
  eng::Input::KeyUp(KeyFromName("Left"));
  EXPECT_EQ(pad->GetAnalogStick(Player::P2), eng::Vec3(0, 0, 0));  // no longer the shared pad

  eng::Input::BeginFrame();
  eng::Input::KeyDown(KeyFromName("Return"));
  EXPECT_TRUE(pad->Player2KeyDown(PadButton::POSITIVE));
  // Q_Input is static and would carry the direction into later tests.
  Q_InGamebtnController::Q_Input = eng::Vec3();
}

// A key of player 2's that goes down and up within one frame still counts as pressed in that frame.
TEST_F(ZoPadManagerTest, PlayerTwosPressShorterThanAFrameIsSeenForThatFrame) {
  using eng::Input::KeyFromName;
  eng::Input::BeginFrame();
  // Down and up arrive before any query, so a check of held keys alone would miss this press. The
  // down edge is still reported, and it splits the keyboard just as a longer press does.
  eng::Input::KeyDown(KeyFromName("Left"));
  eng::Input::KeyUp(KeyFromName("Left"));
  EXPECT_TRUE(pad->Player2KeyDown(PadButton::LEFT));
  EXPECT_TRUE(pad->IsKeyboardSplit);
  EXPECT_FALSE(pad->Player2KeyHeld(PadButton::LEFT));
  eng::Input::BeginFrame();
  EXPECT_FALSE(pad->Player2KeyDown(PadButton::LEFT));
}

// One query a line: (detector, pressed, frames advanced before the query) -> (result, state after).
struct Query {
  bool down;  // ButtonDown, else ButtonUp
  bool pressed;
  int advance;
  bool result;
  ButtonState state;
  int64_t frame;  // frame-count entry after the query
};
struct EdgeCase {
  const char* name;
  PadButton button;
  std::vector<Query> queries;
};
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class PadEdgeTest : public ZoPadManagerTest, public ::testing::WithParamInterface<EdgeCase> {};

// Runs the queries in order against one pad, because each row starts from the state left by the
// row before it; rows cannot be reordered or dropped on their own.
TEST_P(PadEdgeTest, DetectorsFollowTheStateTables) {
  int line = 0;
  for (const Query& q : GetParam().queries) {
    for (int i = 0; i < q.advance; ++i) NextFrame();
    const bool r = q.down ? pad->ButtonDown(GetParam().button, q.pressed, Player::P1)
                          : pad->ButtonUp(GetParam().button, q.pressed, Player::P1);
    EXPECT_EQ(r, q.result) << "query " << line;
    // Indexing a map inserts a missing entry, so the cases use only buttons that already have one.
    EXPECT_EQ(pad->ButtonStateMap1P[GetParam().button], q.state) << "query " << line;
    EXPECT_EQ(pad->ButtonFrameCntMap1P[GetParam().button], q.frame) << "query " << line;
    ++line;
  }
}

constexpr bool DOWN = true, UP = false;
// A press fires in the frame it is first seen and keeps answering true within that frame, because
// the stored frame equals the current one. One released query moves Pressed to BeforeUndo, from
// which a new press already fires; a second one reaches None. ButtonUp needs two held queries,
// None to Press to Pressed, before a release can fire, unless ButtonDown has already left the
// state at Pressed. That is why "UpAfterDown" fires at frame 2 after a single held ButtonUp query.
INSTANTIATE_TEST_SUITE_P(
    Tables, PadEdgeTest,
    ::testing::Values(
        EdgeCase{"DownFiresOncePerPress",
                 PadButton::POSITIVE,
                 {{DOWN, true, 0, true, ButtonState::Pressed, 0},
                  {DOWN, true, 0, true, ButtonState::Pressed, 0},  // same frame: same answer
                  {DOWN, true, 1, false, ButtonState::Pressed, 0},
                  {DOWN, false, 1, false, ButtonState::BeforeUndo, 0},
                  {DOWN, true, 0, true, ButtonState::Pressed, 2},
                  {DOWN, false, 1, false, ButtonState::BeforeUndo, 2},
                  {DOWN, false, 0, false, ButtonState::None, 2}}},
        EdgeCase{"UpFiresOncePerRelease",
                 PadButton::LEFT,
                 {{UP, true, 0, false, ButtonState::Press, -1},
                  {UP, true, 0, false, ButtonState::Pressed, -1},
                  {UP, false, 1, true, ButtonState::None, 1},
                  {UP, false, 0, true, ButtonState::None, 1},  // same frame: same answer
                  {UP, false, 1, false, ButtonState::None, 1}}},
        EdgeCase{"UpAfterDown",
                 PadButton::UP,
                 {{DOWN, true, 0, true, ButtonState::Pressed, 0},
                  {UP, true, 1, false, ButtonState::Pressed, 0},
                  {UP, false, 1, true, ButtonState::None, 2},
                  {DOWN, false, 0, false, ButtonState::None, 2}}}));

// PLUS and MINUS are kept in step: a query on one writes the state and the frame of both. MINUS
// therefore answers true in frame 0, where PLUS was pressed, and false in frame 1, and its release
// there also counts as the release of PLUS.
TEST_F(ZoPadManagerTest, PlusAndMinusShareOneState) {
  EXPECT_TRUE(pad->ButtonDown(PadButton::PLUS, true, Player::P1));
  EXPECT_EQ(pad->ButtonStateMap1P[PadButton::MINUS], ButtonState::Pressed);
  EXPECT_EQ(pad->ButtonFrameCntMap1P[PadButton::MINUS], 0);
  EXPECT_TRUE(pad->ButtonDown(PadButton::MINUS, true, Player::P1));
  NextFrame();
  EXPECT_FALSE(pad->ButtonDown(PadButton::MINUS, true, Player::P1));
  EXPECT_TRUE(pad->ButtonUp(PadButton::MINUS, false, Player::P1));
  EXPECT_EQ(pad->ButtonStateMap1P[PadButton::PLUS], ButtonState::None);
  EXPECT_EQ(pad->ButtonFrameCntMap1P[PadButton::PLUS], 1);
  EXPECT_TRUE(pad->ButtonUp(PadButton::PLUS, false, Player::P1));  // the pair's release, same frame
  EXPECT_EQ(pad->ButtonStateMap2P[PadButton::PLUS], ButtonState::None);  // player 2 untouched
}

TEST_F(ZoPadManagerTest, PlayersKeepSeparateStates) {
  EXPECT_TRUE(pad->ButtonDown(PadButton::RIGHT, true, Player::P2));
  EXPECT_EQ(pad->ButtonStateMap1P[PadButton::RIGHT], ButtonState::None);
  EXPECT_EQ(pad->ButtonStateMap2P[PadButton::RIGHT], ButtonState::Pressed);
}

// Buttons missing from the state map answer false even when reported as pressed. The query must
// not add an entry either, which is checked with count because indexing would create one.
TEST_F(ZoPadManagerTest, ButtonsWithoutStateEntryAnswerFalse) {
  EXPECT_FALSE(pad->ButtonDown(PadButton::X, true, Player::P1));
  EXPECT_FALSE(pad->ButtonUp(PadButton::ZR, false, Player::P2));
  EXPECT_EQ(pad->ButtonStateMap1P.count(PadButton::X), 0u);
}

TEST_F(ZoPadManagerTest, RefreshResetsEveryEntry) {
  // Leaves entries of both players away from their starting values, so that the reset has
  // something to undo in each pair of maps.
  pad->ButtonDown(PadButton::POSITIVE, true, Player::P1);
  pad->ButtonUp(PadButton::DOWN, false, Player::P2);
  pad->ButtonUp(PadButton::LEFT, true, Player::P2);
  pad->RefreshButtonStateMap();
  for (auto* states : {&pad->ButtonStateMap1P, &pad->ButtonStateMap2P}) {
    // The refresh must keep all nine entries rather than empty the maps, since a button without an
    // entry would stop reporting edges.
    EXPECT_EQ(states->size(), 9u);
    for (auto& [b, s] : *states) EXPECT_EQ(s, ButtonState::None);
  }
  for (auto* frames : {&pad->ButtonFrameCntMap1P, &pad->ButtonFrameCntMap2P}) {
    // A frame entry of -1 means no edge has been recorded; it cannot equal a real frame count, so
    // nothing reads as fired in the current frame.
    EXPECT_EQ(frames->size(), 9u);
    for (auto& [b, f] : *frames) EXPECT_EQ(f, -1);
  }
}

// The lists are compared as vectors, so the order of the keys counts as well as their presence.
// Unmapped buttons give an empty list.
TEST_F(ZoPadManagerTest, KeyMapsMatchTheLayout) {
  auto keys = [](std::vector<const char*> names) {
    std::vector<eng::Key> k;
    for (const char* n : names) k.push_back(eng::Input::KeyFromName(n));
    return k;
  };
  EXPECT_EQ(pad->GetButtonMapKeyboard(PadButton::POSITIVE, Player::P1),
            keys({"Space", "Left Ctrl", "Left Shift", "Z"}));
  EXPECT_EQ(pad->GetButtonMapKeyboard(PadButton::NEGATIVE, Player::P1), keys({"Escape", "X"}));
  EXPECT_EQ(pad->GetButtonMapKeyboard(PadButton::LEFT, Player::P1), keys({"A", "Left"}));
  EXPECT_EQ(pad->GetButtonMapKeyboard(PadButton::ANY_BUTTON, Player::P2), keys({"Right Ctrl", "Right Shift"}));
  EXPECT_TRUE(pad->GetButtonMapKeyboard(PadButton::NEGATIVE, Player::P2).empty());
  EXPECT_TRUE(pad->GetButtonMapKeyboard(PadButton::X, Player::P1).empty());
  // Every key in both maps must be non-zero, which also covers the buttons not listed above.
  for (auto* map : {&pad->ButtonMapKeyboard, &pad->ButtonMapKeyboard2P})
    for (auto& [b, list] : *map)
      for (eng::Key k : list) EXPECT_NE(k, 0) << "button " << static_cast<int>(b);
}

TEST_F(ZoPadManagerTest, GetButtonReadsHeldKeysAndHonoursControllerFlags) {
  const eng::Key space = eng::Input::KeyFromName("Space");
  EXPECT_FALSE(pad->GetButton(PadButton::POSITIVE, Player::P1));
  eng::Input::KeyDown(space);
  EXPECT_TRUE(pad->GetButton(PadButton::POSITIVE, Player::P1));
  EXPECT_FALSE(pad->GetButton(PadButton::POSITIVE, Player::P2));
  EXPECT_FALSE(pad->GetButton(PadButton::X, Player::P1));
  // A controller flag silences that player's keyboard although Space is still held. The title
  // scene lifts this for player 1.
  pad->IsController1p = true;
  EXPECT_FALSE(pad->GetButton(PadButton::POSITIVE, Player::P1));
  pad->IsTitleScene = true;
  EXPECT_TRUE(pad->GetButton(PadButton::POSITIVE, Player::P1));
  eng::Input::KeyDown(eng::Input::KeyFromName("Right Ctrl"));
  EXPECT_TRUE(pad->GetButton(PadButton::POSITIVE, Player::P2));
  // IsTitleScene is still set here, yet player 2's keyboard goes quiet: the title exception does
  // not extend to player 2.
  pad->IsController2p = true;
  EXPECT_FALSE(pad->GetButton(PadButton::POSITIVE, Player::P2));
}

// Separates two lifetimes. The IsController flags must be set again for each frame because the
// pad's update clears them, whereas the connection and the keyboard split survive it.
TEST_F(ZoPadManagerTest, ControllerFlagsLastUntilTheNextFrameHook) {
  w.Frame();  // first update
  pad->IsController1p = pad->IsController2p = true;
  pad->IsConnectedController1p = pad->IsKeyboardSplit = true;
  w.Frame();
  EXPECT_FALSE(pad->IsController1p);
  EXPECT_FALSE(pad->IsController2p);
  EXPECT_TRUE(pad->IsConnectedController1p);
  EXPECT_TRUE(pad->IsKeyboardSplit);
}

// Pins the fixed answers, no controllers and no pairing, and checks that the other calls can be
// made without any setup.
TEST_F(ZoPadManagerTest, ControllerServicesAreStubs) {
  EXPECT_EQ(pad->GetControllerCount(), 0);
  EXPECT_FALSE(pad->IsPairing(Player::P1));
  pad->StartLrAssignmentMode();
  pad->StopLrAssignmentMode();
  pad->ShowControllerSupport();
}

}  // namespace
