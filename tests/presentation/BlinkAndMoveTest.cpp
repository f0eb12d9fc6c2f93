/*
 * Drives the blink and move-animation components frame by frame and checks what they write to
 * their own object: a MeshRenderer's tint alpha, a Sprite's animation and frame index, or the
 * object's scale. The blink tests depend on game time, while the move tests change the local
 * position between frames. Where FirstUpdate is called, it comes before the first movement or
 * timed frame.
 */
#include "presentation/SpriteTexAnim.h"
#include "presentation/ZoAnimWhenMove.h"
#include "presentation/ZoAnimWhenMove2.h"
#include "presentation/ZoAnimWhenMove3.h"
#include "presentation/ZoBlink.h"
#include "presentation/ZoBlink2.h"

#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec3;

class BlinkAndMoveTest : public EngineTest {};

TEST_F(BlinkAndMoveTest, BlinkSwingsBetweenZeroAndHalf) {
  eng::Object* o = NewObject("blink");
  auto* r = o->AddComponent<eng::MeshRenderer>();
  r->TintColor = eng::Color(0.3f, 0.4f, 0.5f, 0.5f);
  auto* b = o->AddComponent<ZoBlink>();
  // Game time advances 0.25 s a frame; check it at whole seconds.
  eng::Time::Reset(0.25f);
  // A triangle wave with a period of 4 s: up 0.25 a second to 0.5 at t = 2, down to 0 at t = 4, so
  // t = 5 repeats t = 1.
  const float expected[] = {0.25f, 0.5f, 0.25f, 0, 0.25f};  // t = 1, 2, 3, 4, 5
  for (int s = 1; s <= 5; ++s) {
    for (int k = 0; k < 4; ++k) eng::Time::Advance(0.25f);
    Frame(b);
    EXPECT_NEAR(r->TintColor.a, expected[s - 1], 1e-5f) << "t = " << s;
  }
  EXPECT_EQ(r->TintColor.r, 0.3f);  // the colour channels stay
}

TEST_F(BlinkAndMoveTest, Blink2CyclesFadeShowFadeHide) {
  eng::Object* o = NewObject("blink2");
  auto* r = o->AddComponent<eng::MeshRenderer>();
  auto* b = o->AddComponent<ZoBlink2>();
  FirstUpdate(b);
  EXPECT_EQ(r->TintColor.a, 1.0f);
  eng::Time::Reset(0.25f);
  std::vector<float> got;
  // The 0.1 s hide is shorter than a frame but still takes a whole one: frame 16 ends the fade at
  // 0, frame 17 stays 0, and frame 18 starts again at 0.25 with no leftover time carried in.
  for (int i = 0; i < 22; ++i) {
    Frame(b);
    got.push_back(r->TintColor.a);
  }
  // Fade in over 1 s, shown until 3 s, fade out over 1 s, hidden 0.1 s, fade in again.
  const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       0.75f, 0.5f, 0.25f, 0, 0, 0.25f, 0.5f, 0.75f, 1, 1};
  // Must stop the test on a mismatch, because the loop below indexes both vectors by got's size.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-5f) << "frame " << i + 1;
}

TEST_F(BlinkAndMoveTest, MoveStepsAFramePerIntervalDistance) {
  struct Case {
    float stepPixels;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {5, 12, 3},    // 20 >= 16 on the fourth frame; remainders carried: steps at 4, 7, 10
      {100, 3, 3},   // a jump counts at most IntervalDistance: one step per frame
      {0, 10, 0},
  };
  for (const auto& c : cases) {
    // Each case needs a new walker: the first ends with 60 - 3 * 16 = 12 pixels still carried,
    // which would shift the next count.
    eng::Object* o = NewObject("walker");
    auto* s = o->AddComponent<Sprite>();
    auto* m = o->AddComponent<ZoAnimWhenMove>();
    FirstUpdate(m);
    for (int i = 0; i < c.frames; ++i) {
      o->SetLocalPosition(o->LocalPosition() + Vec3(c.stepPixels, 0, 0));
      Frame(m);
    }
    EXPECT_EQ(s->FrameIndex, c.expectedSteps) << c.stepPixels;
  }
}

