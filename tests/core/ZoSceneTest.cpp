/*
 * Runs scene routines, waits and the push, pop and change calls through headless frames, then
 * checks a routine manager on its own. The test scene writes a trace entry per routine run, so
 * order and step numbers are compared as whole lists. The fixture gives each test a new world with
 * one root scene; a test sets flags on that scene and then steps frames to make them act. Pushed
 * scenes come from templates built in memory, except where a scene is asked for by name.
 */
#include "core/ZoScene.h"

#include <gtest/gtest.h>

#include "core/ZoStateManager.h"
#include "engine/World.h"
#include "input/ZoPadManager.h"
#include "library/Utility/Register.h"
#include "tests/core/CoreTestUtil.h"

// A scene whose routines record "<routine><step>" each time they run.
class TestStackScene : public ZoScene {
 public:
  std::vector<std::string> Trace;
  int Leaves = 0;
  bool SwitchToB = false;
  bool RequestAAgain = false;
  bool StartWait = false;

  // The flags are read after the trace entry and the step increase, so a request never hides the
  // run that made it. SwitchToB and StartWait clear themselves and act once; RequestAAgain repeats
  // its request on each run until the test clears it. With both requests set, the one for RoutineB
  // is assigned last and wins.
  void RoutineA() {
    Trace.push_back("A" + std::to_string(mSequence));
    ++mSequence;
    if (RequestAAgain) mNextState = State(&TestStackScene::RoutineA, this);
    if (SwitchToB) {
      SwitchToB = false;
      mNextState = State(&TestStackScene::RoutineB, this);
      Trace.push_back("A-after-request");
    }
    if (StartWait) {
      StartWait = false;
      BeginWait(0.3f);
    }
  }
  void RoutineB() {
    Trace.push_back("B" + std::to_string(mSequence));
    ++mSequence;
  }
  // Only files the request: RoutineA first runs in the next frame. Start(5) makes its first entry
  // "A5".
  void Start(int initialSequence = 0) {
    mInitialSequence = initialSequence;
    mNextState = State(&TestStackScene::RoutineA, this);
  }
  // An empty state is a request too: it ends the running routine and names no successor.
  void StopRoutine() { mNextState = State(); }
  int Sequence() const { return mSequence; }

 protected:
  void OnLeaveScene() override { ++Leaves; }
};

// A type of its own, so that looking up a child scene by type cannot be answered by a plain
// TestStackScene.
class TestDialogScene : public TestStackScene {};

// Counts frames on an object below a scene.
class TestFrameCounter : public eng::Component {
 public:
  int Frames = 0;
  void OnFrame() override { ++Frames; }
};

// Templates name component types by string, so a class needs its registered name before PushScene
// can build it.
ZO_REGISTER(TestStackScene) { Base<ZoScene>("ZoScene"); }
ZO_REGISTER(TestDialogScene) { Base<TestStackScene>("TestStackScene"); }
ZO_REGISTER(TestFrameCounter) {}

namespace {

// One root object with a single component of the given type. The instance gets "(Clone)" added to
// its name: "Plain" is found as "Plain(Clone)".
std::shared_ptr<eng::Template> SceneTemplate(const std::string& name, const std::string& type) {
  auto t = std::make_shared<eng::Template>();
  t->path = "test/" + name;
  t->root = {{"name", name}, {"components", nlohmann::json::array({{{"type", type}}})}};
  return t;
}

class ZoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    mRunner = std::make_unique<eng::HeadlessRunner>(coretest::HeadlessOptions(mData.Path()));
    ASSERT_TRUE(mRunner->Ok()) << mRunner->Error();
    eng::Object* rootObj = eng::World::Get().CreateObject("Root");
    mRoot = rootObj->AddComponent<TestStackScene>();
  }
  void TearDown() override {
    // Echo is switched back on only after the runner is gone, so anything logged while it shuts
    // down stays quiet too.
    mRunner.reset();
    eng::Log::SetEcho(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) mRunner->Step();
  }

  // Declared before the runner, so it is destroyed after it and the folder outlives its user.
  coretest::TempDir mData;
  std::unique_ptr<eng::HeadlessRunner> mRunner;
  TestStackScene* mRoot = nullptr;
};

TEST_F(ZoSceneTest, RequestedRoutineStartsNextFrameAfterTheRunningOneFinishes) {
  mRoot->Start();
  Frames(2);
  // Frames 1 and 2 gave A0 and A1. Frame 3 runs A2 to its end although B is already requested, and
  // frames 4 and 5 give B0 and B1.
  mRoot->SwitchToB = true;
  Frames(3);
  EXPECT_EQ(mRoot->Trace, (std::vector<std::string>{"A0", "A1", "A2", "A-after-request", "B0", "B1"}));
}

