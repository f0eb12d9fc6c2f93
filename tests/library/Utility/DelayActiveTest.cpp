// Delayed activation on the headless clock (1/60 s a frame), and the small renderer, particle and tween
// components against the fakes.
#include "library/Utility/DelayActive.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/AutoCloneMaterialInstance.h"
#include "library/Utility/CanvasSortOrderChildSet.h"
#include "library/Utility/OnTweenerEnable.h"
#include "library/Utility/ParticleScaler.h"
#include "library/Utility/SortingLayer.h"
#include "tests/library/Utility/UtilityFakes.h"

namespace {
using namespace Quarvo::Utility;
using namespace Quarvo::Utility::Fakes;

// The runner member is built before SetUp and destroyed after TearDown, so each test has its own
// headless engine. The log and the time scale are reached through static calls and are put back by
// hand.
class DelayActiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test steps a runner that did
    // not start.
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    eng::Log::Clear();
    eng::Time::SetTimeScale(1);
  }
  // UnscaledTimeParticlePlaysOnOnlyWhilePaused ends with a scale of 0.01. Left in place, it would
  // stretch the waits of whichever test ran next in the process.
  void TearDown() override { eng::Time::SetTimeScale(1); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) runner.Step();
  }
  // An object with a DelayActive of `delay` seconds, activated between frames.
  eng::Object* Delayed(float delay) {
    eng::Object* o = eng::World::Get().CreateObject("late");
    // Hidden before the component is added, so that delayTime is already set when SetActive(true)
    // starts the activation under test.
    o->SetActive(false);
    o->AddComponent<DelayActive>()->delayTime = delay;
    o->SetActive(true);
    return o;
  }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_F(DelayActiveTest, HiddenAtTheEndOfTheFrameAndShownAfterTheDelayEachActivation) {
  eng::World::Get().CreateObject("base")->AddComponent<DelayActiveBase>();
  eng::Object* o = Delayed(1.0f);
  EXPECT_TRUE(o->ActiveSelf());  // shown until the frame ends
  Steps(1);
  EXPECT_FALSE(o->ActiveSelf());
  int shownAfter = 0;
  // The cap of 120 frames, twice the expected wait, ends the loop even if the object never comes
  // back; the check below then fails instead of the test hanging.
  while (!o->ActiveSelf() && shownAfter < 120) {
    Steps(1);
    ++shownAfter;
  }
  // 1.0 s at 1/60 s a frame is 60 frames. The tolerance of 2 leaves room for float sums of the
  // frame time and for the frame in which the wait starts.
  EXPECT_NEAR(shownAfter, 60, 2);  // about one second
  Steps(3);
  EXPECT_TRUE(o->ActiveSelf());    // the delayed activation is not delayed again
  o->SetActive(false);
  o->SetActive(true);
  Steps(1);
  EXPECT_FALSE(o->ActiveSelf());   // the delay repeats
  // With the step above this makes 62 frames, the 60 of the delay plus the same margin of 2.
  Steps(61);
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(DelayActiveTest, ADelayEndingWithinTheFrameLeavesTheObjectShown) {
  eng::World::Get().CreateObject("base")->AddComponent<DelayActiveBase>();
  // With no delay, the hide at the end of the frame and the show fall into one frame, so no check
  // between steps may see the object hidden.
  eng::Object* o = Delayed(0);
  for (int i = 0; i < 5; ++i) {
    runner.Step();
    EXPECT_TRUE(o->ActiveSelf()) << i;
  }
  o->SetActive(false);
  o->SetActive(true);  // and the next activation is handled as a fresh one
  Steps(2);
  EXPECT_TRUE(o->ActiveSelf());
  // A flag still set here would carry over and make the next activation look like the delayed one.
  EXPECT_FALSE(o->GetComponent<DelayActive>()->enabledFlg);
}

TEST_F(DelayActiveTest, PlayDelayActiveOnAHiddenObjectShowsItAfterTheDelayForGood) {
  eng::World::Get().CreateObject("base")->AddComponent<DelayActiveBase>();
  eng::Object* o = Delayed(0.25f);
  // 0.25 s is 15 frames, so 30 frames finish the hide and show of the first activation before
  // PlayDelayActive is tried.
  Steps(30);
  ASSERT_TRUE(o->ActiveSelf());
  o->SetActive(false);
  // The object is inactive at this point, so the wait cannot depend on the object's own activity;
  // the active base carries it.
  o->GetComponent<DelayActive>()->PlayDelayActive();
  // 10 frames are 0.17 s, short of the 0.25 s delay; the next 10 bring it to 0.33 s, past it.
  Steps(10);
  EXPECT_FALSE(o->ActiveSelf());
  Steps(10);
  EXPECT_TRUE(o->ActiveSelf());
  Steps(5);
  EXPECT_TRUE(o->ActiveSelf());  // not hidden again at the end of the frame it came back in
}

TEST_F(DelayActiveTest, WithoutABaseTheObjectIsShownAtOnceWithAWarning) {
  eng::Object* o = Delayed(1.0f);
  Steps(2);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_TRUE(eng::Log::Contains("W DelayActive: no active DelayActiveBase in the scene; 'late' is shown at once"));
  eng::Object* holder = eng::World::Get().CreateObject("base");
  holder->AddComponent<DelayActiveBase>();
  holder->SetActive(false);  // an inactive base is no base
  // The first activation has already logged its warning. Clearing here lets the count of one line
  // below stand for the second activation alone.
  eng::Log::Clear();
  o->SetActive(false);
  o->SetActive(true);
  Steps(1);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(eng::Log::Lines().size(), 1u);
}

TEST_F(DelayActiveTest, ABaseDeactivatedInMidDelayLeavesTheObjectHiddenUntilItsNextActivation) {
  eng::Object* base = eng::World::Get().CreateObject("base");
  base->AddComponent<DelayActiveBase>();
  eng::Object* o = Delayed(0.5f);
  // 10 of the 30 frames of the delay have passed when the base goes inactive.
  Steps(10);
  base->SetActive(false);
  // 70 frames in total, well past the 0.5 s, so a wait that had survived would have shown the
  // object by now.
  Steps(60);
  EXPECT_FALSE(o->ActiveSelf());  // the wait was dropped with the base's routines
  base->SetActive(true);
  o->SetActive(true);             // counts as the delayed activation: shown at once
  Steps(2);
  EXPECT_TRUE(o->ActiveSelf());
  o->SetActive(false);            // and the next one is delayed again
  o->SetActive(true);
  Steps(1);
  EXPECT_FALSE(o->ActiveSelf());
  // 32 frames since the activation, against a delay of 30.
  Steps(31);
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(DelayActiveTest, AnObjectDestroyedInMidDelayIsLeftAlone) {
  eng::World::Get().CreateObject("base")->AddComponent<DelayActiveBase>();
  eng::Object* o = Delayed(0.5f);
  // The handle is taken while the object lives. After Destroy the raw pointer must not be used,
  // whereas the handle can still be asked and yields null.
  const eng::ObjectHandle h = o->Handle();
  Steps(5);
  eng::World::Get().Destroy(o);
  // Runs past the 30 frames of the delay, so the moment at which the object would have been shown
  // is covered. The empty log shows that it passes without a warning.
  Steps(60);
  EXPECT_FALSE(h.Get());
  EXPECT_TRUE(eng::Log::Lines().empty());
}

TEST_F(DelayActiveTest, DelayInActiveHidesOncePerActivation) {
  eng::Object* o = eng::World::Get().CreateObject("blink");
  o->SetActive(false);
  auto* d = o->AddComponent<DelayInActive>();
  d->delayTime = 0.5f;
  o->SetActive(true);
  EXPECT_TRUE(d->enabledFlg);
  // A third of the 30-frame wait passes before the object is hidden by hand and shown again.
  Steps(10);
  o->SetActive(false);  // the hide under way goes with the activation
  EXPECT_FALSE(d->enabledFlg);
  o->SetActive(true);
  // 39 frames since the first activation but 29 since the second. A hide left over from the first
  // would have struck at about frame 30, so the object still being active shows that the wait
  // restarted.
  Steps(29);
  EXPECT_TRUE(o->ActiveSelf());
  Steps(3);
  EXPECT_FALSE(o->ActiveSelf());  // 0.5 s after the second activation
  o->SetActive(true);
  Steps(29);
  EXPECT_TRUE(o->ActiveSelf());
  Steps(3);
  EXPECT_FALSE(o->ActiveSelf());

  eng::Object* preset = eng::World::Get().CreateObject("preset");
  preset->SetActive(false);
  auto* p = preset->AddComponent<DelayInActive>();
  p->enabledFlg = true;  // a hide already under way: this activation starts none
  // The preset flag is what blocks the hide here; 60 frames are run so that one of any usual
  // length would show.
  preset->SetActive(true);
  Steps(60);
  EXPECT_TRUE(preset->ActiveSelf());
}

TEST_F(DelayActiveTest, DelayDestroyRemovesItsObjectEvenWhenHidden) {
  eng::Object* o = eng::World::Get().CreateObject("gone");
  o->AddComponent<DelayDestroy>()->delayTime = 0.25f;
  const eng::ObjectHandle h = o->Handle();
  Steps(3);
  o->SetActive(false);
  // 13 frames, or 0.22 s, have passed, 10 of them with the object hidden. The next 10 reach 0.38
  // s, past the 0.25 s, so the countdown goes on while the object is inactive.
  Steps(10);
  EXPECT_TRUE(h.Get());
  Steps(10);
  EXPECT_FALSE(h.Get());
}

TEST_F(DelayActiveTest, ParticleScalerScalesByTheMeanLocalScale) {
  struct Case {
    eng::Vec3 scale;
    float size, speed, wantSize, wantSpeed;
  };
  // The factor is the mean of the three axes: for {1, 2, 3} it is 2, so size 1 becomes 2 and speed
  // 3 becomes 6. A zero scale brings both to 0.
  const Case cases[] = {{{2, 2, 2}, 0.5f, 1, 1, 2}, {{1, 2, 3}, 1, 3, 2, 6}, {{0, 0, 0}, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    eng::Object* o = eng::World::Get().CreateObject("fx");
    o->SetLocalScale(c.scale);
    auto* ps = o->AddComponent<FakeParticleSystem>();
    ps->maxParticles = 3;
    // Two live particles under a maximum of 3 tell the two counts apart: the buffer is expected to
    // follow the maximum.
    ps->live = {Particle{}, Particle{}};
    auto* scaler = o->AddComponent<ParticleScaler>();
    scaler->m_Size = c.size;
    scaler->m_StartSpeed = c.speed;
    Steps(2);
    for (const Particle& p : ps->live) EXPECT_FLOAT_EQ(p.startSize, c.wantSize);
    EXPECT_FLOAT_EQ(ps->startSpeed, c.wantSpeed);
    EXPECT_EQ(scaler->m_Particles.size(), 3u);
    ps->maxParticles = 8;  // a longer buffer when the system grows
    // The four added particles start with default sizes, so the loop below also shows that new
    // particles get scaled.
    ps->live.resize(6);
    Steps(1);
    EXPECT_EQ(scaler->m_Particles.size(), 8u);
    for (const Particle& p : ps->live) EXPECT_FLOAT_EQ(p.startSize, c.wantSize);
    eng::World::Get().Destroy(o);
  }
  eng::World::Get().CreateObject("none")->AddComponent<ParticleScaler>();
  Steps(2);  // no system: nothing happens
}

TEST_F(DelayActiveTest, UnscaledTimeParticlePlaysOnOnlyWhilePaused) {
  eng::Object* o = eng::World::Get().CreateObject("fx");
  auto* ps = o->AddComponent<FakeParticleSystem>();
  o->AddComponent<UnscaledTimeParticle>();
  Steps(3);
  EXPECT_TRUE(ps->simulated.empty());
  // 0.005 counts as paused and the 0.01 further down does not, so the limit lies between them,
  // with 0.01 itself on the running side.
  eng::Time::SetTimeScale(0.005f);
  Steps(2);
  // One entry per frame, each starting with the full 1/60 s although the time scale is 0.005: the
  // step is taken from unscaled time.
  EXPECT_EQ(ps->simulated, (std::vector<std::string>(2, std::to_string(1.0f / 60) + ",1,0")));
  eng::Time::SetTimeScale(0.01f);
  Steps(2);
  EXPECT_EQ(ps->simulated.size(), 2u);
}

TEST_F(DelayActiveTest, OnTweenerEnableRestartsTheTweensOfItsActiveSubtree) {
  eng::Object* root = eng::World::Get().CreateObject("root");
  // The tree is built while inactive, so that SetActive(true) below is the one activation that
  // restarts the tweens.
  root->SetActive(false);
  auto* own = root->AddComponent<FakeTweener>();
  own->SetEnabled(false);
  auto* child = eng::World::Get().CreateObject("child", root)->AddComponent<FakeTweener>();
  eng::Object* hidden = eng::World::Get().CreateObject("hidden", root);
  hidden->SetActive(false);
  auto* skipped = hidden->AddComponent<FakeTweener>();
  auto* starter = root->AddComponent<OnTweenerEnable>();
  root->SetActive(true);
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->resets, 1);
  EXPECT_EQ(own->progress, 0.0f);
  // The order matters: the tween is back at its start before it is enabled, so it cannot run on
  // from its old progress.
  EXPECT_EQ(own->calls, (std::vector<std::string>{"reset", "progress", "enabled"}));
  EXPECT_EQ(child->resets, 1);
  // Its own object stays inactive although the root is now active, so it is outside the active
  // subtree.
  EXPECT_EQ(skipped->resets, 0);

  root->SetActive(false);
  // Without the reset, the tween must only be enabled again: the reset count stays at 1 and the
  // progress of 0.4 is kept.
  starter->tweenResetToBeginning = false;
  own->progress = 0.4f;
  own->SetEnabled(false);
  root->SetActive(true);
  EXPECT_TRUE(own->Enabled());
  EXPECT_EQ(own->resets, 1);
  EXPECT_EQ(own->progress, 0.4f);
}

TEST_F(DelayActiveTest, RenderersGetTheirOwnMaterialAndTheCanvasOrder) {
  eng::Object* canvas = eng::World::Get().CreateObject("canvas");
  // Inactive while the material, the canvas order and the offset are filled in, since the
  // components read them when they are created on activation.
  canvas->SetActive(false);
  canvas->AddComponent<FakeCanvas>()->sortingOrder = 7;
  eng::Object* o = eng::World::Get().CreateObject("sprite", canvas);
  auto* r = o->AddComponent<FakeRenderer>();
  auto shared = std::make_shared<eng::MaterialAsset>();
  shared->color = {1, 0, 0, 1};
  r->material = shared;
  o->AddComponent<AutoCloneMaterialInstance>();
  o->AddComponent<CanvasSortOrderChildSet>()->offsetSortingOrder = -2;
  canvas->SetActive(true);  // creation
  EXPECT_NE(r->material, shared);
  EXPECT_EQ(r->material->color, shared->color);
  // Canvas order 7 plus offset -2.
  EXPECT_EQ(r->order, 5);
  o->GetComponent<CanvasSortOrderChildSet>()->offsetSortingOrder = 3;
  // Apply computes from the canvas order again, 7 + 3 = 10. Adding to the order already on the
  // renderer would give 8.
  o->GetComponent<CanvasSortOrderChildSet>()->Apply();
  EXPECT_EQ(r->order, 10);

  eng::Object* loose = eng::World::Get().CreateObject("loose");  // no canvas above: order untouched
  auto* lr = loose->AddComponent<FakeRenderer>();
  lr->order = 4;
  loose->AddComponent<CanvasSortOrderChildSet>()->offsetSortingOrder = 1;
  loose->AddComponent<AutoCloneMaterialInstance>();  // no material: nothing
  EXPECT_EQ(lr->order, 4);
  EXPECT_EQ(lr->material, nullptr);
}

TEST_F(DelayActiveTest, SortingLayerSetsEveryRendererAndRanksNamedLayers) {
  // Ranks count from the position of Default, not from the start of the list: Back is one before
  // it, -1, and Front one after, 1.
  SortingLayers::Configure({"Back", "Default", "Front"});
  eng::Object* o = eng::World::Get().CreateObject("sorted");
  auto* a = o->AddComponent<FakeRenderer>();
  auto* b = o->AddComponent<FakeRenderer>();
  auto* s = o->AddComponent<SortingLayer>();
  s->OrderInLayer(3);
  EXPECT_EQ(a->order, 3);
  EXPECT_EQ(b->order, 3);
  s->LayerName("Front");
  EXPECT_EQ(a->layer, "Front");
  EXPECT_EQ(b->layer, "Front");
  EXPECT_EQ(b->order, 3);
  EXPECT_TRUE(eng::Log::Lines().empty());

  EXPECT_EQ(SortingLayers::Rank("Back"), -1);
  EXPECT_EQ(SortingLayers::Rank("Front"), 1);
  EXPECT_EQ(SortingLayers::Rank("Missing"), 0);
  // The layer outweighs the order: order 1000 in Back still draws below order -1000 in Default.
  EXPECT_LT(SortingLayers::DrawKey("Back", 1000), SortingLayers::DrawKey("Default", -1000));
  EXPECT_LT(SortingLayers::DrawKey("Default", -1), SortingLayers::DrawKey("Default", 0));
  // The extreme orders of neighbouring layers must not overlap. The smallest int is written as a
  // subtraction because 2147483648 does not fit in an int literal.
  EXPECT_LT(SortingLayers::DrawKey("Default", 2147483647), SortingLayers::DrawKey("Front", -2147483647 - 1));
  s->LayerName("Missing");
  EXPECT_TRUE(eng::Log::Contains("W SortingLayer: unknown sorting layer 'Missing' on 'sorted' draws as Default"));
  // The layer list is static and would reach later tests. With an empty list Default still exists
  // and other names rank 0.
  SortingLayers::Configure({});
  EXPECT_EQ(SortingLayers::Rank("Front"), 0);
  EXPECT_TRUE(SortingLayers::Exists("Default"));
}

}  // namespace
