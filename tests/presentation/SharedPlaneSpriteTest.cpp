/*
 * Tests the sprites that share one unit plane and show part of a texture through the object's
 * scale and the renderer's texture offset and scale. Numbers built from such sprites and a wipe
 * that moves its clip rectangle are covered too. Time comes from ZoScriptTime::DeltaTime, which
 * each test sets by hand before calling Frame. Where fields matter at creation, the object is kept
 * inactive until they are filled, then activated and, for sprites, given its first update.
 */
#include "core/ZoScriptTime.h"
#include "presentation/SpriteSimple.h"
#include "presentation/ZoSprite.h"
#include "presentation/ZoSpriteAnimation.h"
#include "presentation/ZoSpriteNumber.h"
#include "presentation/ZoSpriteUVAnim.h"

#include "PresentationTestKit.h"

namespace {
using namespace presentation_test;
using eng::Vec2;
using eng::Vec3;
using Anim = ZoSpriteAnimation::AnimationInfo;
using Loop = ZoSpriteAnimation::AnimLoop;

class SharedPlaneSpriteTest : public EngineTest {
 protected:
  void TearDown() override {
    // The script clock is static and outlives the test, so a step left in it would run on in the
    // next one.
    ZoScriptTime::DeltaTime = 0;
    EngineTest::TearDown();
  }
  // An animation with `textures` textures (texture i is (i+1) x 2 pixels) and the given animations,
  // set before creation as a template would.
  ZoSpriteAnimation* MakeAnimation(int textures, std::vector<Anim> anims, int index = 0) {
    eng::Object* o = NewObject("figure");
    o->SetActive(false);
    auto* a = o->AddComponent<ZoSpriteAnimation>();
    for (int i = 0; i < textures; ++i) a->Textures.push_back(MakeTexture(i + 1, 2));
    a->Animations = std::move(anims);
    a->AnimationIndex = index;
    // Creation runs when the object first becomes active.
    o->SetActive(true);
    // No engine step runs here, so the first-update hook is called by hand before the animation is
    // used.
    FirstUpdate(a);
    return a;
  }
};

TEST_F(SharedPlaneSpriteTest, SimplePlaneIsAUnitQuadCentredOnTheOrigin) {
  auto m = eng::Resources::LoadMesh("GameMeshes/SimplePlane");
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->vertices.size(), 4u);
  ASSERT_EQ(m->uv.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    // Sides of exactly 1 let the sprites below use LocalScale directly as their size in pixels.
    EXPECT_EQ(std::abs(m->vertices[i].x), 0.5f);
    EXPECT_EQ(std::abs(m->vertices[i].y), 0.5f);
    // (0,0) at the bottom-left, (1,1) at the top-right.
    EXPECT_EQ(m->uv[i].x, m->vertices[i].x + 0.5f);
    EXPECT_EQ(m->uv[i].y, m->vertices[i].y + 0.5f);
  }
}

