// The drag behaviour that scripts attach: holding, the smoothed stick movement, the limits and the
// rewind, all on the script clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/ZoScriptTime.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/ZoPadManager.h"
#include "script/ZoDragControl.h"

namespace {

// Tests the behaviour without a script or a manager: the fixture sets the script clock and the
// input flags itself.
class DragControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::World::Get().Reset();
    eng::Input::Reset();
    eng::Time::Reset(1.0f / 60.0f);
    Clear();
    eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetLocalPosition(eng::Vec3(0, 0, -10));
    cam->AddComponent<eng::Camera>();
    mObj = eng::World::Get().CreateObject("box");
    mDrag = mObj->AddComponent<ZoDragControl>();
    // Must not be zero, or the drag stands still, as the stopped-clock test shows.
    ZoScriptTime::DeltaTime = 1.0f / 60.0f;
  }
  void TearDown() override {
    Clear();
    ZoScriptTime::DeltaTime = 0;
    eng::World::Get().Reset();
  }
  // These inputs are statics that outlive the world, so they are cleared both before and after
  // each test.
  static void Clear() {
    Q_InGameBtn::Space_InGame = false;
    Q_InGamebtnController::Q_IsA = false;
    Q_InGamebtnController::Q_Input = eng::Vec3();
  }
  void Frame() {
    eng::Input::BeginFrame();
    eng::World::Get().Frame();
    eng::Time::Advance(1.0f / 60.0f);
  }
  eng::Object* mObj = nullptr;
  ZoDragControl* mDrag = nullptr;
};

// The stick adds 1 per frame and 0.4 of the last step is kept, so steps approach 1 / (1 - 0.4),
// about 1.67. The expected values are built in float in the same way, so that rounding agrees.
TEST_F(DragControlTest, HoldingDMovesBySmoothedSteps) {
  Q_InGamebtnController::Q_Input = eng::Vec3(1, 0, 0);
  std::vector<float> steps;
  float last = 0;
  for (int i = 0; i < 4; ++i) {
    Frame();
    steps.push_back(mObj->Position().x - last);
    last = mObj->Position().x;
  }
  // v = 1 + 0.4 v: 1, 1.4, 1.56, 1.624 (single precision).
  const float v1 = 1, v2 = 1 + v1 * 0.4f, v3 = 1 + v2 * 0.4f, v4 = 1 + v3 * 0.4f;
  EXPECT_FLOAT_EQ(steps[0], v1);
  EXPECT_FLOAT_EQ(steps[1], v2);
  EXPECT_FLOAT_EQ(steps[2], v3);
  EXPECT_FLOAT_EQ(steps[3], v4);
}

// Both the stick and the hold button are active here, and neither may have an effect.
TEST_F(DragControlTest, NothingMovesWhileTheScriptClockIsStopped) {
  ZoScriptTime::DeltaTime = 0;
  Q_InGamebtnController::Q_Input = eng::Vec3(1, 0, 0);
  Q_InGameBtn::Space_InGame = true;
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(mObj->Position(), eng::Vec3());
  EXPECT_EQ(mDrag->State(), ZoDragControl::TouchState::None);
}

TEST_F(DragControlTest, RangeLimitsTheStickWhateverUseRangeSays) {
  struct Case {
    eng::Rect range;
    bool useRange;
    float maxX;
  };
  // The rectangle starts at -10 and is 20 wide, so its right edge is 10. An empty rectangle sets
  // no limit; 1e9 marks that case.
  for (const Case& c : {Case{eng::Rect(-10, -10, 20, 20), false, 10}, Case{eng::Rect(-10, -10, 20, 20), true, 10},
                        Case{eng::Rect(), false, 1e9f}}) {
    // Gives each case a new object at the origin; mDrag and mObj point to the new ones afterwards.
    TearDown();
    SetUp();
    mDrag->Range = c.range;
    mDrag->UseRange = c.useRange;
    Q_InGamebtnController::Q_Input = eng::Vec3(1, 0, 0);
    // Without a limit, 30 frames at up to 1.67 each add up to about 48.9, well past the 40 checked
    // below.
    for (int i = 0; i < 30; ++i) Frame();
    if (c.maxX < 1e9f) EXPECT_EQ(mObj->Position().x, c.maxX);
    else EXPECT_GT(mObj->Position().x, 40);
  }
}

