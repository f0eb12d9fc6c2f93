/*
 * Runs small scripts frame by frame and checks when their commands take effect. A table of
 * timelines pairs each script with outside requests and with the engine frame in which each logged
 * marker must appear; one loop plays every row on a fresh world. The remaining tests look at
 * single rules: jump priorities, call and return, failed commands, the int limits, variables and
 * the script clock. A few use a bare manager with no script, where only its stored state matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ZoScriptTime.h"
#include "script/ZoCommandManager.h"
#include "tests/script/ScriptTestUtil.h"

using scripttest::Script;

namespace {

// Something done to the running manager just before an engine frame (as a condition or stage would).
struct Input {
  // Compared with the loop's frame number before that frame runs, so a request at 41 can already
  // take effect in frame 41.
  int frame;
  std::function<void(ZoCommandManager&)> act;
};

struct Timeline {
  const char* name;
  std::string script;
  float step;
  std::vector<Input> inputs;
  // Log line of each effect ("I a=1" from a var marker) -> the engine frame it appears in; -1: never.
  std::vector<std::pair<std::string, int>> expected;
  int frames;        // engine frames to run
  int finishedFrame; // first frame after which the script is finished; -1: never
};

std::string V(const char* name) { return std::string("<var name=\"") + name + "\" value=\"1\"/>"; }

// One script tick per engine frame, so in rows with this step, frame numbers and counts agree
// until a jump, call, pause or error.
const float S60 = 1.0f / 60.0f;

// With a step of 1/60 the arithmetic is direct. A jump to 100 before frame 41 runs label 100 in
// frame 41, and label 200 follows 100 ticks later, in frame 141. A jump to 150 has no label to
// run, so the count goes on from there and reaches 200 in frame 41 + 50 = 91. A pause over frames
// 5 to 9 costs five ticks, so label 6 moves to frame 11.
std::vector<Timeline> Timelines() {
  // The long steps show the limit of five ticks per engine frame. A step of 0.2 is worth 12 ticks,
  // but frames 0, 1 and 2 run counts 0-4, 5-9 and 10-14, so label 12 falls in frame 2. With 0.25,
  // label 4 is the last count of frame 0 and label 5 the first of frame 1.
  return {
      {"FrameTagsRunAtTheirTick",
       Script("<frame count=\"0\"/>" + V("a") + "<frame count=\"10\"/>" + V("b")), S60, {},
       {{"I a=1", 0}, {"I b=1", 10}}, 20, 10},
      {"JumpToExistingLabelRunsItInTheNextTick",
       Script(V("a") + "<frame count=\"100\"/>" + V("b") + "<frame count=\"200\"/>" + V("c")), S60,
       {{41, [](ZoCommandManager& m) { m.MoveFrame(100, 0); }}},
       {{"I a=1", 0}, {"I b=1", 41}, {"I c=1", 141}}, 150, 141},
      {"JumpBetweenLabelsCountsUpToTheNext",
       Script("<frame count=\"100\"/>" + V("b") + "<frame count=\"200\"/>" + V("c")), S60,
       {{41, [](ZoCommandManager& m) { m.MoveFrame(150, 0); }}},
       {{"I b=1", -1}, {"I c=1", 91}}, 120, 91},
      {"JumpBeyondEveryLabelIdlesWithoutFinishing",
       Script(V("a") + "<frame count=\"10\"/>" + V("b")), S60,
       {{3, [](ZoCommandManager& m) { m.MoveFrame(500, 0); }}},
       {{"I a=1", 0}, {"I b=1", -1}}, 30, -1},
      {"CallRunsTheLabelAndReturnsAfterTheCall",
       Script("<frame count=\"20\"/><call count=\"500\"/>" + V("after") + "<halt/><frame count=\"500\"/>" +
              V("inner") + "<return/>"),
       S60, {}, {{"I inner=1", 21}, {"I after=1", 21}}, 30, 22},
      {"WaitLetsTheFrameFinishThenHoldsUntilAJump",
       Script("<wait/>" + V("a") + "<frame count=\"1\"/>" + V("b")), S60,
       {{10, [](ZoCommandManager& m) { m.MoveFrame(1, 0); }}},
       {{"I a=1", 0}, {"I b=1", 10}}, 20, 10},
      {"HaltLetsTheFrameFinishAndEndsAtTheNextTick",
       Script("<frame count=\"2\"/><halt result=\"1\"/>" + V("x") + "<frame count=\"3\"/>" + V("y")), S60, {},
       {{"I x=1", 2}, {"I y=1", -1}}, 10, 3},
      {"LongFrameRunsAtMostFiveTicks",
       Script(V("a") + "<frame count=\"12\"/>" + V("b")), 0.2f, {}, {{"I a=1", 0}, {"I b=1", 2}}, 5, 2},
      {"PowerOfTwoStepRunsFiveTicks",
       Script("<frame count=\"4\"/>" + V("a") + "<frame count=\"5\"/>" + V("b")), 0.25f, {},
       {{"I a=1", 0}, {"I b=1", 1}}, 3, 1},
      {"FailedCommandEndsTheTickAndTheScriptIdles",
       Script("<show id=\"missing\"/>" + V("a") + "<frame count=\"5\"/>" + V("b")), S60, {},
       {{"I a=1", -1}, {"I b=1", -1}}, 10, -1},
      {"LabelBelowTheCounterFails",
       Script("<frame count=\"10\"/>" + V("a") + "<frame count=\"5\"/>" + V("b")), S60, {},
       {{"I a=1", 10}, {"I b=1", -1}}, 20, -1},
      {"ReturnWithoutCallSkipsTheFrameThenGoesOn",
       Script("<frame count=\"2\"/><return/>" + V("a")), S60, {}, {{"I a=1", 3}}, 6, 3},
      {"PauseStopsTheCounter",
       Script(V("a") + "<frame count=\"6\"/>" + V("b")), S60,
       {{5, [](ZoCommandManager& m) { m.Pause(true); }}, {10, [](ZoCommandManager& m) { m.Pause(false); }}},
       {{"I a=1", 0}, {"I b=1", 11}}, 15, 11},
      {"RequestBetweenTicksHigherPriorityWins",
       Script("<frame count=\"50\"/>" + V("fifty") + "<frame count=\"60\"/>" + V("sixty")), S60,
       {{5, [](ZoCommandManager& m) { m.MoveFrame(60, 1); m.MoveFrame(50, 0); }}},
       {{"I sixty=1", 5}, {"I fifty=1", -1}}, 10, 5},
  };
}

class TimelineTest : public scripttest::ScriptFixture {};

TEST_F(TimelineTest, EffectsHappenAtTheirFrames) {
  for (const Timeline& t : Timelines()) {
    SCOPED_TRACE(t.name);
    // Called by hand for each row, so that no objects, log lines or clock value carry over from
    // the row before.
    SetUp();
    Start(t.script, t.step);
    std::map<std::string, int> seen;
    int finished = -1;
    for (int f = 0; f < t.frames; ++f) {
      for (const Input& in : t.inputs)
        if (in.frame == f) in.act(*mManager);
      // emplace keeps the first entry, so a line logged again later does not move its frame.
      for (const std::string& line : Frame()) seen.emplace(line, f);
      if (finished < 0 && mManager->IsFinished()) finished = f;
    }
    // A line that was never logged counts as -1, which is how a row states that a marker must not
    // run.
    for (const auto& [line, frame] : t.expected) {
      auto it = seen.find(line);
      EXPECT_EQ(it == seen.end() ? -1 : it->second, frame) << line;
    }
    EXPECT_EQ(finished, t.finishedFrame);
    TearDown();
  }
}

class ManagerTest : public scripttest::ScriptFixture {};

TEST_F(ManagerTest, JumpPriorities) {
  ZoCommandManager m;
  m.MoveFrame(10, 1);
  m.MoveFrame(20, 0);
  EXPECT_EQ(m.PendingFrame(), 10);  // the higher priority stays
  m.MoveFrame(30, 1);
  EXPECT_EQ(m.PendingFrame(), 30);  // an equal one replaces it

  // Priority -2 is too low to be recorded at all. The call to 7 is recorded, but gives way to a
  // jump of priority 0.
  ZoCommandManager n;
  n.MoveFrame(5, -2);
  EXPECT_EQ(n.PendingFrame(), -1);  // below "none pending"
  n.CallFrame(7);
  n.MoveFrame(9, 0);
  EXPECT_EQ(n.PendingFrame(), 9);  // a jump after a call replaces its target
}

TEST_F(ManagerTest, CallReturnsWithTheCounterOfTheCall) {
  Start(Script("<frame count=\"20\"/><call count=\"500\"/><var name=\"at\" value=\"1\"/><halt/>"
               "<frame count=\"500\"/><return/>"));
  // Frames 0 to 20 are 21 steps. The call at count 20 is then only pending, and the position is
  // still 20. The next frame runs label 500 and comes back, so the position reads 21 and not 501.
  for (int f = 0; f <= 20; ++f) Frame();
  EXPECT_EQ(mManager->PendingFrame(), 500);
  EXPECT_EQ(mManager->FramePosition(), 20);
  Frame();  // the call's tick: label 500, return, then the commands after the call
  EXPECT_EQ(mManager->FramePosition(), 21);
  EXPECT_EQ(mManager->GetVariable("at"), 1.0f);
}

TEST_F(ManagerTest, FailedCommandIsTheLastResult) {
  Start(Script("<var name=\"a\"/><show id=\"missing\"/><var name=\"b\"/>"));
  Frame();
  EXPECT_EQ(mManager->LastResult(), ZoResult::ObjectNotFoundError);
  EXPECT_EQ(mManager->LastCommandTag(), "ZoCommandShow");
  EXPECT_EQ(mManager->LastCommandIndex(), 2);
  EXPECT_FALSE(mManager->IsFinished());
}

TEST_F(ManagerTest, ReturnWithoutCallLogsAnError) {
  Start(Script("<return/>"));
  Frame();
  bool logged = false;
  // rfind with position 0 matches only at the start of the line, so any text after the message is
  // allowed.
  for (const auto& l : eng::Log::Lines()) logged |= l.rfind("E script: return without a call", 0) == 0;
  EXPECT_TRUE(logged);
  EXPECT_EQ(mManager->FramePosition(), 0);
}

// No label lies beyond the int maximum: a block there that stops on an error leaves the script idle (the
// counter does not run on) until a jump.
TEST_F(ManagerTest, CounterStopsAtTheIntMaximum) {
  // The first frame makes the call, the second runs the block at the maximum until the failing
  // show, and the other four must leave the counter where it is: one more step would overflow the
  // int.
  Start(Script("<call count=\"2147483647\"/><frame count=\"5\"/><var name=\"back\" value=\"1\"/><halt/>"
               "<frame count=\"2147483647\"/><var name=\"inner\" value=\"1\"/><show id=\"missing\"/>"
               "<var name=\"never\" value=\"1\"/>"));
  for (int f = 0; f < 6; ++f) Frame();
  EXPECT_EQ(mManager->FramePosition(), std::numeric_limits<int>::max());
  EXPECT_EQ(mManager->GetVariable("inner"), 1.0f);
  EXPECT_EQ(mManager->GetVariable("never"), 0.0f);
  EXPECT_FALSE(mManager->IsFinished());
  mManager->MoveFrame(5, 0);
  Frame();
  EXPECT_EQ(mManager->GetVariable("back"), 1.0f);
  Frame();
  EXPECT_TRUE(mManager->IsFinished());
  EXPECT_EQ(mManager->GetVariable("never"), 0.0f);
}

TEST_F(ManagerTest, VariablesAndResult) {
  ZoCommandManager m;
  EXPECT_EQ(m.GetVariable("never"), 0.0f);
  constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
  // The result is the variable "result" cut towards zero and held to the int range. 2147483520 is
  // the largest float below 2^31 and converts exactly; 2^31 itself no longer fits and gives MAX.
  // NaN gives 0. A plain cast would be undefined for the values out of range. Keep 2.0 as the last
  // row, because the check after the loop reads it back.
  struct Case { float value; int result; } cases[] = {
      {1.9f, 1}, {-1.5f, -1}, {0.0f, 0}, {2147483520.0f, 2147483520}, {-2147483648.0f, MIN},
      {2147483648.0f, MAX}, {3e38f, MAX}, {-3e38f, MIN}, {INFINITY, MAX}, {-INFINITY, MIN}, {NAN, 0}, {2.0f, 2}};
  for (auto c : cases) {
    m.SetVariable("result", c.value);
    EXPECT_EQ(m.ScriptResult(), c.result) << c.value;
  }
  // A ZoVariable made from a string is looked up by name; one made from a float is its own value.
  EXPECT_EQ(m.GetEvalValue(ZoVariable(std::string("result"))), 2.0f);
  EXPECT_EQ(m.GetEvalValue(ZoVariable(3.5f)), 3.5f);
}

TEST_F(ManagerTest, VarOperators) {
  // Unset variables start from 0: n goes 0 + 2.5 = 2.5, then 3.5, and m goes 0 - 1 = -1. An
  // unknown operator simply assigns, so k becomes 7.
  Start(Script("<var name=\"n\" op=\"inc\" value=\"2.5\"/><var name=\"m\" op=\"dec\" value=\"1\"/>"
               "<var name=\"n\" op=\"inc\" value=\"1\"/><var name=\"k\" op=\"bogus\" value=\"7\"/>"));
  auto lines = Frame();
  EXPECT_EQ(lines, (std::vector<std::string>{"I n=2.5", "I m=-1", "I n=3.5", "I k=7"}));
}

TEST_F(ManagerTest, HaltSetsTheResultAndFinishesAtTheNextTick) {
  Start(Script("<halt result=\"1\"/><var name=\"x\" value=\"4\"/><frame count=\"5\"/>"));
  Frame();
  EXPECT_FALSE(mManager->IsFinished());
  EXPECT_EQ(mManager->GetVariable("x"), 4.0f);
  Frame();
  EXPECT_TRUE(mManager->IsFinished());
  EXPECT_EQ(mManager->ScriptResult(), 1);
  EXPECT_EQ(ZoScriptTime::DeltaTime, 0.0f);  // a finished script's clock stays 0
}

TEST_F(ManagerTest, ClockIsZeroPausedAndKeptInFramesWithoutATick) {
  const float half = 1.0f / 120.0f;
  // Two engine frames make one tick. The clock holds the engine step, 1/120, and not the length of
  // a tick.
  Start(Script("<frame count=\"100\"/>"), half);
  Frame();  // half a tick: no tick yet
  EXPECT_EQ(ZoScriptTime::DeltaTime, 0.0f);
  Frame();  // a tick
  EXPECT_EQ(ZoScriptTime::DeltaTime, half);
  Frame();  // no tick: the value stays
  EXPECT_EQ(ZoScriptTime::DeltaTime, half);
  mManager->Pause(true);
  Frame();
  Frame();
  EXPECT_EQ(ZoScriptTime::DeltaTime, 0.0f);
}

TEST_F(ManagerTest, EmptyScriptFinishesAtTheFirstTick) {
  Start("<zoscript/>");
  Frame();
  EXPECT_TRUE(mManager->IsFinished());
}

TEST_F(ManagerTest, DestroyAllZoObjectsReachesEveryRunner) {
  Start(Script("<useEmpty id=\"a\"/><useEmpty id=\"_fader\"/>"));
  Frame();
  // These objects hang under an object outside this script's runner, so only their tags can mark
  // them for removal. Their untagged parent has to survive.
  eng::Object* other = eng::World::Get().CreateObject("other");
  eng::Object* foreign = eng::World::Get().CreateObject("b", other);
  foreign->SetTag("ZoObject");
  eng::Object* cond = eng::World::Get().CreateObject("c", other);
  cond->SetTag("ZoCondition");
  mManager->DestroyAllZoObjects();
  Frame();
  EXPECT_EQ(eng::World::Get().Find("a"), nullptr);
  EXPECT_EQ(eng::World::Get().Find("_fader"), nullptr);
  EXPECT_EQ(eng::World::Get().Find("b"), nullptr);
  EXPECT_EQ(eng::World::Get().Find("c"), nullptr);
  EXPECT_NE(eng::World::Get().Find("other"), nullptr);
}

}  // namespace
