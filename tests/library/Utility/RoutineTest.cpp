/*
 * Checks coroutines that are tied to a host component: each kind of wait, the end action, and the
 * ways a routine can be cut short. Routines and the host write marks with the current frame number
 * into one shared trace, and the tests look for exact entries such as "next@1". The fixture clears
 * the trace and runs one frame before a test begins, so the expected frame numbers count from
 * there.
 */
#include "library/Utility/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {
using Quarvo::Utility::Routine;
using Quarvo::Utility::RoutineHandle;

std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}
void Mark(const std::string& what) { Trace().push_back(what + "@" + std::to_string(eng::Time::FrameCount())); }

class Host : public eng::Component {
 public:
  void OnFrame() override { Mark("frame"); }
  void OnOverlayDraw() override { Mark("draw"); }
};

// Sets a flag when the frame holding it is destroyed.
struct Sentinel {
  bool* gone;
  ~Sentinel() { *gone = true; }
};

Routine Child() {
  Mark("child");
  co_await Routine::NextFrame();
  Mark("child-end");
}

// Takes a pointer because the body outlives the call that made it: the flag has to stay alive
// until the routine ends, and changes to it must be seen.
Routine Timeline(const bool* flag) {
  Mark("start");
  co_await Routine::NextFrame();
  Mark("next");
  co_await Routine::Seconds(0.1f);  // six frames at 1/60
  Mark("seconds");
  co_await Routine::EndOfFrame();
  Mark("end-of-frame");
  co_await Routine::Until([flag] { return *flag; });
  Mark("until");
  // The child runs at once to its first wait, and this routine goes on in the same frame in which
  // the child ends.
  co_await Child();
  Mark("after-child");
}

Routine Forever(bool* gone) {
  // Lives in the coroutine's own frame. The loop never ends, so the flag can turn true only when
  // that frame is destroyed.
  Sentinel s{gone};
  for (;;) {
    Mark("tick");
    co_await Routine::NextFrame();
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    Trace().clear();
    host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
    runner.Step();  // frame 0: the host starts
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  bool Has(const std::string& line) const { return std::find(Trace().begin(), Trace().end(), line) != Trace().end(); }
  size_t Count(const std::string& prefix) const {
    // The added "@" makes the match exact: counting "child" does not pick up "child-end".
    return std::count_if(Trace().begin(), Trace().end(), [&](const std::string& l) { return l.rfind(prefix + "@", 0) == 0; });
  }
  eng::HeadlessRunner runner{eng::Options{}};
  Host* host = nullptr;
};

TEST_F(RoutineTest, EveryWaitResumesWhenItShould) {
  bool flag = false;
  int ends = 0;
  // Started between frames 0 and 1: runs at once to its first wait.
  RoutineHandle h = Routine::Start(*host, Timeline(&flag), [&ends] { ++ends; });
  // Frame 0 is finished, so the counter already reads 1 although frame 1 has not run.
  EXPECT_TRUE(Has("start@1"));
  EXPECT_TRUE(h.Running());
  Steps(1);  // frame 1
  EXPECT_TRUE(Has("next@1"));
  // 0.1 s at 1/60 s a frame is six frames; the wait began in frame 1, so it ends in frame 7.
  Steps(6);  // frames 2..7: 0.1 s after the wait began
  EXPECT_TRUE(Has("seconds@7"));
  const auto seconds = std::find(Trace().begin(), Trace().end(), "seconds@7");
  EXPECT_EQ(*(seconds + 1), "draw@7");  // the same frame, after drawing
  EXPECT_EQ(*(seconds + 2), "end-of-frame@7");
  // Frames 8 to 10: the condition is asked while the flag is false, and nothing moves on.
  Steps(3);
  EXPECT_EQ(Count("until"), 0u);
  flag = true;
  Steps(1);  // frame 11
  EXPECT_TRUE(Has("until@11"));
  EXPECT_TRUE(Has("child@11"));
  EXPECT_FALSE(Has("after-child@11"));
  Steps(1);
  EXPECT_TRUE(Has("child-end@12"));
  EXPECT_TRUE(Has("after-child@12"));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(h.Running());
  Steps(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(RoutineTest, ARoutineWithoutWaitsEndsInsideStart) {
  int ends = 0;
  // Captures nothing, which matters for a coroutine lambda: captures live in the lambda object,
  // and this one is a temporary of the test, not part of the coroutine's frame.
  auto none = []() -> Routine {
    Mark("body");
    co_return;
  };
  RoutineHandle h = Routine::Start(*host, none(), [&ends] { ++ends; });
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(h.Running());
}

// Stopped, host destroyed, host inactive: the routine runs no further, its frames are destroyed and its end
// action never runs. StopAll leaves another host's routine alone.
TEST_F(RoutineTest, RoutinesEndWithTheirHostOrAStop) {
  struct Case {
    const char* name;
    std::function<void(Host*, RoutineHandle&)> end;
  } cases[] = {
      {"stop", [](Host*, RoutineHandle& h) { h.Stop(); }},
      {"stop all", [](Host* host, RoutineHandle&) { Routine::StopAll(*host); }},
      {"destroyed", [](Host* host, RoutineHandle&) { eng::World::Get().Destroy(host->GetObject()); }},
      {"inactive", [](Host* host, RoutineHandle&) { host->GetObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host* mine = eng::World::Get().CreateObject("mine")->AddComponent<Host>();
    // One of the cases destroys the host, so the cleanup below asks this reference instead of
    // using the raw pointer.
    eng::Ref<Host> mineRef(mine);
    Steps(1);
    bool gone = false, otherGone = false;
    bool ended = false;
    RoutineHandle h = Routine::Start(*mine, Forever(&gone), [&ended] { ended = true; });
    RoutineHandle other = Routine::Start(*host, Forever(&otherGone));
    Steps(2);
    Trace().clear();
    c.end(mine, h);
    Steps(2);
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(gone);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(other.Running());
    // The trace was cleared just before the end, so two frames give one tick each from the
    // survivor.
    EXPECT_EQ(Count("tick"), 2u);  // only the other routine
    // Both routines point at flags local to this pass of the loop, so the survivor has to be gone
    // too before the pass ends.
    other.Stop();
    Steps(1);
    EXPECT_TRUE(otherGone);
    if (Host* m = mineRef.Get()) eng::World::Get().Destroy(m->GetObject());
    Steps(1);
  }
}

TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
  host->GetObject()->SetActive(false);
  bool gone = false;
  RoutineHandle h = Routine::Start(*host, Forever(&gone));
  EXPECT_FALSE(h.Running());
  // The body never ran, so its sentinel was never built; the test therefore looks at ticks and not
  // at the flag.
  EXPECT_EQ(Count("tick"), 0u);  // never began
}
}  // namespace