TEST_F(ZoSceneTest, InitialSequenceIsUsedOnceThenReset) {
  mRoot->Start(5);
  Frames(1);
  mRoot->SwitchToB = true;
  Frames(2);
  EXPECT_EQ(mRoot->Trace, (std::vector<std::string>{"A5", "A6", "A-after-request", "B0"}));
}

TEST_F(ZoSceneTest, ReRequestingTheRunningRoutineKeepsItsStep) {
  mRoot->Start();
  // Each run now requests the same routine on the same object. If that counted as a change, the
  // trace would read A0 three times.
  mRoot->RequestAAgain = true;
  Frames(3);
  EXPECT_EQ(mRoot->Trace, (std::vector<std::string>{"A0", "A1", "A2"}));
  mRoot->RequestAAgain = false;
  mRoot->StopRoutine();
  Frames(2);
  EXPECT_EQ(mRoot->Trace.size(), 3u);
}

TEST_F(ZoSceneTest, WaitCountsDownFrameTimeIncludingTheFrameThatStartedIt) {
  mRoot->Start();
  mRoot->StartWait = true;
  Frames(1);  // sets 0.3 s and already counts 1/60 down
  EXPECT_TRUE(mRoot->Waiting());
  // 0.3 s is exactly 18 frames of 1/60 s. Checking at 17 and 19 keeps float rounding at the
  // boundary out of the result.
  Frames(16);  // 17/60 s elapsed
  EXPECT_TRUE(mRoot->Waiting());
  Frames(2);  // 19/60 s > 0.3 s
  EXPECT_FALSE(mRoot->Waiting());
}

TEST_F(ZoSceneTest, PushMakesAChildAndDisablesThePusherEvenWithDeactivateTrue) {
  eng::Object* below = eng::World::Get().CreateObject("Widget", mRoot->GetObject());
  auto* counter = below->AddComponent<TestFrameCounter>();
  mRoot->Start();
  Frames(1);
  ZoScene* pushed = mRoot->PushScene(SceneTemplate("Dialog", "TestDialogScene"), true);
  ASSERT_NE(pushed, nullptr);
  EXPECT_EQ(pushed->GetObject()->Parent(), mRoot->GetObject());
  EXPECT_EQ(pushed->ParentScene(), mRoot->GetObject());
  EXPECT_FALSE(mRoot->Enabled());
  // Read after the push, so the difference covers just the three frames below. The counter would
  // stand still if the push had deactivated the root object and not only its scene component.
  const int framesBefore = counter->Frames;
  Frames(3);
  EXPECT_EQ(mRoot->Trace.size(), 1u);               // the pusher's routine stopped
  EXPECT_EQ(counter->Frames, framesBefore + 3);     // objects below it keep running
}

TEST_F(ZoSceneTest, PopWithoutParentSceneOnlyDisables) {
  mRoot->PopScene();
  Frames(1);
  EXPECT_FALSE(mRoot->Enabled());
  EXPECT_EQ(mRoot->Leaves, 0);
  EXPECT_NE(eng::World::Get().Find("Root"), nullptr);
}

TEST_F(ZoSceneTest, DialogPoppedWithoutDestroyIsStillFoundByTheParent) {
  auto* dialog = static_cast<TestDialogScene*>(mRoot->PushScene(SceneTemplate("Dialog", "TestDialogScene"), false));
  ASSERT_NE(dialog, nullptr);
  // With false the object stays in the world as a child of the root, which keeps `dialog` valid
  // after the frame. The default argument would have it destroyed by then.
  dialog->PopScene(false);
  Frames(1);
  EXPECT_TRUE(mRoot->Enabled());
  EXPECT_EQ(dialog->Leaves, 1);
  EXPECT_EQ(mRoot->GetChildScene<TestDialogScene>(), dialog);
}

TEST_F(ZoSceneTest, PopDestroysThePoppedSceneAtTheEndOfTheFrame) {
  ZoScene* dialog = mRoot->PushScene(SceneTemplate("Dialog", "TestDialogScene"), false);
  ASSERT_NE(dialog, nullptr);
  // A handle is needed because the object dies in the frame below: Get() then gives null, while
  // `dialog` would dangle.
  eng::ObjectHandle handle = dialog->GetObject()->Handle();
  dialog->PopScene();
  EXPECT_NE(handle.Get(), nullptr);  // still there until the sweep
  Frames(1);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(mRoot->Enabled());
}

