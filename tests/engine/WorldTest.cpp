/*
 * Steps the world by hand and checks hook order, deferred calls, destruction, lookups, handles and
 * reparenting. Recorder components append "object:hook" lines to the shared Trace, which the tests
 * clear to look at one step at a time. The fixture's Frame runs the world first and advances the
 * clock afterwards, so hooks in the first frame see FrameCount 0. Most checks compare the complete
 * trace, so an additional hook call fails them as well.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Time.h"
#include "engine/World.h"
#include "tests/engine/Recorder.h"

using enginetest::Recorder;
using enginetest::Trace;

namespace {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Reset();
    // The fixed step makes delays countable in frames: 0.5 seconds are 30 frames.
    eng::Time::Reset(1.0f / 60.0f);
    Trace().clear();
  }
  void TearDown() override { eng::World::Get().Reset(); }
  void Frame() {
    eng::World::Get().Frame();
    eng::Time::Advance(1.0f / 60.0f);
  }
  eng::World& w = eng::World::Get();
};

using Lines = std::vector<std::string>;

TEST_F(WorldTest, HooksRunInDocumentedOrderAcrossFrames) {
  eng::Object* a = w.CreateObject("a");
  eng::Object* b = w.CreateObject("b", a);
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  // OnCreate and OnActivate run inside AddComponent, before any frame, so both lines for a come
  // before those for b.
  EXPECT_EQ(Trace(), (Lines{"a:OnCreate", "a:OnActivate", "b:OnCreate", "b:OnActivate"}));
  Trace().clear();
  Frame();
  // One phase finishes for all objects before the next begins; within a phase the parent, created
  // first, comes first.
  EXPECT_EQ(Trace(), (Lines{"a:OnFirstUpdate", "b:OnFirstUpdate", "a:OnFrame", "b:OnFrame", "a:OnLateFrame",
                            "b:OnLateFrame"}));
  Trace().clear();
  Frame();
  EXPECT_EQ(Trace(), (Lines{"a:OnFrame", "b:OnFrame", "a:OnLateFrame", "b:OnLateFrame"}));
}

TEST_F(WorldTest, ComponentCreatedDuringPassWaitsForNextFrame) {
  eng::Object* a = w.CreateObject("a");
  auto* r = a->AddComponent<Recorder>();
  int frames = 0;
  r->onFrame = [&](Recorder&) {
    // The first frame only uses up a's OnFirstUpdate, so the trace of the second shows just what
    // creating "late" adds.
    if (++frames != 2) return;
    w.CreateObject("late")->AddComponent<Recorder>();
  };
  Frame();
  Trace().clear();
  Frame();
  // The new component saw OnCreate/OnActivate inside the call, nothing else this frame.
  EXPECT_EQ(Trace(), (Lines{"a:OnFrame", "late:OnCreate", "late:OnActivate", "a:OnLateFrame"}));
  Trace().clear();
  Frame();
  // OnFirstUpdate is a phase of its own ahead of OnFrame, so the new component's line comes before
  // that of the older a.
  EXPECT_EQ(Trace(), (Lines{"late:OnFirstUpdate", "a:OnFrame", "late:OnFrame", "a:OnLateFrame", "late:OnLateFrame"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheSweepChildrenFirst) {
  eng::Object* p = w.CreateObject("p");
  eng::Object* c = w.CreateObject("c", p);
  auto* pr = p->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  // A handle is kept because it can still be asked after the sweep, when it returns null; the raw
  // pointer could not be used then.
  eng::ObjectHandle ph = p->Handle();
  bool foundDuringFrame = false;
  pr->onFrame = [&](Recorder& self) {
    w.Destroy(&self.Obj());
    // Destroy only marks the object. Its child can still be looked up until the sweep at the end
    // of this frame.
    foundDuringFrame = w.Find("c") != nullptr;
  };
  Frame();  // first frame: destroy requested in OnFrame
  EXPECT_TRUE(foundDuringFrame);
  EXPECT_EQ(ph.Get(), nullptr);
  Lines tail(Trace().end() - 4, Trace().end());
  // The child is taken down completely, OnDeactivate and then OnRemove, before its parent begins.
  EXPECT_EQ(tail, (Lines{"c:OnDeactivate", "c:OnRemove", "p:OnDeactivate", "p:OnRemove"}));
  // c got no OnFrame after p was doomed in the same pass.
  EXPECT_EQ(std::count(Trace().begin(), Trace().end(), "c:OnFrame"), 0);
  EXPECT_EQ(w.Find("c"), nullptr);
}

TEST_F(WorldTest, DisableStopsOwnHooksDeactivateStopsSubtree) {
  eng::Object* p = w.CreateObject("p");
  eng::Object* c = w.CreateObject("c", p);
  auto* pr = p->AddComponent<Recorder>();
  c->AddComponent<Recorder>();
  Frame();
  Trace().clear();
  // Disabling a component silences that component alone, so the child keeps its frame hooks.
  // SetActive below works on the object and takes the whole subtree with it.
  pr->SetEnabled(false);
  Frame();
  EXPECT_EQ(Trace(), (Lines{"p:OnDeactivate", "c:OnFrame", "c:OnLateFrame"}));
  Trace().clear();
  // Enabling while the object is still active gives the OnActivate line. SetActive(false) then
  // deactivates both components at once, and the frame adds nothing.
  pr->SetEnabled(true);
  p->SetActive(false);
  Frame();
  EXPECT_EQ(Trace(), (Lines{"p:OnActivate", "p:OnDeactivate", "c:OnDeactivate"}));
  EXPECT_FALSE(c->ActiveInHierarchy());
  // Find passes over c although c itself was not switched off: an inactive parent is enough.
  EXPECT_EQ(w.Find("c"), nullptr);
  EXPECT_EQ(w.Find("p"), nullptr);
}

TEST_F(WorldTest, InactiveObjectCreatesOnFirstActivation) {
  eng::Object* p = w.CreateObject("p");
  // The object has to be inactive before the component is added; otherwise OnCreate would run
  // inside AddComponent.
  p->SetActive(false);
  p->AddComponent<Recorder>();
  EXPECT_TRUE(Trace().empty());
  p->SetActive(true);
  EXPECT_EQ(Trace(), (Lines{"p:OnCreate", "p:OnActivate"}));
}

TEST_F(WorldTest, DeferredCallPhases) {
  eng::Object* host = w.CreateObject("host");
  auto* r = host->AddComponent<Recorder>();
  Frame();
  std::vector<std::string> calls;
  r->onFrame = [&](Recorder& self) {
    // The guard schedules the four calls once, in frame 1, instead of in each of the 40 frames.
    if (eng::Time::FrameCount() != 1) return;
    self.CallNextFrame([&] { calls.push_back("next@" + std::to_string(eng::Time::FrameCount())); });
    self.CallEndOfFrame([&] { calls.push_back("end@" + std::to_string(eng::Time::FrameCount())); });
    self.CallAfterSeconds(0, [&] { calls.push_back("zero@" + std::to_string(eng::Time::FrameCount())); });
    self.CallAfterSeconds(0.5f, [&] { calls.push_back("half@" + std::to_string(eng::Time::FrameCount())); });
  };
  for (int i = 0; i < 40; ++i) Frame();
  // The end-of-frame call still runs in frame 1. A delay of 0 waits for the next frame and runs
  // after the CallNextFrame call. Half a second is 30 frames, and 1 + 30 = 31.
  EXPECT_EQ(calls, (Lines{"end@1", "next@2", "zero@2", "half@31"}));
}

TEST_F(WorldTest, DeferredCallsOfDestroyedOwnerAreDropped) {
  eng::Object* host = w.CreateObject("host");
  auto* r = host->AddComponent<Recorder>();
  int ran = 0;
  r->CallNextFrame([&] { ++ran; });
  r->CallAfterSeconds(0.1f, [&] { ++ran; });
  w.Destroy(host);
  // The longer delay is 6 frames, so 20 frames leave ample time for a call that was wrongly kept.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(ran, 0);
}

TEST_F(WorldTest, StopAllCallsCancelsPendingAndLeavesHostUsable) {
  eng::Object* host = w.CreateObject("host");
  auto* r = host->AddComponent<Recorder>();
  int ran = 0;
  // The weights 1 and 10 show which call ran: 10 means only the one made after StopAllCalls, 11
  // would mean both.
  r->CallAfterSeconds(0.05f, [&] { ran += 1; });
  r->StopAllCalls();
  r->CallNextFrame([&] { ran += 10; });
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(ran, 10);
}

TEST_F(WorldTest, HandlesAndLookups) {
  eng::Object* a = w.CreateObject("a");
  eng::Object* b = w.CreateObject("b", a);
  b->SetTag("T");
  eng::Object* c = w.CreateObject("c");
  c->SetTag("T");
  EXPECT_EQ(w.FindWithTag("T"), (std::vector<eng::Object*>{b, c}));
  EXPECT_EQ(a->FindChild("b"), b);
  EXPECT_EQ(a->FindChild("c"), nullptr);
  eng::ObjectHandle h = b->Handle();
  w.Destroy(b);
  EXPECT_EQ(h.Get(), b);  // until the sweep
  w.Sweep();
  EXPECT_EQ(h.Get(), nullptr);
  // a new object in the freed slot is not the old handle's
  eng::Object* d = w.CreateObject("d");
  EXPECT_EQ(h.Get(), nullptr);
  EXPECT_EQ(d->Handle().Get(), d);
}

TEST_F(WorldTest, ReparentKeepsWorldPlacement) {
  eng::Object* p = w.CreateObject("p");
  p->SetLocalPosition({100, 50, 0});
  p->SetLocalScale({2, 2, 1});
  eng::Object* c = w.CreateObject("c");
  c->SetLocalPosition({10, 10, 5});
  c->SetParent(p, true);
  // The local values undo the parent's offset and scale: (10 - 100) / 2 = -45 and (10 - 50) / 2 =
  // -20, while z keeps 5. In the same way a scale of 1 becomes 1 / 2.
  EXPECT_EQ(c->LocalPosition(), eng::Vec3(-45, -20, 5));
  EXPECT_EQ(c->Position(), eng::Vec3(10, 10, 5));
  EXPECT_EQ(c->LocalScale(), eng::Vec3(0.5f, 0.5f, 1));
  eng::Object* r = w.CreateObject("r");
  r->SetLocalEuler({0, 0, 90});
  eng::Object* k = w.CreateObject("k");
  k->SetLocalPosition({0, 10, 0});
  k->SetParent(r, true);
  // Undoing the 90 degree turn involves rounding, hence a tolerance here where the checks above
  // are exact.
  EXPECT_NEAR(k->Position().x, 0, 1e-4);
  EXPECT_NEAR(k->Position().y, 10, 1e-4);
  EXPECT_NEAR(k->Euler().z, 0, 1e-4);
}

class Plain : public eng::Component {};

// Objects still alive at exit go in the world's own teardown, before the slot and component tables they
// unregister from (the sanitizer build reports a write into freed memory otherwise).
TEST(WorldExitTest, ObjectsAliveAtExitGoBeforeTheTablesTheyUnregisterFrom) {
  // In this style the child process starts the test binary afresh and runs only this test, so its
  // world does not inherit objects from earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // std::exit runs the destructors of static objects, which is the teardown under test. An error
  // there would change the exit code and fail the expectation.
  EXPECT_EXIT(
      {
        eng::Object* a = eng::World::Get().CreateObject("a");
        eng::World::Get().CreateObject("b", a)->AddComponent<Plain>();
        a->AddComponent<Plain>();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
