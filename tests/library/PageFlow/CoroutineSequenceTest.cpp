/*
 * Plays coroutine sequences on a headless engine and checks which events happen, in what order and
 * on which frame. Named callbacks write to a shared order list and frame map, and frame numbers
 * are relative to the start taken just before a sequence is played. Time moves only when a test
 * steps the runner, so the frame counts are repeatable. The last test leaves sequences aside and
 * compares the two static coroutine hosts.
 */
#include "library/PageFlow/CoroutineSequence.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/PageFlow/PageFlowCoroutineCommon.h"
#include "library/Utility/CoroutineCommon.h"

namespace {
using Quarvo::PageFlow::CoroutineSequence;
using Quarvo::PageFlow::PageFlowCoroutineCommon;
using Quarvo::Utility::Routine;

class Owner : public eng::Component {};

// The frame each named event happened on, at 60 frames a second from the frame Play ran in.
class CoroutineSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    owner = eng::World::Get().CreateObject("owner")->AddComponent<Owner>();
    runner.Step();
  }
  std::function<void()> Note(const std::string& what) {
    // The closure keeps a pointer to the fixture, so it must not run after the test has ended. A
    // name noted twice appears twice in order, but frames keeps its latest frame.
    return [this, what] {
      order.push_back(what);
      frames[what] = static_cast<int>(eng::Time::FrameCount()) - start;
    };
  }
  // The name is taken by value because the routine resumes frames later, when a string passed by
  // reference could be gone.
  Routine Waits(float seconds, std::string what) {
    co_await Routine::Seconds(seconds);
    Note(what)();
  }
  void Play(CoroutineSequence& s) {
    start = static_cast<int>(eng::Time::FrameCount()) + 1;  // between frames: the next one is the first
    s.Play();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  eng::HeadlessRunner runner{eng::Options{}};
  Owner* owner = nullptr;
  int start = 0;
  std::vector<std::string> order;
  std::map<std::string, int> frames;
};

TEST_F(CoroutineSequenceTest, AppendedEntriesWaitForEveryInsertedOne) {
  CoroutineSequence s(*owner);
  s.Insert(0.5f, Waits(0.2f, "a")).Insert(1.0f, Waits(0.2f, "b")).AppendCallback(Note("append")).OnCompleted(Note("done"));
  Play(s);
  Steps(100);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "append", "done"}));
  // 1.2 s is 72 frames, and the first one counts as 0, so the earliest possible frame is 71.
  EXPECT_GE(frames["b"], 71);  // 1.2 s
  EXPECT_GE(frames["append"], frames["b"]);
  EXPECT_EQ(frames["done"], frames["append"]);
}

TEST_F(CoroutineSequenceTest, AppendedEntriesRunOneAfterAnother) {
  CoroutineSequence s(*owner);
  s.AppendInterval(1).AppendCallback(Note("A")).AppendInterval(1).AppendCallback(Note("B")).OnCompleted(Note("done"));
  Play(s);
  Steps(130);
  // One second is 60 frames, numbered 0 to 59, and the second interval ends 60 frames later at
  // 119. The tolerance of one frame absorbs rounding in the summed frame times.
  EXPECT_NEAR(frames["A"], 59, 1);
  EXPECT_NEAR(frames["B"], 119, 1);
  EXPECT_EQ(frames["done"], frames["B"]);
}

TEST_F(CoroutineSequenceTest, EmptySequenceCompletesInsidePlayAndCompletionsKeepTheirOrder) {
  CoroutineSequence s(*owner);
  s.OnCompleted(Note("first")).OnCompleted(Note("second"));
  s.Play();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  order.clear();
  CoroutineSequence t(*owner);
  // The inserted callback is added last but runs first: entries inserted at a time go ahead of the
  // appended ones.
  t.AppendCallback(Note("g")).InsertCallback(0, Note("f"));
  t.Play();
  EXPECT_EQ(order, (std::vector<std::string>{"f", "g"}));  // no wait at all: both inside Play
}

// Stop in an inserted entry's delay, or on a nested sequence's parent: nothing of it runs later. An
// owner that goes away leaves the sequence uncompleted.
TEST_F(CoroutineSequenceTest, StoppedOrOrphanedSequencesNeverComplete) {
  CoroutineSequence nested(*owner);
  nested.AppendInterval(0.5f).AppendCallback(Note("nested"));
  CoroutineSequence s(*owner);
  s.Insert(0.5f, Waits(0.1f, "inserted")).Insert(0, nested).AppendCallback(Note("append")).OnCompleted(Note("done"));
  Play(s);
  // Ten frames are about 0.17 s, short of both 0.5 s delays, so Stop arrives while the inserted
  // entry and the nested sequence are still waiting.
  Steps(10);
  s.Stop();
  Steps(100);
  EXPECT_TRUE(order.empty());

  Owner* gone = eng::World::Get().CreateObject("gone")->AddComponent<Owner>();
  Steps(1);
  CoroutineSequence o(*gone);
  o.AppendInterval(0.1f).OnCompleted(Note("orphan"));
  o.Play();
  // Two frames are well inside the 0.1 s interval. The twenty frames after the owner's destruction
  // would have been enough to finish it.
  Steps(2);
  eng::World::Get().Destroy(gone->GetObject());
  Steps(20);
  EXPECT_TRUE(order.empty());

  // After Stop the sequence is empty; new entries play and the old completion actions still apply.
  s.AppendCallback(Note("again"));
  s.Play();
  EXPECT_EQ(order, (std::vector<std::string>{"again", "done"}));
}

TEST_F(CoroutineSequenceTest, TheTwoPersistentHostsAreIndependent) {
  int common = 0, pageFlow = 0;
  Quarvo::Utility::CoroutineCommon::CallWaitForOneFrame([&common] { ++common; });
  PageFlowCoroutineCommon::CallWaitForOneFrame([&pageFlow] { ++pageFlow; });
  // Adding 10 rather than 1 lets a failure show which of the two stopped calls still ran.
  PageFlowCoroutineCommon::CallWaitForSeconds(0.1f, [&pageFlow] { pageFlow += 10; });
  PageFlowCoroutineCommon::StopAllCoroutine();
  Steps(10);
  EXPECT_EQ(common, 1);
  EXPECT_EQ(pageFlow, 0);
  // Stopping everything does not disable the host; it accepts a new routine afterwards.
  PageFlowCoroutineCommon::StartExternalCoroutine(Waits(0, "external"));
  Steps(2);
  EXPECT_EQ(order, std::vector<std::string>{"external"});
  EXPECT_NE(PageFlowCoroutineCommon::Host()->GetObject(), Quarvo::Utility::CoroutineCommon::Host()->GetObject());
}
}  // namespace