TEST_F(ZoSceneTest, ChangeKeepsTheLevelAndHandsOnTheParentScene) {
  auto* first = static_cast<TestStackScene*>(mRoot->PushScene(SceneTemplate("First", "TestStackScene"), false));
  ASSERT_NE(first, nullptr);
  eng::ObjectHandle firstHandle = first->GetObject()->Handle();
  ZoScene* second = first->ChangeScene("TestChangedScene");  // tests/core/fixtures/GameScenes
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetObject()->Parent(), mRoot->GetObject());
  EXPECT_EQ(second->ParentScene(), mRoot->GetObject());
  // The leave notice comes inside ChangeScene. It has to be read before the next frame, which
  // destroys `first`.
  EXPECT_EQ(first->Leaves, 1);
  EXPECT_FALSE(mRoot->Enabled());  // a change does not re-enable the scene below
  Frames(1);
  EXPECT_EQ(firstHandle.Get(), nullptr);
  // Popping the changed scene returns to the root.
  second->PopScene();
  // Re-enabling the scene below happens within PopScene itself; no frame runs in between.
  EXPECT_TRUE(mRoot->Enabled());
}

TEST_F(ZoSceneTest, ChangeByNameResetsPadStatesEvenWhenTheTemplateIsMissing) {
  eng::Object* padObj = eng::World::Get().CreateObject("Pad");
  auto* pad = padObj->AddComponent<ZoPadManager>();
  // Set by hand, and no frame runs before the check, so only the ChangeScene call can have cleared
  // it.
  pad->ButtonStateMap1P[ZoPadManager::PadButton::POSITIVE] = ZoPadManager::ButtonState::Pressed;
  EXPECT_EQ(mRoot->ChangeScene("NoSuchScene"), nullptr);
  EXPECT_EQ(pad->ButtonStateMap1P[ZoPadManager::PadButton::POSITIVE], ZoPadManager::ButtonState::None);
  EXPECT_EQ(mRoot->PushScene("NoSuchScene"), nullptr);
  Frames(1);
  EXPECT_TRUE(mRoot->Enabled());
  EXPECT_NE(eng::World::Get().Find("Root"), nullptr);
}

TEST_F(ZoSceneTest, TemplateWithoutSceneReturnsNullAndLeavesTheInstance) {
  auto plain = SceneTemplate("Plain", "TestFrameCounter");
  // The instance is created before the missing scene is noticed, so null does not mean that
  // nothing was added to the world.
  EXPECT_EQ(mRoot->PushScene(plain, false), nullptr);
  EXPECT_TRUE(mRoot->Enabled());
  EXPECT_EQ(mRoot->ChangeScene(plain), nullptr);
  Frames(1);
  EXPECT_EQ(mRoot->Leaves, 0);
  EXPECT_NE(eng::World::Get().Find("Root"), nullptr);
  EXPECT_NE(eng::World::Get().Find("Plain(Clone)"), nullptr);
}

// ---- ZoStateManager ----

struct StateOwner {
  ZoStateManager State;
  std::vector<std::string> Trace;
  int First() {
    Trace.push_back("first" + std::to_string(State.Sequence()));
    // The step is 0 as soon as this returns, so the next line stores 0 + 1 = 1 for Second, not 4 +
    // 1 = 5.
    State.ChangeState(&StateOwner::Second, this);
    State.SetSequence(State.Sequence() + 1);  // old code after the change moves the new routine on
    return 0;
  }
  int Second() {
    Trace.push_back("second" + std::to_string(State.Sequence()));
    return 0;
  }
};

TEST(ZoStateManagerTest, ChangeResetsTheStepAtOnce) {
  StateOwner o;
  o.State.Execute();  // no routine: nothing happens
  EXPECT_TRUE(o.Trace.empty());
  o.State.ChangeState(&StateOwner::First, &o);
  // Must follow ChangeState, which would set the 4 back to 0.
  o.State.SetSequence(4);
  o.State.Execute();
  o.State.Execute();
  EXPECT_EQ(o.Trace, (std::vector<std::string>{"first4", "second1"}));
  o.State.ChangeState(nullptr);
  o.State.Execute();
  EXPECT_EQ(o.Trace.size(), 2u);
  EXPECT_FALSE(o.State.HasState());
}

}  // namespace
