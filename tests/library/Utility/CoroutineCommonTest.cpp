/*
 * Pins down the frame, and the point within it, at which deferred calls run. A probe component
 * writes its per-frame hooks to a shared trace as name@frame and issues a request on a chosen
 * frame; the deferred actions write to the same trace, so timing is read from the order of its
 * entries. Other tests cover scaled time, cancelling, the single persistent host, calls tied to an
 * owner and an empty callback.
 */
#include "library/Utility/CoroutineCommon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

using Quarvo::Utility::CoroutineCommon;

namespace {

// A function-level static, so the probe and lambdas without captures can reach it. It outlives a
// test, which is why the fixture clears it in SetUp.
std::vector<std::string>& Trace() {
  static std::vector<std::string> t;
  return t;
}

std::string At(const std::string& what) { return what + "@" + std::to_string(eng::Time::FrameCount()); }

// Records its per-frame hooks and runs a request on a chosen frame.
class Probe : public eng::Component {
 public:
  uint64_t RequestFrame = 0;
  std::function<void(Probe&)> request;
  void OnFrame() override {
    Trace().push_back(At("frame"));
    // The frame is compared for equality, so the request runs once and is missed if that frame has
    // already passed. It runs after the probe's own "frame" entry has been written.
    if (request && eng::Time::FrameCount() == RequestFrame) request(*this);
  }
  void OnLateFrame() override { Trace().push_back(At("late")); }
  void OnOverlayDraw() override { Trace().push_back(At("draw")); }
};

class CoroutineCommonTest : public ::testing::Test {
 protected:
  void SetUp() override { Trace().clear(); }
  Probe* MakeProbe(uint64_t frame, std::function<void(Probe&)> request) {
    auto* p = eng::World::Get().CreateObject("probe")->AddComponent<Probe>();
    p->RequestFrame = frame;
    p->request = std::move(request);
    return p;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  size_t HostObjects() {
    size_t n = 0;
    // The comparison yields 0 or 1, so the sum counts the objects that bear the host's name.
    eng::World::Get().ForEachObject([&](eng::Object* o) { n += o->Name() == "CoroutineCommon"; });
    return n;
  }
  // Returns the frame of the first matching entry, or -1 if there is none. Including the "@" in
  // the prefix keeps a name from matching a longer one that starts the same way.
  int FrameOf(const std::string& what) {
    for (auto& line : Trace())
      if (line.rfind(what + "@", 0) == 0) return std::stoi(line.substr(what.size() + 1));
    return -1;
  }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_F(CoroutineCommonTest, OneFrameWaitRunsAfterNextFramesHooks) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  bool insideCall = false;
  MakeProbe(2, [&](Probe&) {
    CoroutineCommon::CallWaitForOneFrame([] { Trace().push_back(At("act")); });
    // Looked up right after the request, while still inside it, to prove that the action is not
    // run directly by the call.
    insideCall = std::find(Trace().begin(), Trace().end(), At("act")) != Trace().end();
  });
  Steps(5);
  EXPECT_FALSE(insideCall);
  // Cuts out the entries of frame 3 alone, which shows the action falling between the frame hook
  // and the late hook.
  const std::vector<std::string> frame3(std::find(Trace().begin(), Trace().end(), "frame@3"),
                                        std::find(Trace().begin(), Trace().end(), "frame@4"));
  EXPECT_EQ(frame3, (std::vector<std::string>{"frame@3", "act@3", "late@3", "draw@3"}));
}

TEST_F(CoroutineCommonTest, EndOfFrameWaitRunsAfterDrawingBeforeNextFrame) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  MakeProbe(1, [](Probe&) { CoroutineCommon::CallWaitForEndOfFrame([] { Trace().push_back(At("act")); }); });
  // Steps run frames 0, 1 and 2; the last is needed because the check below reads the entry that
  // follows the action.
  Steps(3);
  auto draw1 = std::find(Trace().begin(), Trace().end(), "draw@1");
  ASSERT_NE(draw1, Trace().end());
  ASSERT_NE(draw1 + 1, Trace().end());
  EXPECT_EQ(*(draw1 + 1), "act@1");
  EXPECT_EQ(*(draw1 + 2), "frame@2");
}

struct SecondsCase {
  float seconds;
  float timeScale;
  int expectedFrame;  // requested in frame 0's OnFrame
};

void PrintTo(const SecondsCase& c, std::ostream* os) {
  *os << c.seconds << "s x" << c.timeScale;
}

// Reuses the fixture's probe and trace helpers and adds the parameter, which a parameterised test
// needs.
class CoroutineSecondsTest : public CoroutineCommonTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(CoroutineSecondsTest, SecondsWaitCountsScaledGameTime) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  const SecondsCase c = GetParam();
  // The scale multiplies the time counted per frame: at 2, a frame counts 1/30 s and 0.5 s takes
  // 15 frames; at 10, it counts 1/6 s and takes 3.
  eng::Time::SetTimeScale(c.timeScale);
  MakeProbe(0, [&](Probe&) {
    CoroutineCommon::CallWaitForSeconds(c.seconds, [] { Trace().push_back(At("act")); });
  });
  // Enough for the longest case, which ends in frame 61.
  Steps(80);
  EXPECT_EQ(FrameOf("act"), c.expectedFrame);
  // Put back because the scale is global and would change the waits of later tests in this
  // process.
  eng::Time::SetTimeScale(1);
}