TEST_F(DragControlTest, AHoldOutsideTheScreenRangeDoesNotTakeHold) {
  eng::Input::TouchDown(0, eng::Vec2(5, 5));  // world x about -422: outside -240..240
  // The finger is up again before the frame, so the hold comes from Space_InGame while the last
  // touch position lies outside.
  eng::Input::TouchUp(0, eng::Vec2(5, 5));
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_EQ(mDrag->State(), ZoDragControl::TouchState::None);
}

TEST_F(DragControlTest, AReleasedHoldRewindsOneFrameAfterTheMovementDies) {
  mDrag->Rewind = true;
  mObj->SetPosition(eng::Vec3(3, 4, 0));
  eng::Input::TouchDown(0, eng::Vec2(427, 240));  // the screen centre
  Frame();
  ASSERT_EQ(mDrag->State(), ZoDragControl::TouchState::Touching);
  EXPECT_EQ(mDrag->Origin(), eng::Vec3(3, 4, 0));
  Q_InGamebtnController::Q_Input = eng::Vec3(0, 1, 0);
  for (int i = 0; i < 5; ++i) Frame();
  Q_InGamebtnController::Q_Input = eng::Vec3();
  // Frame() is written out here so that the release falls between BeginFrame and the world's step.
  eng::Input::BeginFrame();
  eng::Input::TouchUp(0, eng::Vec2(427, 240));
  eng::World::Get().Frame();
  EXPECT_EQ(mDrag->State(), ZoDragControl::TouchState::Releasing);
  // The smoothed velocity only reaches zero when it underflows.
  int frames = 0;
  // Each frame leaves 0.4 of the velocity, so a float takes roughly a hundred frames to reach
  // zero. The limit of 400 ends the loop if it never does.
  while (mDrag->State() == ZoDragControl::TouchState::Releasing && frames < 400) {
    Frame();
    ++frames;
  }
  EXPECT_GT(frames, 50);
  EXPECT_EQ(mDrag->State(), ZoDragControl::TouchState::None);
  EXPECT_EQ(mObj->Position(), eng::Vec3(3, 4, 0));
}

// Q_Input stays up throughout, so any sideways movement of p2 can only come from its own key, and
// p1 must show none.
TEST_F(DragControlTest, APlayer2DragFollowsTheirOwnArrowsOnceTheyHaveKeys) {
  eng::World::Get().CreateObject("pad")->AddComponent<ZoPadManager>();
  eng::Object* p1 = eng::World::Get().CreateObject("p1");
  p1->AddComponent<ZoDragControl>();
  eng::Object* p2 = eng::World::Get().CreateObject("p2");
  p2->AddComponent<ZoDragControl>()->Player = 2;
  Q_InGamebtnController::Q_Input = eng::Vec3(0, 1, 0);  // the on-screen pad: up
  Frame();
  // Until player 2 presses a key of theirs, both follow the on-screen pad.
  EXPECT_GT(p2->Position().y, 0);
  const eng::Vec3 shared = p2->Position();
  eng::Input::KeyDown(eng::Input::KeyFromName("Right"));
  for (int i = 0; i < 20; ++i) Frame();
  eng::Input::KeyUp(eng::Input::KeyFromName("Right"));
  EXPECT_GT(p2->Position().x, 20);
  // One shared frame gave a step of 1; what is left of it adds 0.4 + 0.16 + ..., about 0.67, which
  // is under the 2 allowed.
  EXPECT_LT(p2->Position().y, shared.y + 2);  // only the rest of the shared push, dying away
  EXPECT_EQ(p1->Position().x, 0);
  EXPECT_GT(p1->Position().y, 20);
}

}  // namespace
