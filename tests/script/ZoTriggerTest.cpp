// Conditions as tables: what the player does on which engine frame, which label the script reaches on
// which frame. Every label writes the variable "at" with its number, so the first frame at which "at"
// holds a label is the frame the jump was carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Render.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/Q_MenuBtn.h"
#include "input/ZoPadManager.h"
#include "script/triggers/ZoTrigger.h"
#include "tests/script/ScriptTestUtil.h"

namespace {

using scripttest::Script;

// One thing the player does at the start of an engine frame.
struct Act {
  // Counted from 0 within Run; the act is applied before the Frame call of that number.
  int frame;
  std::function<void()> apply;
};

// The flag stays set after this frame until a condition takes it or ClearFlags runs.
Act SpaceDown(int f) { return {f, [] { Q_InGameBtn::Space_InGame = true; }}; }
Act MenuSpace(int f) { return {f, [] { Q_MenuBtn::SpaceDown_MainMenu = true; }}; }
// Written once and then held: StickUp(0) alone keeps the stick up for the whole run, until a
// StickOff.
Act StickUp(int f) { return {f, [] { Q_InGamebtnController::Q_Input = eng::Vec3(0, 1, 0); }}; }
Act StickOff(int f) { return {f, [] { Q_InGamebtnController::Q_Input = eng::Vec3(); }}; }
// Captures by copy, because the lambda runs long after this call has returned.
Act TouchDown(int f, float x, float y) { return {f, [=] { eng::Input::TouchDown(0, eng::Vec2(x, y)); }}; }
Act TouchMove(int f, float x, float y) { return {f, [=] { eng::Input::TouchMove(0, eng::Vec2(x, y)); }}; }
Act TouchUp(int f, float x, float y) { return {f, [=] { eng::Input::TouchUp(0, eng::Vec2(x, y)); }}; }

// Labels 100, 300 and 500 record themselves; 500 is a called label and returns. The script itself stops
// at frame 90 and waits for a jump.
const std::string LABELS =
    "<frame count=\"90\"/><wait/>"
    "<frame count=\"100\"/><var name=\"at\" value=\"100\"/><halt/>"
    "<frame count=\"300\"/><var name=\"at\" value=\"300\"/><halt/>"
    "<frame count=\"500\"/><var name=\"at\" value=\"500\"/><return/>";

// Runs a script against timed player acts. The button flags, the stick and the touches are static
// and outlive a test, so they are cleared both before and after each one.
class TriggerTest : public scripttest::ScriptFixture {
 protected:
  void SetUp() override {
    ScriptFixture::SetUp();
    ClearFlags();
    eng::Input::Reset();
    eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition(eng::Vec3(0, 0, -10));
    cam->AddComponent<eng::Camera>();
  }
  void TearDown() override {
    ClearFlags();
    eng::Input::Reset();
    ScriptFixture::TearDown();
  }
  static void ClearFlags() {
    Q_InGameBtn::Space_InGame = Q_InGameBtn::EscDown_InGame = false;
    Q_MenuBtn::SpaceDown_MainMenu = false;
    Q_InGamebtnController::Q_Input = eng::Vec3();
  }