// Frame deltas are 1/60 s as a float; the wait ends in the first frame whose summed delta reaches it
// (sixty float steps of 1/60 fall just short of 1 s, so a 1 s wait ends in the 61st frame).
INSTANTIATE_TEST_SUITE_P(Waits, CoroutineSecondsTest,
                         ::testing::Values(SecondsCase{0.0f, 1, 1}, SecondsCase{0.1f, 1, 6},
                                           SecondsCase{0.5f, 1, 30}, SecondsCase{0.5f, 2, 15},
                                           SecondsCase{1.0f, 1, 61}, SecondsCase{0.5f, 10, 3}));

TEST_F(CoroutineCommonTest, SecondsZeroNeverRunsInsideTheCall) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  bool ran = false;
  CoroutineCommon::CallWaitForSeconds(0, [&] { ran = true; });
  EXPECT_FALSE(ran);
  Steps(1);
  EXPECT_TRUE(ran);
}

TEST_F(CoroutineCommonTest, StopAllCancelsPendingCallsAndLeavesHostUsable) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  int ran = 0;
  // One pending call of each kind, so cancelling is checked for all three waits.
  CoroutineCommon::CallWaitForSeconds(0.05f, [&] { ++ran; });
  CoroutineCommon::CallWaitForOneFrame([&] { ++ran; });
  CoroutineCommon::CallWaitForEndOfFrame([&] { ++ran; });
  CoroutineCommon::StopAllCoroutine();
  Steps(10);
  EXPECT_EQ(ran, 0);
  // Ten steps have used up frames 0 to 9, so the five below run 10 to 14: the request comes in 12
  // and its action in 13.
  MakeProbe(12, [&](Probe&) { CoroutineCommon::CallWaitForOneFrame([] { Trace().push_back(At("act")); }); });
  Steps(5);
  EXPECT_EQ(FrameOf("act"), 13);
}

TEST_F(CoroutineCommonTest, HostIsCreatedOnceAndPersists) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  // The host does not exist until the first deferred call creates it.
  EXPECT_EQ(HostObjects(), 0u);
  CoroutineCommon::CallWaitForOneFrame([] {});
  EXPECT_EQ(HostObjects(), 1u);
  CoroutineCommon* host = CoroutineCommon::Host();
  Steps(2);
  CoroutineCommon::CallWaitForSeconds(1, [] {});
  CoroutineCommon::CallWaitForEndOfFrame([] {});
  Steps(2);
  EXPECT_EQ(HostObjects(), 1u);
  EXPECT_EQ(CoroutineCommon::Host(), host);
  EXPECT_EQ(host->GetObject()->Parent(), nullptr);
}

TEST_F(CoroutineCommonTest, CallSurvivesDestructionOfTheRequesterUnlessOwnerGiven) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  bool plain = false, owned = false;
  // The plain call runs on the persistent host and outlives the probe, while the three that name
  // the probe as owner are dropped with it. 0.2 s is about 12 frames, well within the 30 stepped.
  MakeProbe(0, [&](Probe& p) {
    CoroutineCommon::CallWaitForSeconds(0.2f, [&] { plain = true; });
    CoroutineCommon::CallWaitForSeconds(0.2f, &p, [&] { owned = true; });
    CoroutineCommon::CallWaitForOneFrame(&p, [&] { owned = true; });
    CoroutineCommon::CallWaitForEndOfFrame(&p, [&] { owned = true; });
    eng::Destroy(p.GetObject());  // gone in this frame's sweep, before end of frame
  });
  Steps(30);
  EXPECT_TRUE(plain);
  EXPECT_FALSE(owned);
}

TEST_F(CoroutineCommonTest, OwnedCallRunsWhileOwnerLives) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  int ran = 0;
  MakeProbe(0, [&](Probe& p) {
    CoroutineCommon::CallWaitForOneFrame(&p, [&] { ++ran; });
    CoroutineCommon::CallWaitForEndOfFrame(&p, [&] { ++ran; });
  });
  Steps(3);
  EXPECT_EQ(ran, 2);
}

TEST_F(CoroutineCommonTest, EmptyCallableIsReportedWhenDue) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::Log::Clear();
  // An empty callable is accepted silently here; the error is logged when the wait ends, a frame
  // after the call that caused it.
  CoroutineCommon::CallWaitForOneFrame(std::function<void()>());
  EXPECT_TRUE(eng::Log::Lines().empty());
  Steps(1);
  EXPECT_TRUE(eng::Log::Contains("E CoroutineCommon: deferred call without a callback"));
}

}  // namespace
