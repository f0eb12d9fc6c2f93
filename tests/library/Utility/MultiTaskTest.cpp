#include "library/Utility/MultiTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace Quarvo::Utility;

TEST(MultiTaskTest, CompletesOnceAfterTheLastDone) {
  std::vector<std::string> log;
  TaskDone laterA;
  MultiTask m;
  m.Add([&](TaskDone done) { laterA = done; log.push_back("A"); });
  m.Add([&](TaskDone done) {
    log.push_back("B");
    done();
    done();  // counts once
  });
  m.Add(nullptr);  // refused
  int completions = 0;
  m.Play([&] { ++completions; log.push_back("done"); });
  EXPECT_TRUE(m.IsPlaying());
  m.Add([&](TaskDone) { log.push_back("late"); });  // refused while playing
  EXPECT_EQ(completions, 0);
  laterA();
  laterA();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "done"}));
}

TEST(MultiTaskTest, EmptyGroupCompletesAtOnceAndAReplayFromTheCompletionKeepsPlaying) {
  MultiTask empty;
  bool called = false;
  empty.Play([&] { called = true; });
  EXPECT_TRUE(called);
  EXPECT_FALSE(empty.IsPlaying());

  // The run that ends replays the group; the new run, still waiting for its task, stays playing.
  MultiTask m;
  std::vector<TaskDone> dones;
  m.Add([&](TaskDone done) { dones.push_back(done); });
  int runs = 0;
  std::function<void()> onDone = [&] {
    if (++runs == 1) m.Play(onDone);
  };
  m.Play(onDone);
  dones[0]();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m.IsPlaying());
  dones[1]();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(m.IsPlaying());
}

TEST(SingleTaskTest, EachTaskStartsInsideTheDoneOfTheOneBefore) {
  std::vector<std::string> log;
  std::vector<TaskDone> dones;
  SingleTask s;
  for (const char* name : {"A", "B", "C"})
    s.Add([&, name](TaskDone done) {
      log.push_back(name);
      dones.push_back(done);
    });
  s.Play([&] { log.push_back("done"); });
  EXPECT_EQ(log, std::vector<std::string>{"A"});
  dones[0]();
  dones[0]();  // a second call does nothing
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  dones[1]();
  dones[2]();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "done"}));
  EXPECT_FALSE(s.IsPlaying());
  s.Add([&](TaskDone done) { done(); });  // appends again once idle
  log.clear();
  s.Play([&] { log.push_back("again"); });
  EXPECT_EQ(log, std::vector<std::string>{"A"});  // the list as it was, plus the new task
  dones[3]();
  dones[4]();
  dones[5]();
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "again"}));
}

// Synchronous tasks run in a loop: a long group does not nest a call per task.
TEST(SingleTaskTest, ManySynchronousTasksDoNotGrowTheStack) {
  SingleTask s;
  int ran = 0;
  for (int i = 0; i < 200000; ++i)
    s.Add([&ran](TaskDone done) {
      ++ran;
      done();
    });
  bool completed = false;
  s.Play([&] { completed = true; });
  EXPECT_EQ(ran, 200000);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(s.IsPlaying());
}
}  // namespace