TEST_F(SharedPlaneSpriteTest, ZoSpriteClipCountsFromTheTop) {
  struct Case {
    eng::Rect clip;
    Vec3 scale;
    Vec2 offset, uvScale;
  };
  // Texture coordinates count from the bottom, so the clip's y has to be turned round. For the top
  // strip the offset is 1 - (0 + 16)/64 = 0.75; for y 48 it is 1 - (48 + 16)/64 = 0.
  const Case cases[] = {
      {{0, 0, 0, 0}, {128, 64, 1}, {0, 0}, {1, 1}},          // no clip: whole texture at pixel size
      {{32, 0, 0, 16}, {128, 64, 1}, {0, 0}, {1, 1}},        // width 0: whole texture too
      {{32, 0, 64, 16}, {64, 16, 1}, {0.25f, 0.75f}, {0.5f, 0.25f}},  // top strip
      {{0, 48, 32, 16}, {32, 16, 1}, {0, 0}, {0.25f, 0.25f}},         // bottom-left corner
  };
  auto tex = MakeTexture(128, 64);
  for (const auto& c : cases) {
    eng::Object* o = NewObject("still");
    auto* s = o->AddComponent<ZoSprite>();
    s->Texture = tex;
    s->ClipRect = c.clip;
    FirstUpdate(s);
    auto* r = o->GetComponent<eng::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    SCOPED_TRACE(testing::Message() << c.clip.x << "," << c.clip.y << "," << c.clip.width);
    EXPECT_EQ(o->LocalScale(), c.scale);
    EXPECT_EQ(r->TextureOffset, c.offset);
    EXPECT_EQ(r->TextureScale, c.uvScale);
    EXPECT_EQ(r->MainTexture, tex);
    // The mesh stays the one shared resource, and only the scale and texture placement differ
    // between sprites.
    EXPECT_EQ(r->MeshData, eng::Resources::LoadMesh("GameMeshes/SimplePlane"));
  }
}

TEST_F(SharedPlaneSpriteTest, FramesAdvanceOnTheScriptClockInSinglePrecision) {
  auto* a = MakeAnimation(4, {{1, 3, 0.1f, Loop::Loop}});
  ZoScriptTime::DeltaTime = 1.0f / 60;
  // The expected frames follow the float sum of the clock steps against the interval.
  std::vector<int> expected, got;
  // This repeats the animation's arithmetic in float on purpose: six steps of 1/60 may land just
  // below or just on 0.1, so a count worked out in exact numbers could be one step off.
  float sum = 0;
  int frame = 1;
  for (int step = 0; step < 40; ++step) {
    Frame(a);
    sum += 1.0f / 60;
    if (sum >= 0.1f) {
      frame = frame == 3 ? 1 : frame + 1;
      // The remainder is kept, not dropped, so late changes do not add up to a slower animation.
      sum = std::fmod(sum, 0.1f);
    }
    expected.push_back(frame);
    got.push_back(a->Frame());
  }
  EXPECT_EQ(got, expected);
  // A tenth of a second is six or seven clock steps, never fewer.
  int firstChange = static_cast<int>(std::find(got.begin(), got.end(), 2) - got.begin()) + 1;
  EXPECT_GE(firstChange, 6);
  EXPECT_LE(firstChange, 7);
  // Frame 3 must be seen and nothing below 1, which shows that the wrap goes from the end frame
  // back to the begin frame and not to 0.
  EXPECT_NE(std::find(got.begin(), got.end(), 3), got.end());
  EXPECT_EQ(*std::min_element(got.begin(), got.end()), 1);
}