  // Runs `frames` engine frames with the acts; returns the frame at which "at" first equalled a label
  // (and that label), or {-1, 0}.
  std::pair<int, int> Run(const std::string& body, const std::vector<Act>& acts, int frames = 120) {
    // The labels go behind the body, so a body's own frame tags must stay below 90 to keep the
    // frame numbers ascending.
    Start(Script(body + LABELS));
    for (int f = 0; f < frames; ++f) {
      // The order matters: the input frame is opened first, the acts then put their presses into
      // it, and Frame lets the script and its conditions see them.
      eng::Input::BeginFrame();
      // The whole list is scanned on each frame, so acts may share a frame and need not be sorted;
      // those sharing one run in list order.
      for (const Act& a : acts)
        if (a.frame == f) a.apply();
      Frame();
      const float at = mManager->GetVariable("at");
      // A variable not yet written reads as 0 and no label writes 0, so 0 means that no label was
      // reached. Returning here stops the script right after the label, so a test that wants to
      // see what follows must step further frames itself.
      if (at != 0) return {f, static_cast<int>(at)};
    }
    // Matches the table rows that expect label 0 and frame -1.
    return {-1, 0};
  }
};

// One row: the script body, the player's acts, and the label and frame that Run must return for
// them.
struct Case {
  const char* name;
  std::string body;
  std::vector<Act> acts;
  int label;  // 0: no label is reached
  // The frame of the jump, one after the frame in which the condition held: Space pressed in frame
  // 20 gives 21. It is -1 when label is 0.
  int frame;
};

// The script's first tick runs in frame 0, where the condition is made; its tests run from frame 1 on,
// after that frame's tick, and the jump is carried out by the next frame's tick.
std::vector<Case> Cases() {
  // The box stands at x = 5, y = 5. A range of 0,0,10,10 holds it, while 0,0,5,10 ends exactly at
  // its x and so does not.
  const std::string box = "<useEmpty id=\"box\"/><setPos id=\"box\" pos=\"5,5,0\"/>";
  // Worked rows: with the stick up from frame 0, the tests of frames 1 to 30 sum to 30, so the
  // jump comes in 31. With a pause, frames 1 to 10 give 10 and frames 40 to 59 give 20 more, so it
  // comes in 60. A swipe from frame 10 to 28 lasts 18 frames, or 0.3 s, and counts; one to frame
  // 46 lasts 0.6 s and does not. "always" and a variable comparison without id are decided by the
  // command itself in frame 0, hence frame 1 rather than 2.
  return {
      {"always jumps at the next tick", "<beginIf target=\"always\" goto=\"300\"/><frame count=\"50\"/>", {}, 300, 1},
      {"object without range never fires", box + "<beginIf id=\"c\" name=\"box\" goto=\"100\"/>", {}, 0, -1},
      {"object in range fires at once", box + "<beginIf id=\"c\" name=\"box\" range=\"0,0,10,10\" goto=\"100\"/>",
       {}, 100, 2},
      {"object range excludes its far edge", box + "<beginIf id=\"c\" name=\"box\" range=\"0,0,5,10\" goto=\"100\"/>",
       {}, 0, -1},
      {"object with a button waits for Space",
       box + "<beginIf id=\"c\" name=\"box\" range=\"0,0,10,10\" trigger=\"button\" goto=\"100\"/>",
       {SpaceDown(20)}, 100, 21},
      {"object released waits for the touch to end",
       box + "<beginIf id=\"c\" name=\"box\" range=\"0,0,10,10\" trigger=\"up\" goto=\"100\"/>",
       {TouchDown(0, 400, 240), TouchUp(12, 400, 240)}, 100, 13},
      {"touch fires on the in-game Space", "<beginIf id=\"c\" target=\"touch\" goto=\"100\"/>", {SpaceDown(7)}, 100, 8},
      {"touch fires on the menu Space", "<beginIf id=\"c\" target=\"touch\" goto=\"100\"/>", {MenuSpace(9)}, 100, 10},
      {"touch takes a press made before it started", "<beginIf id=\"c\" target=\"touch\" goto=\"100\"/>",
       {SpaceDown(0)}, 100, 2},
      {"touch action sums 30 frames of holding up",
       "<beginIf id=\"c\" target=\"touchaction\" direction=\"0,30,0\" goto=\"100\"/>", {StickUp(0)}, 100, 31},
      {"touch action sum is never reset",
       "<beginIf id=\"c\" target=\"touchaction\" direction=\"0,30,0\" goto=\"100\"/>",
       {StickUp(0), StickOff(11), StickUp(40)}, 100, 60},
      {"touch action with zero direction fires at once", "<beginIf id=\"c\" target=\"touchaction\" goto=\"100\"/>",
       {}, 100, 2},
      {"touch action the other way never fires",
       "<beginIf id=\"c\" target=\"touchaction\" direction=\"0,-30,0\" goto=\"100\"/>", {StickUp(0)}, 0, -1},
      {"swipe up 20 units in 0.3 s fires",
       "<beginIf id=\"c\" target=\"swipe\" direction=\"0,1,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchMove(15, 400, 210), TouchUp(28, 400, 220)}, 100, 29},
      {"swipe of 10 units does not fire", "<beginIf id=\"c\" target=\"swipe\" direction=\"0,1,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchUp(28, 400, 210)}, 0, -1},
      {"swipe lasting 0.6 s does not fire", "<beginIf id=\"c\" target=\"swipe\" direction=\"0,1,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchUp(46, 400, 230)}, 0, -1},
      {"swipe down does not fire an up condition",
       "<beginIf id=\"c\" target=\"swipe\" direction=\"0,1,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchUp(20, 400, 170)}, 0, -1},
      {"swipe that strayed sideways is not vertical",
       "<beginIf id=\"c\" target=\"swipe\" direction=\"0,1,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchMove(14, 480, 210), TouchUp(20, 480, 230)}, 0, -1},
      {"swipe right fires a right condition", "<beginIf id=\"c\" target=\"swipe\" direction=\"1,0,0\" goto=\"100\"/>",
       {TouchDown(10, 400, 200), TouchUp(20, 440, 200)}, 100, 21},
      {"swipe starting outside its range does not fire",
       "<beginIf id=\"c\" target=\"swipe\" direction=\"1,0,0\" range=\"0,0,100,100\" goto=\"100\"/>",
       {TouchDown(10, 300, 200), TouchUp(20, 340, 200)}, 0, -1},
      {"animation end waits for the tween",
       box + "<beginMoveEx id=\"box\" pos=\"0,0,0\" duration=\"20\"/><beginIf id=\"c\" target=\"animend\" name=\"box\" goto=\"100\"/>",
       {}, 100, 23},
      {"variable without id calls when the jump is 0",
       "<var name=\"score\" value=\"12\"/><beginIfVar lhs=\"$score\" op=\"gte\" rhs=\"10\" goto=\"0\" call=\"500\"/>"
       "<var name=\"after\" value=\"1\"/><frame count=\"60\"/>",
       {}, 500, 1},
      {"variable without id that does not hold does nothing",
       "<var name=\"score\" value=\"9\"/><beginIfVar lhs=\"$score\" op=\"gte\" rhs=\"10\" goto=\"100\"/><frame count=\"60\"/>",
       {}, 0, -1},
      {"variable condition fires once the variable is set",
       "<beginIfVar id=\"c\" lhs=\"$score\" op=\"eq\" rhs=\"3\" goto=\"300\"/><frame count=\"10\"/><var name=\"score\" value=\"3\"/><frame count=\"60\"/>",
       {}, 300, 11},
  };
}

TEST_F(TriggerTest, ConditionsReachTheirLabelOnTheExpectedFrame) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each row needs a new world and cleared input; otherwise a press, a touch or a condition from
    // the row before could fire in this one.
    TearDown();
    SetUp();
    auto [frame, label] = Run(c.body, c.acts);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(frame, c.frame);
  }
}

// Keeps only the pointer to the name and looks the key up when the act runs, so pass a string
// literal, which lives long enough.
Act KeyDown(int f, const char* key) { return {f, [=] { eng::Input::KeyDown(eng::Input::KeyFromName(key)); }}; }
Act KeyUp(int f, const char* key) { return {f, [=] { eng::Input::KeyUp(eng::Input::KeyFromName(key)); }}; }

// Touch conditions of the two players with a pad manager: player 2's own button once they have one.
class PlayerTouchTest : public TriggerTest {
 protected:
  // The row loops call this override too, so each row gets a new pad manager, on which player 2
  // has not used a key yet. The rows where player 2 shares the Space rely on that.
  void SetUp() override {
    TriggerTest::SetUp();
    eng::World::Get().CreateObject("pad")->AddComponent<ZoPadManager>();
  }
};

TEST_F(PlayerTouchTest, EachPlayersTouchConditionHearsTheirOwnButton) {
  // The two conditions go to different labels, so the label reached tells whose condition took the
  // press.
  const std::string p1 = "<beginIf id=\"one\" target=\"touch\" goto=\"100\"/>";
  const std::string p2 = "<beginIf id=\"two\" target=\"touch\" player=\"2\" goto=\"300\"/>";
  // Up in frame 3 only gives player 2 keys of their own; it is not an action key and fires
  // nothing. The Space in frame 10 is then lost on player 2: alone, their condition reaches no
  // label, and beside player 1's the jump goes to 100 in frame 11.
  const std::vector<Case> cases = {
      {"player 2 on Right Ctrl", p2, {KeyDown(7, "Right Ctrl")}, 300, 8},
      {"player 2 on Enter", p2, {KeyDown(7, "Return")}, 300, 8},
      {"player 2 on Right Shift", p2, {KeyDown(7, "Right Shift")}, 300, 8},
      {"player 2 shares Space before their first key", p2, {SpaceDown(5)}, 300, 6},
      {"player 2 leaves Space once on their own keys", p2,
       {KeyDown(3, "Up"), KeyUp(4, "Up"), SpaceDown(10)}, 0, -1},
      {"player 1 does not hear Right Ctrl", p1, {KeyDown(7, "Right Ctrl")}, 0, -1},
      {"player 2's press goes to player 2", p1 + p2, {KeyDown(7, "Right Ctrl")}, 300, 8},
      {"player 1's Space goes to player 1 once player 2 has keys", p1 + p2,
       {KeyDown(3, "Up"), KeyUp(4, "Up"), SpaceDown(10)}, 100, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto [frame, label] = Run(c.body, c.acts);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(frame, c.frame);
  }
}

// One press is taken by one condition only.
TEST_F(PlayerTouchTest, OnePressOfPlayer2FiresOneCondition) {
  Start(Script("<beginIf id=\"a\" target=\"touch\" player=\"2\" goto=\"100\"/>"
               "<beginIf id=\"b\" target=\"touch\" player=\"2\" goto=\"100\"/><frame count=\"100\"/>"));
  // Makes both conditions; the press has to come in a later frame, when they are tested.
  Frame();
  eng::Input::BeginFrame();
  eng::Input::KeyDown(eng::Input::KeyFromName("Right Ctrl"));
  const auto lines = Frame();
  // Both conditions jump to the same label, so the jump cannot show how many fired. The log line
  // is written when a press is taken, and a count of 2 would mean that both had heard it.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "I Npad Button ANY_BUTTON is down (player 2)"), 1);
}

TEST_F(TriggerTest, CallFromAVariableComparisonReturnsToTheNextCommand) {
  // Run returns as soon as label 500 has written "at", before the effect of its return tag is
  // checked. The extra Frame below gives the script time to go back and run the command after the
  // comparison, which sets "after".
  Run("<var name=\"score\" value=\"12\"/><beginIfVar lhs=\"$score\" op=\"gte\" rhs=\"10\" goto=\"0\" call=\"500\"/>"
      "<var name=\"after\" value=\"1\"/><frame count=\"60\"/>",
      {});
  Frame();
  EXPECT_EQ(mManager->GetVariable("after"), 1);
}

TEST_F(TriggerTest, ButtonConditionsTakeTheSpacePressEvenWithoutAButton) {
  const std::string box = "<useEmpty id=\"box\"/><setPos id=\"box\" pos=\"5,5,0\"/>";
  // The condition names no trigger, so being in range is enough to fire it; the test shows that it
  // still uses up the Space flag.
  Start(Script(box + "<beginIf id=\"c\" name=\"box\" range=\"0,0,10,10\" goto=\"100\"/><frame count=\"100\"/>"));
  Frame();
  // Set after the frame that makes the condition, so the flag is up when the condition is first
  // tested.
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_FALSE(Q_InGameBtn::Space_InGame);
}

TEST_F(TriggerTest, TouchTakesTheMenuFlagBeforeTheInGameOne) {
  Start(Script("<beginIf id=\"c\" target=\"touch\" goto=\"100\"/><frame count=\"100\"/>"));
  Frame();
  Q_MenuBtn::SpaceDown_MainMenu = true;
  Q_InGameBtn::Space_InGame = true;
  auto lines = Frame();
  // With both flags up, one test takes just the menu flag and leaves the in-game one for a later
  // reader.
  EXPECT_FALSE(Q_MenuBtn::SpaceDown_MainMenu);
  EXPECT_TRUE(Q_InGameBtn::Space_InGame);
  // Player 1's line has no player suffix, unlike the one logged for player 2.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "I Npad Button ANY_BUTTON is down"), lines.end());
}

// A touch condition of player 2 takes the shared on-screen Space until player 2 has keys of their own; from
// then on only their action key (Right Ctrl, Enter), and the Space is player 1's alone.
TEST_F(TriggerTest, PlayerTwoTouchFollowsPlayerTwosOwnKey) {
  using eng::Input::KeyFromName;
  // Added once for all the cases: this loop does not rebuild the world, so each case must set or
  // clear what it depends on.
  eng::World::Get().CreateObject("pad")->AddComponent<ZoPadManager>();
  const std::string two = "<beginIf id=\"c\" target=\"touch\" player=\"2\" goto=\"100\"/>";
  struct KeyCase {
    const char* name;
    bool split;       // player 2 pressed Left first
    bool space;       // the on-screen Space is pressed
    const char* key;  // player 2's key pressed, or ""
    int label;
  };
  const std::vector<KeyCase> cases = {
      {"shared: the Space", false, true, "", 100},
      {"own keys: Right Ctrl", true, false, "Right Ctrl", 100},
      {"own keys: Enter", true, false, "Return", 100},
      {"own keys: the Space is player 1's", true, true, "", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Written in each case, true or false, because the same pad manager carries over from the case
    // before.
    if (ZoPadManager* pad = ZoPadManager::Instance()) pad->IsKeyboardSplit = c.split;
    // The last case expects "at" to be 0 after others that ended at 100, so it relies on Start
    // giving the script fresh variables.
    Start(Script(two + LABELS));
    // Three frames per case: this one makes the condition, the second tests it against the press,
    // and the third carries out the jump.
    Frame();
    eng::Input::BeginFrame();
    if (c.space) Q_InGameBtn::Space_InGame = true;
    if (*c.key) eng::Input::KeyDown(KeyFromName(c.key));
    Frame();
    eng::Input::BeginFrame();
    // Releases the key in an input frame of its own, so that it is not still held when the next
    // case starts.
    if (*c.key) eng::Input::KeyUp(KeyFromName(c.key));
    Frame();
    EXPECT_EQ(mManager->GetVariable("at"), c.label);
    EXPECT_EQ(Q_InGameBtn::Space_InGame, c.split && c.space);  // taken only when it was player 2's
    // A Space that was not taken would otherwise reach the next case, as no TearDown runs in
    // between.
    ClearFlags();
  }
}

TEST_F(TriggerTest, ConditionsWaitWhileTheScriptIsPausedButASwipeDoesNot) {
  Start(Script("<beginIf id=\"t\" target=\"touch\" goto=\"100\"/><beginIf id=\"s\" target=\"swipe\" direction=\"1,0,0\" "
               "autoEnd=\"false\" goto=\"300\"/>" + LABELS));
  // Both conditions must exist and be running before the pause, so the script gets two frames
  // first.
  Frame();
  Frame();
  mManager->Pause(true);
  Q_InGameBtn::Space_InGame = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(Q_InGameBtn::Space_InGame);  // the touch condition did not look
  // The pointer stays valid after the swipe has matched because autoEnd is false, which keeps the
  // condition's object alive.
  auto* swipe = Find("s")->GetComponent<ZoTrigger>();
  eng::Input::BeginFrame();
  eng::Input::TouchDown(0, eng::Vec2(400, 200));
  Frame();
  eng::Input::BeginFrame();
  // The finger ends 40 units to the right one frame after it went down, well within the time and
  // length a swipe needs.
  eng::Input::TouchUp(0, eng::Vec2(440, 200));
  Frame();
  EXPECT_TRUE(swipe->Matched);
  EXPECT_EQ(mManager->GetVariable("at"), 0);  // the jump waits for the script
  mManager->Pause(false);
  // The touch condition runs again from here. Without a press to take, it cannot ask for label
  // 100, so the 300 below comes from the swipe stored during the pause.
  Q_InGameBtn::Space_InGame = false;
  Frame();
  EXPECT_EQ(mManager->GetVariable("at"), 300);
}

TEST_F(TriggerTest, WithoutAutoEndAConditionFiresAgainEveryFrame) {
  // No direction means a zero direction, which is met at once without any input.
  Start(Script("<beginIf id=\"c\" target=\"touchaction\" autoEnd=\"false\" priority=\"3\" goto=\"100\"/>"
               "<frame count=\"100\"/><frame count=\"200\"/>"));
  // Frame 0 makes the condition, frame 1 fires it, and frame 2 carries out the jump and then fires
  // it again. The request still pending afterwards is therefore a second one.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_NE(Find("c"), nullptr);
  EXPECT_TRUE(Find("c")->GetComponent<ZoTrigger>()->Matched);
  EXPECT_EQ(mManager->PendingFrame(), 100);
  EXPECT_EQ(mManager->PendingPriority(), 3);
}

TEST_F(TriggerTest, ConditionsAreTaggedChildrenOfTheRoot) {
  Start(Script("<beginIf id=\"a\" target=\"touch\" goto=\"100\"/><beginIfVar id=\"b\" lhs=\"1\" rhs=\"2\" goto=\"100\"/>"
               "<frame count=\"100\"/>"));
  Frame();
  for (const char* id : {"a", "b"}) {
    eng::Object* o = Find(id);
    // Stops the test here, since the lines below use the pointer.
    ASSERT_NE(o, nullptr) << id;
    EXPECT_EQ(o->Tag(), "ZoCondition");
    EXPECT_EQ(o->Parent(), mRoot);
  }
}

// A script body that defines an id twice, and the result expected from its last definition.
struct DefinitionCase {
  const char* name;
  std::string body;
  ZoResult result;
};

TEST_F(TriggerTest, IdsAlreadyInUse) {
  const std::vector<DefinitionCase> cases = {
      {"beginIf over a plain object", "<useEmpty id=\"x\"/><beginIf id=\"x\" target=\"touch\" goto=\"100\"/>",
       ZoResult::AlreadyDefinedError},
      {"beginIf over a condition replaces it",
       "<beginIf id=\"x\" target=\"touch\" goto=\"100\"/><beginIf id=\"x\" target=\"touch\" goto=\"300\"/>",
       ZoResult::Success},
      {"beginIfVar over a condition", "<beginIf id=\"x\" target=\"touch\" goto=\"100\"/><beginIfVar id=\"x\" goto=\"300\"/>",
       ZoResult::AlreadyDefinedError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // An error stops the script, so "reached" is set only when the definitions before it
    // succeeded.
    Start(Script(c.body + "<var name=\"reached\" value=\"1\"/><frame count=\"100\"/>"));
    Frame();
    // The two tags differ: beginIf may replace an existing condition but not a plain object,
    // whereas beginIfVar refuses an id that a condition already has.
    EXPECT_EQ(mManager->LastResult(), c.result);
    EXPECT_EQ(mManager->GetVariable("reached"), c.result == ZoResult::Success ? 1 : 0);
  }
}

TEST_F(TriggerTest, TouchConditionsAreNotMadeInAPreview) {
  Start(Script("<beginIf id=\"t\" target=\"touch\" goto=\"100\"/><beginIf id=\"a\" target=\"touchaction\" goto=\"100\"/>"
               "<beginIf id=\"s\" target=\"swipe\" goto=\"100\"/><frame count=\"100\"/>"));
  // Must come before the first frame, in which the conditions would be made.
  mManager->SetPreviewMode(true);
  Frame();
  EXPECT_EQ(Find("t"), nullptr);
  EXPECT_EQ(Find("a"), nullptr);
  // The swipe condition is the exception: it is made in a preview too.
  EXPECT_NE(Find("s"), nullptr);
}

TEST_F(TriggerTest, EndIfByPriorityOrAll) {
  // None of these can fire during the test: nothing is pressed, and comparing 1 with 2 does not
  // hold. Whatever is gone afterwards was removed by the endIf tag.
  const std::string make =
      "<beginIf id=\"p1\" target=\"touch\" priority=\"1\" goto=\"100\"/>"
      "<beginIf id=\"p2\" target=\"touch\" priority=\"2\" goto=\"100\"/>"
      "<beginIfVar id=\"v2\" lhs=\"1\" rhs=\"2\" priority=\"2\" goto=\"100\"/>";
  struct EndCase {
    const char* tag;
    // The ids still present, in the order p1, p2, v2, because the vectors are compared element by
    // element.
    std::vector<std::string> left;
  };
  // Priority 2 removes p2 and v2 alike, so both kinds of condition are covered. A tag without
  // attributes acts like "all", and a priority that nobody has removes nothing.
  const std::vector<EndCase> cases = {
      {"<endIf priority=\"2\"/>", {"p1"}},
      {"<endIf id=\"all\"/>", {}},
      {"<endIf/>", {}},
      {"<endIf id=\"p1\"/>", {"p2", "v2"}},
      {"<endIf priority=\"7\"/>", {"p1", "p2", "v2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    TearDown();
    SetUp();
    // The tag sits on script frame 1, so the conditions made in frame 0 already exist when it
    // runs.
    Start(Script(make + "<frame count=\"1\"/>" + c.tag + "<frame count=\"100\"/>"));
    Frame();
    Frame();
    Frame();
    std::vector<std::string> left;
    for (const char* id : {"p1", "p2", "v2"})
      if (Find(id)) left.push_back(id);
    EXPECT_EQ(left, c.left);
  }
}

}  // namespace
