/*
 * Drives the tweener, translater, throw and jump components frame by frame and compares object
 * positions with values worked out by hand. Some tests start a script whose commands attach the
 * component; others add it in code and set its fields before the first Frame(). In both cases
 * Frame() moves time on, and the position is read afterwards. Durations in script attributes count
 * ticks of 1/60 s, while the Duration and JumpTime fields are in seconds. Most frame lengths are
 * binary fractions such as 0.25 or 0.125, so sums stay exact and EXPECT_EQ on floats is
 * meaningful.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/motion/ZoTranslater.h"
#include "script/motion/ZoTranslater2.h"
#include "script/motion/ZoTweener.h"
#include "tests/script/ScriptTestUtil.h"

using scripttest::Running;
using scripttest::Script;

namespace {

class MotionTest : public scripttest::ScriptFixture {
 protected:
  // Positions of the object "a" after each engine frame.
  std::vector<eng::Vec3> Track(int frames) {
    // The lookup comes after Frame() because the script creates "a" during the first frame. The
    // far-off sentinel makes a missing object fail the comparison instead of dereferencing null.
    std::vector<eng::Vec3> out;
    for (int f = 0; f < frames; ++f) {
      Frame();
      out.push_back(Find("a") ? Find("a")->LocalPosition() : eng::Vec3(-999, -999, -999));
    }
    return out;
  }
};

TEST_F(MotionTest, MoveExAddsOffsetOverOneSecondOfScriptTime) {
  // 0.25 s frames: five ticks each, the tween starts in the frame after the command.
  Start(Running("<useEmpty id=\"a\"/><setPos id=\"a\" pos=\"5,0,7\"/>"
               "<beginMoveEx id=\"a\" posAdd=\"10,0,3\" duration=\"60\"/>"),
        0.25f);
  auto xs = Track(7);
  // The path from 5 to 15 takes 60 ticks, or 1 s, so each 0.25 s frame adds 2.5. The first 5 is
  // the command's own frame and the second is the tween at elapsed 0.
  const float expected[] = {5, 5, 7.5f, 10, 12.5f, 15, 15};
  for (int f = 0; f < 7; ++f) EXPECT_EQ(xs[f].x, expected[f]) << f;
  EXPECT_EQ(xs[6].z, 7);  // ignorez defaults to true
  EXPECT_EQ(Find("a")->GetComponent<ZoTweener>(), nullptr);
}

TEST_F(MotionTest, TweenEndsExactlyOnItsEndValue) {
  // 50.3 + (7.7 - 50.3) * 1 rounds to 7.7000008 in floats.
  Start(Running("<useEmpty id=\"a\"/><setPos id=\"a\" pos=\"50.3,-17.9,0\"/>"
               "<beginMove id=\"a\" to=\"7.7,0.3,0\" duration=\"6\"/>"),
        0.25f);
  // Six ticks are 0.1 s, less than one 0.25 s frame, so the tween is well past its end by the
  // fourth frame. The exact comparisons hold only if the end value itself is written, not the
  // interpolated one.
  const eng::Vec3 end = Track(4).back();
  EXPECT_EQ(end.x, 7.7f);
  EXPECT_EQ(end.y, 0.3f);
}

TEST_F(MotionTest, MoveChannelsAtOnceWithoutDuration) {
  // The second command overrides only the position, so scale and rotation must survive from the
  // first. Without ignorez="false" the z of 6 would be dropped and 3 would remain.
  Start(Running("<useEmpty id=\"a\"/><beginMoveEx id=\"a\" pos=\"1,2,3\" scale=\"2,2,2\" rot=\"0,0,90\"/>"
               "<beginMove id=\"a\" to=\"4,5,6\" ignorez=\"false\"/>"));
  Frame();
  EXPECT_EQ(Find("a")->LocalPosition(), eng::Vec3(4, 5, 6));
  EXPECT_EQ(Find("a")->LocalScale(), eng::Vec3(2, 2, 2));
  EXPECT_EQ(Find("a")->LocalEuler(), eng::Vec3(0, 0, 90));
}

TEST_F(MotionTest, PauseFreezesScriptTimeTweens) {
  // 240 ticks are 4 s, so the object moves 10 units a second. Two frames pass before the first
  // step, and the third brings x to 2.5, which makes "before" a value in mid-move.
  Start(Running("<useEmpty id=\"a\"/><beginMoveEx id=\"a\" pos=\"40,0,0\" duration=\"240\"/>"), 0.25f);
  Frame();
  Frame();
  Frame();
  const float before = Find("a")->LocalPosition().x;
  mManager->Pause(true);
  Frame();
  Frame();
  EXPECT_EQ(Find("a")->LocalPosition().x, before);
  mManager->Pause(false);
  Frame();
  EXPECT_GT(Find("a")->LocalPosition().x, before);
}

TEST_F(MotionTest, EndMoveLeavesTheObjectWhereItIs) {
  Start(Running("<useEmpty id=\"a\"/><beginMoveEx id=\"a\" pos=\"40,0,0\" duration=\"60\"/>"
               "<frame count=\"20\"/><endMove id=\"a\"/>"),
        0.125f);
  auto xs = Track(7);
  // Tick 20 runs in engine frame 4; the move stops part-way and stays there.
  EXPECT_GT(xs[4].x, 0);
  EXPECT_LT(xs[4].x, 40);
  // Exact equality is right here: once the tweener is gone, nothing writes the position again.
  EXPECT_EQ(xs[6].x, xs[4].x);
  EXPECT_EQ(Find("a")->GetComponent<ZoTweener>(), nullptr);
}

TEST_F(MotionTest, TweenRate) {
  eng::Object* o = eng::World::Get().CreateObject("t");
  auto* t = o->AddComponent<ZoTweener>();
  // The rate depends on the fields and the elapsed time alone, so no frame is run. Mirror reaches
  // 1 at half its duration and is back at 0 at the end. None clamps times outside the range. Loop
  // wraps 2.5 / 2 = 1.25 to 0.25, and MirrorLoop wraps 2.5 to 0.5, which is halfway to its turn at
  // 1. A zero duration gives 1 rather than a division by zero.
  struct Case { ZoTweener::LoopProperty loop; float duration, scale, time, rate; } cases[] = {
      {ZoTweener::Mirror, 2, 1, 0, 0},        {ZoTweener::Mirror, 2, 1, 1, 1},
      {ZoTweener::Mirror, 2, 1, 2, 0},        {ZoTweener::None, 2, 1, -1, 0},
      {ZoTweener::None, 2, 1, 3, 1},          {ZoTweener::Loop, 2, 1, 2.5f, 0.25f},
      {ZoTweener::MirrorLoop, 2, 1, 2.5f, 0.5f}, {ZoTweener::None, 0, 1, 0, 1},
  };
  for (auto c : cases) {
    t->LoopProp = c.loop;
    t->Duration = c.duration;
    t->ScaleFactor = c.scale;
    t->SetElapsedTime(c.time);
    EXPECT_FLOAT_EQ(t->GetTweenRate(), c.rate) << c.loop << " " << c.time;
  }
  t->LoopProp = ZoTweener::None;
  t->Duration = 1;
  t->ScaleFactor = 0.01f;
  t->SetElapsedTime(0.5f);
  // The expected value follows the geometric ease (1 - s^t) / (1 - s). With s = 0.01 and t = 0.5,
  // s^t is 0.1, which gives 0.9 / 0.99. At s = 1 that formula would be 0 / 0, so the linear cases
  // above cover that value.
  EXPECT_NEAR(t->GetTweenRate(), 0.9f / 0.99f, 1e-6);
}

TEST_F(MotionTest, MirrorTweenStopsAtItsDuration) {
  Start("<a/>", 0.25f);
  eng::Object* o = eng::World::Get().CreateObject("m", mRoot);
  auto* t = o->AddComponent<ZoTweener>();
  t->LoopProp = ZoTweener::Mirror;
  t->Duration = 2;
  t->TweenPosition({0, 0, 0}, {10, 0, 0});
  t->UseFlag |= ZoTweener::UseStart;
  std::vector<float> xs;
  for (int f = 0; f < 9; ++f) {
    Frame();
    xs.push_back(o->LocalPosition().x);
  }
  // Engine time: forth to the end at t = 1, back to the start at t = 2, where it stops.
  EXPECT_EQ(xs, (std::vector<float>{0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}));
  EXPECT_EQ(o->GetComponent<ZoTweener>(), nullptr);
}

TEST_F(MotionTest, ZeroDurationShowsTheEndAtOnceAndSuccessorStarts) {
  Start("<a/>", 0.25f);
  eng::Object* o = eng::World::Get().CreateObject("m", mRoot);
  auto* first = o->AddComponent<ZoTweener>();
  first->Duration = 0;
  first->TweenPosition({}, {3, 0, 0});
  first->UseFlag |= ZoTweener::UseStart;
  auto* second = o->AddComponent<ZoTweener>();
  // Disabled, so that it waits for the first tween to enable it instead of running alongside. It
  // starts at 3, where the first one ends, so the handover shows no jump.
  second->SetEnabled(false);
  second->Duration = 0.5f;
  second->TweenPosition({3, 0, 0}, {5, 0, 0});
  second->UseFlag |= ZoTweener::UseStart;
  first->Successor = second;
  Frame();  // first update applies the end values; the first frame stops it and enables the successor
  EXPECT_EQ(o->LocalPosition().x, 3);
  EXPECT_TRUE(second->Enabled());
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(o->LocalPosition().x, 5);
}

// A successor created disabled and set past its end gets its first update when enabled, which shows its end.
TEST_F(MotionTest, SuccessorPastItsEndSnapsBackAtItsFirstUpdate) {
  Start("<a/>", 0.25f);
  eng::Object* o = eng::World::Get().CreateObject("m", mRoot);
  auto* out = o->AddComponent<ZoTweener>();
  auto* back = o->AddComponent<ZoTweener>();
  back->SetEnabled(false);
  for (ZoTweener* t : {out, back}) {
    t->Duration = 0.5f;
    t->UseFlag |= ZoTweener::UseStart;
  }
  out->TweenPosition({}, {5, 0, 0});
  back->TweenPosition({5, 0, 0}, {});
  // Elapsed equals Duration from the outset, so this tween has no visible path. The object still
  // shows 5 in the frame where the first tween ends and is at 0 one frame later.
  back->SetElapsedTime(0.5f);
  out->Successor = back;
  std::vector<float> xs;
  for (int f = 0; f < 5; ++f) {
    Frame();
    xs.push_back(o->LocalPosition().x);
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 2.5f, 5, 0, 0}));
  EXPECT_EQ(o->GetComponent<ZoTweener>(), nullptr);
}

TEST_F(MotionTest, TranslaterMovesAtConstantVelocity) {
  // No duration is given, and the move then lasts one second. Without startVal, deltaVal is the
  // velocity itself: 60 units a second, or 15 per 0.25 s frame.
  Start(Running("<useEmpty id=\"a\"/><beginMoveTr id=\"a\" deltaVal=\"60,0,0\"/>"), 0.25f);
  Track(8);
  // Steps at elapsed 0, 0.25, 0.5, 0.75 and 1 (the last frame still moves): 5 x 15 units.
  EXPECT_EQ(Find("a")->LocalPosition().x, 75);
  EXPECT_EQ(Find("a")->GetComponent<ZoTranslater>(), nullptr);
}

TEST_F(MotionTest, TranslaterAtSixtyFramesFollowsTheFloatClock) {
  Start(Running("<useEmpty id=\"a\"/><beginMoveTr id=\"a\" deltaVal=\"60,0,0\"/>"));
  Track(70);
  // Sixty ticks of 1/60 sum to just under one second in floats, so one more step than in exact time.
  EXPECT_NEAR(Find("a")->LocalPosition().x, 62, 1e-3);
}

TEST_F(MotionTest, TranslaterGrowingVelocityAndRotation) {
  // With startVal present, deltaVal is added to the velocity at each update, not scaled by the
  // frame time. The quarter turn about z maps the object's x axis to the parent's y.
  Start(Running("<useEmpty id=\"a\"/><beginMoveEx id=\"a\" rot=\"0,0,90\"/>"
               "<beginMoveTr id=\"a\" startVal=\"0,0,0\" deltaVal=\"4,0,0\" duration=\"30\"/>"),
        0.25f);
  Track(1);
  // First update grows the velocity to 4 without moving; then 8, 12 at 0.25 s each, along the turned x axis.
  Frame();
  Frame();
  EXPECT_NEAR(Find("a")->LocalPosition().x, 0, 1e-4);
  // The two moving updates cover 8 * 0.25 = 2 and 12 * 0.25 = 3.
  EXPECT_NEAR(Find("a")->LocalPosition().y, 2 + 3, 1e-4);
}

TEST_F(MotionTest, TranslaterWithoutDurationDoesNothing) {
  // The throw has no endPos, unlike the ones below. Neither command attaches a component, yet both
  // count as successful.
  Start(Running("<useEmpty id=\"a\"/><beginMoveTr id=\"a\" deltaVal=\"1\" duration=\"0\"/>"
               "<beginMoveTr2 id=\"a\" force=\"0,300\"/>"));
  Frame();
  EXPECT_EQ(Find("a")->GetComponent<ZoTranslater>(), nullptr);
  EXPECT_EQ(Find("a")->GetComponent<ZoTranslater2>(), nullptr);
  EXPECT_EQ(mManager->LastResult(), ZoResult::Success);
}

TEST_F(MotionTest, ThrowPeaksAndEndsPastItsBound) {
  // The throw comes back to y = 0 at x = 100 but flies on to 200, so the 0 in endPos sets no bound
  // on y. At 100 units a second a frame covers 12.5, and 200 is exactly 16 frames.
  Start(Running("<useEmpty id=\"a\"/><beginMoveTr2 id=\"a\" force=\"100,300\" endPos=\"200,0\"/>"), 0.125f);
  float peak = -1, peakX = 0;
  for (int f = 0; f < 30; ++f) {
    Frame();
    eng::Vec3 p = Find("a")->LocalPosition();
    if (p.y > peak) peak = p.y, peakX = p.x;
  }
  // x = 50 is reached after 0.5 s. Rising at 300 and slowing evenly to zero over that time gives
  // 300 * 0.5 / 2 = 75.
  EXPECT_EQ(peak, 75);
  EXPECT_EQ(peakX, 50);
  EXPECT_EQ(Find("a")->LocalPosition().x, 200);
  EXPECT_EQ(Find("a")->GetComponent<ZoTranslater2>(), nullptr);
}

TEST_F(MotionTest, ThrowEndsBelowItsFloor) {
  Start(Running("<useEmpty id=\"a\"/><beginMoveTr2 id=\"a\" force=\"100,300\" endPos=\"0,-10\"/>"), 0.125f);
  for (int f = 0; f < 40; ++f) Frame();
  // The floor is checked per step, so the object overshoots it. On the same curve y is 0 at 1 s
  // and about -42 at the next 0.125 s step, hence a range and not an exact value.
  EXPECT_LT(Find("a")->LocalPosition().y, -10);
  EXPECT_GT(Find("a")->LocalPosition().y, -200);
  EXPECT_EQ(Find("a")->GetComponent<ZoTranslater2>(), nullptr);
}

TEST_F(MotionTest, JumpRisesAndLands) {
  // The long wait keeps the script running, since the jump is timed in script time.
  Start("<frame count=\"1000\"/>", 0.125f);
  eng::Object* o = eng::World::Get().CreateObject("j", mRoot);
  o->SetLocalPosition({10, 0, 0});
  auto* j = o->AddComponent<ZoJumpTweener>();
  j->JumpTime = 0.5f;
  j->JumpHeight = 30;
  j->JumpWidth = 8;
  j->Jump();
  std::vector<float> ys;
  for (int f = 0; f < 10; ++f) {
    if (f == 2) j->Jump();  // ignored while jumping
    Frame();
    ys.push_back(o->LocalPosition().y);
  }
  // JumpTime covers the rise alone, and the descent takes as long again. Had the second Jump()
  // restarted the motion, the peak would come later than this fourth frame.
  EXPECT_EQ(ys[3], 30);  // 0.5 s of script time
  EXPECT_EQ(ys[7], 0);   // landed after 1 s
  // JumpWidth is the distance of the whole jump: 10 + 8.
  EXPECT_EQ(o->LocalPosition().x, 18);
  EXPECT_FALSE(j->Jumping());
}

}  // namespace