TEST_F(SharedPlaneSpriteTest, FrameAssignmentWrapsByTheLoopRule) {
  struct Case {
    Anim anim;
    float step;        // one script-clock step
    int frame;         // frame after the step
    bool running;
  };
  // A step of 0.35 s holds three whole intervals of 0.1 s. The loop rule is applied to the
  // resulting frame number, not to each frame passed on the way.
  const Case cases[] = {
      {{0, 9, 0.1f, Loop::Loop}, 0.35f, 3, true},  // 0.35 s advances 3 frames at once
      {{0, 2, 0.1f, Loop::None}, 0.35f, 2, false}, // past the end: hold 2 and stop
      {{1, 3, 0.1f, Loop::Loop}, 0.35f, 1, true},  // 1 + 3 = 4 wraps to 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anim.BeginFrame << ".." << c.anim.EndFrame);
    auto* a = MakeAnimation(10, {c.anim});
    ZoScriptTime::DeltaTime = c.step;
    Frame(a);
    EXPECT_EQ(a->Frame(), c.frame);
    EXPECT_EQ(a->AnimRunning(), c.running);
  }
  // The remainder stays accumulated: 0.35 mod 0.1 leaves about 0.05 (a little less in floats).
  auto* a = MakeAnimation(10, {{0, 9, 0.1f, Loop::Loop}});
  ZoScriptTime::DeltaTime = 0.35f;
  Frame(a);
  // About 0.05 s is left over, and 0.04 s more makes 0.09, still short of the interval. The 0.02 s
  // after that brings it to about 0.11 and one advance.
  ZoScriptTime::DeltaTime = 0.04f;
  Frame(a);
  EXPECT_EQ(a->Frame(), 3);
  ZoScriptTime::DeltaTime = 0.02f;
  Frame(a);
  EXPECT_EQ(a->Frame(), 4);

  auto* w = MakeAnimation(10, {{2, 4, 0.1f, Loop::Loop}});
  w->SetFrame(7);  // 2 + ((7 - 2) mod 3)
  EXPECT_EQ(w->Frame(), 4);
  w->SetFrame(1);  // below the first frame: kept
  EXPECT_EQ(w->Frame(), 1);

  auto* once = MakeAnimation(3, {{0, 2, 0.1f, Loop::None}});
  // Whether the animation runs follows from the frame assigned: past the end it stops, and a frame
  // inside the range sets it going again.
  once->SetFrame(5);
  EXPECT_FALSE(once->AnimRunning());
  once->SetFrame(1);
  EXPECT_TRUE(once->AnimRunning());
}

TEST_F(SharedPlaneSpriteTest, CurrentLoopRuleChangesTheRecordInUseAtOnce) {
  auto* a = MakeAnimation(10, {{0, 2, 0.1f, Loop::Loop}, {3, 5, 0.1f, Loop::Loop}});
  // This shows frame 1 and leaves about 0.05 s over.
  ZoScriptTime::DeltaTime = 0.15f;
  Frame(a);
  a->SetCurrentLoop(Loop::None);  // the record playing stops at its end without a new index
  EXPECT_EQ(a->Animations[0].Loop, Loop::None);
  EXPECT_EQ(a->Animations[1].Loop, Loop::Loop);
  // Together with the time left over, this carries the frame from 1 well past 2. Under None it is
  // held at 2 and stops.
  ZoScriptTime::DeltaTime = 0.35f;
  Frame(a);
  EXPECT_EQ(a->Frame(), 2);
  EXPECT_FALSE(a->AnimRunning());
  a->AnimationIndex = 7;  // out of range: nothing to change
  // The record to change is found by AnimationIndex, so record 0 keeps its rule although it was
  // the last one played.
  a->SetCurrentLoop(Loop::Loop);
  EXPECT_EQ(a->Animations[0].Loop, Loop::None);
}

TEST_F(SharedPlaneSpriteTest, WithoutAnimationsEachIndexIsAStillFrame) {
  auto* a = MakeAnimation(5, {}, 3);
  ZoScriptTime::DeltaTime = 0.5f;
  for (int i = 0; i < 5; ++i) Frame(a);
  EXPECT_EQ(a->Frame(), 3);
  EXPECT_FALSE(a->AnimRunning());
  EXPECT_EQ(a->GetComponent<eng::MeshRenderer>()->MainTexture, a->Textures[3]);
  // With no animation records the index is itself the frame number. Texture 3 is 4 x 2 pixels,
  // hence the scale.
  EXPECT_EQ(a->Obj().LocalScale(), Vec3(4, 2, 1));
}

TEST_F(SharedPlaneSpriteTest, IndexChangeShowsAtOnceEvenWithTheClockStopped) {
  auto* a = MakeAnimation(6, {{0, 1, 0.1f, Loop::Loop}, {4, 5, 0.1f, Loop::Loop}});
  ZoScriptTime::DeltaTime = 0;
  Frame(a);
  // No time passes in this test, so only the new index can bring up frame 4, the first frame of
  // the second animation.
  a->AnimationIndex = 1;
  Frame(a);
  EXPECT_EQ(a->Frame(), 4);
  EXPECT_EQ(a->GetComponent<eng::MeshRenderer>()->MainTexture, a->Textures[4]);
  for (int i = 0; i < 10; ++i) Frame(a);
  EXPECT_EQ(a->Frame(), 4);  // a paused script freezes it
}