TEST_F(BlinkAndMoveTest, Move2PicksTheAnimationByDirection) {
  eng::Object* o = NewObject("walker2");
  auto* s = o->AddComponent<Sprite>();
  auto* m = o->AddComponent<ZoAnimWhenMove2>();
  m->AnimationIndexWhenMovedLeft = 2;
  m->AnimationIndexWhenMovedRight = 3;
  FirstUpdate(m);
  o->SetLocalPosition(Vec3(-4, 0, 0));
  Frame(m);
  EXPECT_EQ(m->AnimationIndex(), 2);
  o->SetLocalPosition(Vec3(-4, 10, 0));  // no horizontal movement: kept
  Frame(m);
  EXPECT_EQ(s->AnimationIndex, 2);
  o->SetLocalPosition(Vec3(-3, 10, 0));
  Frame(m);
  EXPECT_EQ(s->AnimationIndex, 3);
  // Switched off it does not follow; switched on, the movement since then counts (clamped).
  m->EnableUpdate = false;
  // The last followed position stays at x = -3, so the first frame after switching on sees a move
  // of -297: leftward, and clamped to a single frame step.
  o->SetLocalPosition(Vec3(-300, 10, 0));
  Frame(m);
  EXPECT_EQ(s->AnimationIndex, 3);
  m->EnableUpdate = true;
  // Read after the switched-off frame, so only the catch-up step is counted.
  int before = s->FrameIndex;
  Frame(m);
  EXPECT_EQ(s->AnimationIndex, 2);
  EXPECT_EQ(s->FrameIndex, before + 1);
}

TEST_F(BlinkAndMoveTest, Move3MirrorsOnlyWhileAnAnimationPlays) {
  eng::Object* o = NewObject("walker3");
  auto* s = o->AddComponent<Sprite>();
  auto* m = o->AddComponent<ZoAnimWhenMove3>();
  FirstUpdate(m);
  o->SetLocalPosition(Vec3(10, 0, 0));
  Frame(m);
  EXPECT_EQ(o->LocalScale(), Vec3(1, 1, 1));  // animation 0: never mirrored
  s->AnimationIndex = 1;
  o->SetLocalPosition(Vec3(20, 0, 0));
  Frame(m);
  // Moving right mirrors x; the move back from 20 to 15 below restores it.
  EXPECT_EQ(o->LocalScale(), Vec3(-1, 1, 1));
  o->SetLocalPosition(Vec3(15, 0, 0));
  Frame(m);
  EXPECT_EQ(o->LocalScale(), Vec3(1, 1, 1));
  // The object has travelled 25 pixels, more than the 16 that step ZoAnimWhenMove, yet this
  // component leaves the frame alone.
  EXPECT_EQ(s->FrameIndex, 0);
}

TEST_F(BlinkAndMoveTest, MoveComponentsWithoutASpriteRemoveThemselves) {
  eng::Object* o = NewObject("bare");
  auto* m1 = o->AddComponent<ZoAnimWhenMove>();
  auto* m2 = o->AddComponent<ZoAnimWhenMove2>();
  auto* m3 = o->AddComponent<ZoAnimWhenMove3>();
  runner->Step();  // first update, then the sweep
  EXPECT_EQ(CountLinesContaining("W Component ZoSpriteAnimation not found."), 3);
  // Looked up through the object because the sweep has removed the components; m1 to m3 must not
  // be dereferenced from here on.
  EXPECT_EQ(o->GetComponent<ZoAnimWhenMove>(), nullptr);
  EXPECT_EQ(o->GetComponent<ZoAnimWhenMove2>(), nullptr);
  EXPECT_EQ(o->GetComponent<ZoAnimWhenMove3>(), nullptr);
  (void)m1; (void)m2; (void)m3;
}

}  // namespace