TEST_F(SharedPlaneSpriteTest, IndexesOutOfRangeAreIgnoredWithAWarning) {
  auto* a = MakeAnimation(3, {{0, 2, 0.1f, Loop::Loop}});
  ZoScriptTime::DeltaTime = 0;
  Frame(a);
  eng::Log::Clear();
  a->AnimationIndex = -1;  // as a script may write it
  Frame(a);
  // The same bad index a second time must not log a second warning.
  Frame(a);
  EXPECT_EQ(CountLinesContaining("W sprite: animation index -1 out of range (1 animations) on 'figure'"), 1);
  EXPECT_EQ(a->Frame(), 0);  // the animation playing goes on

  a->Frames = {{0, {0, 0, 1, 2}, {}}, {9, {}, {}}};
  a->SetFrame(1);
  // The clock stands still and the frame was set by hand, so the picture is refreshed directly.
  a->UpdateFrame();
  EXPECT_EQ(CountLinesContaining("W sprite: texture index 9 of frame 1 out of range on 'figure'"), 1);

  auto* b = MakeAnimation(3, {{0, 8, 0.1f, Loop::Loop}});
  // The loop rule accepts 6 because the animation runs from 0 to 8. The number of textures is a
  // separate limit, met only when the frame is shown.
  b->SetFrame(6);  // inside the animation but past the textures
  b->UpdateFrame();
  EXPECT_EQ(CountLinesContaining("W sprite: frame 6 out of range (3 frames)"), 1);
}

TEST_F(SharedPlaneSpriteTest, MissingFrameTextureHidesTheSprite) {
  // The second animation consists of frame 1 alone, the one without a texture, so changing the
  // index switches between a drawable and an empty frame.
  auto* a = MakeAnimation(2, {{0, 1, 0, Loop::Loop}, {1, 1, 0, Loop::Loop}});
  a->Textures[1] = nullptr;
  Frame(a);
  auto* r = a->GetComponent<eng::MeshRenderer>();
  EXPECT_TRUE(r->Enabled());
  a->AnimationIndex = 1;
  Frame(a);
  EXPECT_FALSE(r->Enabled());
  a->AnimationIndex = 0;
  Frame(a);
  EXPECT_TRUE(r->Enabled());
}

TEST_F(SharedPlaneSpriteTest, FramesWithClipsAndPositions) {
  eng::Object* o = NewObject("framed");
  o->SetActive(false);
  auto* a = o->AddComponent<ZoSpriteAnimation>();
  a->Textures = {MakeTexture(64, 32)};
  // Each entry holds a texture index, a clip counted from the top and a position, which is applied
  // because UsePosition is set.
  a->Frames = {{0, {0, 0, 32, 16}, {5, 6, 0}}, {0, {32, 16, 0, 16}, {7, 8, 0}}};
  a->UsePosition = true;
  o->SetActive(true);
  FirstUpdate(a);
  Frame(a);
  auto* r = o->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(o->LocalScale(), Vec3(32, 16, 1));
  // The clip is the top 16 of 32 rows, so the offset is 1 - 16/32 = 0.5.
  EXPECT_EQ(r->TextureOffset, Vec2(0, 0.5f));
  EXPECT_EQ(o->LocalPosition(), Vec3(5, 6, 0));
  // No animations are given, so the index picks an entry of the frame list directly.
  a->AnimationIndex = 1;
  Frame(a);
  // In a frame list width 0 is taken literally, unlike in ZoSprite above, where it means the whole
  // texture.
  EXPECT_EQ(o->LocalScale(), Vec3(0, 16, 1));  // a zero-width clip gives a zero scale
  EXPECT_EQ(o->LocalPosition(), Vec3(7, 8, 0));
}

TEST_F(SharedPlaneSpriteTest, HitTestUsesWorldPositionAndScale) {
  eng::Object* o = NewObject("hit");
  auto* a = o->AddComponent<ZoSpriteAnimation>();
  o->SetLocalPosition(Vec3(100, 50, 0));
  o->SetLocalScale(Vec3(20, 10, 1));
  struct Case {
    Vec3 p;
    bool in;
  };
  // The box is 20 x 10 around (100, 50), so it spans x 90 to 110 and y 45 to 55. The lower edges
  // belong to it and the upper edges do not, which keeps neighbouring sprites from both claiming a
  // shared edge.
  const Case cases[] = {{{100, 50, 0}, true}, {{90, 45, 0}, true}, {{110, 50, 0}, false},
                        {{100, 55, 0}, false}, {{89.9f, 50, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(a->HitTest(c.p), c.in) << c.p.x << "," << c.p.y;
  // With a negative x scale not even the centre counts as a hit.
  o->SetLocalScale(Vec3(-20, 10, 1));
  EXPECT_FALSE(a->HitTest(Vec3(100, 50, 0)));
  EXPECT_FALSE(a->HitTest(Vec3(95, 50, 0)));
}

// Adds to the sprite fixture a maker for numbers whose digits come from a template.
class SpriteNumberTest : public SharedPlaneSpriteTest {
 protected:
  ZoSpriteNumber* MakeNumber(int number, int anchor, int maxDigits = 4) {
    // The digit template has an empty texture list, since these tests read positions and animation
    // indexes and not pictures.
    nlohmann::json digit = {{"name", "digit"},
                            {"components", {{{"type", "ZoSpriteAnimationM"}, {"fields", {{"Textures", nlohmann::json::array()}}}}}}};
    auto tpl = std::make_shared<eng::Template>();
    tpl->path = "digit";
    tpl->root = digit;
    mKeep.push_back(tpl);
    eng::Object* o = NewObject("number");
    o->SetActive(false);
    auto* n = o->AddComponent<ZoSpriteNumber>();
    n->DigitsPrefab = tpl;
    n->Number = number;
    n->Anchor = static_cast<ZoSpriteNumber::NumberAnchor>(anchor);
    n->MaxDigitLength = maxDigits;
    // Activation creates the digits and lays them out; the layout test reads them with no Frame
    // call in between.
    o->SetActive(true);
    return n;
  }
  // Keeps the digit templates alive as long as the fixture itself.
  std::vector<std::shared_ptr<eng::Template>> mKeep;
};

TEST_F(SpriteNumberTest, DigitsAreLaidOutUnitsFirstByTheAnchor) {
  struct Case {
    int number;
    int anchor;  // Left 0, Center 1, Right 2
    int shownNumber;
    std::vector<float> xs;    // x of the active digits, units first
    std::vector<int> digits;  // their animation indexes
  };
  // Digits are 16 apart and placed by their centres. Right puts the units at -8 and goes on
  // leftwards. Left puts the leading digit at 8, so four digits have their units at 8 + 3 * 16 =
  // 56. Center spreads 50 over 32 units, at 8 and -8. A number too long for four digits becomes
  // 9999, and a negative one becomes 0.
  const Case cases[] = {
      {7, 2, 7, {-8}, {7}},
      {1234, 2, 1234, {-8, -24, -40, -56}, {4, 3, 2, 1}},
      {1234, 0, 1234, {56, 40, 24, 8}, {4, 3, 2, 1}},
      {50, 1, 50, {8, -8}, {0, 5}},
      {0, 0, 0, {8}, {0}},
      {12345, 0, 9999, {56, 40, 24, 8}, {9, 9, 9, 9}},
      {-3, 0, 0, {8}, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    auto* n = MakeNumber(c.number, c.anchor);
    EXPECT_EQ(n->Number, c.shownNumber);
    std::vector<float> xs;
    std::vector<int> digits;
    for (size_t i = 0; i < 4; ++i) {
      eng::Object* d = n->DigitObject(i);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->Parent(), n->GetObject());
      // Digit objects exist for all four places, and those the number does not need are inactive,
      // not absent.
      if (!d->ActiveSelf()) continue;
      xs.push_back(d->LocalPosition().x);
      digits.push_back(d->GetComponent<ZoSpriteAnimationM>()->AnimationIndex);
    }
    EXPECT_EQ(xs, c.xs);
    EXPECT_EQ(digits, c.digits);
  }
}

TEST_F(SpriteNumberTest, ChangingTheNumberRelaysOutOnlyWhenTheCountChanges) {
  auto* n = MakeNumber(99, 2);
  n->Number = 100;
  Frame(n);
  EXPECT_TRUE(n->DigitObject(2)->ActiveSelf());
  // The hundreds digit is the third from the right: -8 - 2 * 16 = -40.
  EXPECT_EQ(n->DigitObject(2)->LocalPosition().x, -40);
  EXPECT_EQ(n->DigitObject(2)->GetComponent<ZoSpriteAnimationM>()->AnimationIndex, 1);
  // Going from three digits to one must hide the spare objects as well as change the units.
  n->Number = 5;
  Frame(n);
  EXPECT_FALSE(n->DigitObject(1)->ActiveSelf());
  EXPECT_EQ(n->DigitObject(0)->GetComponent<ZoSpriteAnimationM>()->AnimationIndex, 5);
}

TEST_F(SharedPlaneSpriteTest, UVAnimRevealsFromTheChosenEdge) {
  struct Case {
    ZoSpriteUVAnim::AnimTypes type;
    eng::Rect start, half;  // clip after the first update and after one second of two
  };
  using T = ZoSpriteUVAnim::AnimTypes;
  // The edge where the wipe begins stays fixed while the clip grows. RightToLeft moves x from 128
  // to 64 as the width grows to 64, so the right edge stays at 128. For TopToBottom the top edge
  // stays at 64, because this clip counts y from the bottom.
  const Case cases[] = {
      {T::LeftToRight, {0, 0, 0, 64}, {0, 0, 64, 64}},
      {T::RightToLeft, {128, 0, 0, 64}, {64, 0, 64, 64}},
      {T::TopToBottom, {0, 64, 128, 0}, {0, 32, 128, 32}},
      {T::BottomToTop, {0, 0, 128, 0}, {0, 0, 128, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.type));
    eng::Object* o = NewObject("wipe");
    o->SetActive(false);
    auto* w = o->AddComponent<ZoSpriteUVAnim>();
    w->Texture = MakeTexture(128, 64);
    // This is the full clip the wipe ends with; the first update replaces it with the empty
    // starting one.
    w->ClipRect = eng::Rect(0, 0, 128, 64);
    w->ClipEnabled = true;
    w->AnimType = c.type;
    o->SetActive(true);
    FirstUpdate(w);
    EXPECT_EQ(w->ClipRect, c.start);
    ZoScriptTime::DeltaTime = 1;
    Frame(w);
    EXPECT_EQ(w->ClipRect, c.half);
    // Size follows the clip, so the visible part is uncovered and not stretched.
    EXPECT_EQ(w->Size, Vec2(c.half.width, c.half.height));
    Frame(w);  // exactly the duration: still playing
    EXPECT_TRUE(w->Playing());
    // Only now is the time past the two seconds: the wipe stops and the full clip is back.
    Frame(w);
    EXPECT_FALSE(w->Playing());
    EXPECT_EQ(w->ClipRect, eng::Rect(0, 0, 128, 64));
    // Stops the clock again so that the next case is set up with no time passing.
    ZoScriptTime::DeltaTime = 0;
  }
}

}  // namespace
