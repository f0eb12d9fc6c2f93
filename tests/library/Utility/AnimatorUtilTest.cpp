/*
 * Drives the animator helpers and the animation wait against a fake animator whose playback the
 * tests move by hand. The helpers take the controller as a plain pointer, and a null one, an
 * unknown layer and an empty name each have fixed answers that are checked here. The later tests
 * construct a wait on the state that is playing, then move or replace that state, or destroy the
 * controller, and check that the wait ends.
 */
#include "library/Utility/AnimatorUtil.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "library/Utility/WaitForAnimation.h"
#include "tests/library/Utility/UtilityFakes.h"

namespace {
using Quarvo::Utility::AnimatorUtil;
using Quarvo::Utility::IAnimator;
using Quarvo::Utility::Routine;
using Quarvo::Utility::WaitForAnimation;
using Quarvo::Utility::Fakes::FakeAnimator;

class AnimatorUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    eng::Log::Clear();
    anim = eng::World::Get().CreateObject("anim")->AddComponent<FakeAnimator>();
    // This becomes layer 1, behind the fake's own "Base Layer" at 0, so lookups by name and by
    // index can be checked against each other.
    anim->layers.push_back({"Upper", "Wave", "Wave", 0});
  }
  eng::HeadlessRunner runner{eng::Options{}};
  FakeAnimator* anim = nullptr;
};

TEST_F(AnimatorUtilTest, ANullControllerDoesNothingAndGivesTheFixedAnswers) {
  IAnimator* none = nullptr;
  AnimatorUtil::Play(none, "Run");
  AnimatorUtil::Play(none, "Run", 0.5f);
  AnimatorUtil::Play(none, "Run", "Base Layer", 0.5f);
  AnimatorUtil::Stop(none);
  AnimatorUtil::SetBool(none, "b", true);
  AnimatorUtil::SetInt(none, "i", 1);
  AnimatorUtil::SetFloat(none, "f", 1);
  struct Case {
    const char* what;
    bool got, want;
  };
  // The overloads disagree on null: by default layer or layer name, a missing controller counts as
  // having played, but by index it does not. Code that loops until IsPlayOnce is true would
  // therefore never leave the loop with the index form.
  const Case cases[] = {
      {"IsPlayOnce default layer", AnimatorUtil::IsPlayOnce(none, 1.0f), true},
      {"IsPlayOnce named layer", AnimatorUtil::IsPlayOnce(none, std::string("Upper"), 1.0f), true},
      {"IsPlayOnce layer index", AnimatorUtil::IsPlayOnce(none, 0, 1.0f), false},
      {"IsCurrentState", AnimatorUtil::IsCurrentState(none, "Idle"), false},
      {"IsCurrentState named layer", AnimatorUtil::IsCurrentState(none, "Base Layer", "Idle"), false},
      {"IsEnd", AnimatorUtil::IsEnd(none), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(AnimatorUtil::GetPlayTime(none), 0.0f);
  EXPECT_TRUE(eng::Log::Lines().empty());
}

TEST_F(AnimatorUtilTest, PlayPicksTheLayerAndStartAndRestoresSpeed) {
  AnimatorUtil::Play(anim, "Run");
  AnimatorUtil::Play(anim, "Jump", 0.25f);
  AnimatorUtil::Play(anim, "Wave", "Upper", 0.5f);
  // The entries read as state, layer and start time. A start time without a layer goes to layer 0,
  // while a bare state name leaves both at their defaults.
  EXPECT_EQ(anim->plays, (std::vector<std::string>{"Run@default:default", "Jump@0:0.250000", "Wave@1:0.500000"}));
  // Stop works by setting the speed to 0, so Advance has no effect until the next Play sets it
  // back to 1. The second Jump then runs from 0.25 to 0.75.
  AnimatorUtil::Stop(anim);
  EXPECT_EQ(anim->speed, 0.0f);
  anim->Advance(0.5f);
  EXPECT_EQ(AnimatorUtil::GetPlayTime(anim), 0.25f);  // held where it was
  AnimatorUtil::Play(anim, "Jump", 0.25f);
  EXPECT_EQ(anim->speed, 1.0f);
  anim->Advance(0.5f);
  EXPECT_FLOAT_EQ(AnimatorUtil::GetPlayTime(anim), 0.75f);
}

TEST_F(AnimatorUtilTest, AnUnknownLayerPlaysNothingAndWarns) {
  AnimatorUtil::Play(anim, "Run", "Legs", 0);
  EXPECT_TRUE(anim->plays.empty());
  EXPECT_TRUE(eng::Log::Contains("W AnimatorUtil.Play: no layer 'Legs' on 'anim'"));
  // On a live controller an unknown layer name gives false, unlike the null controller above,
  // which gives true.
  EXPECT_FALSE(AnimatorUtil::IsPlayOnce(anim, std::string("Legs"), 0.0f));
  EXPECT_FALSE(AnimatorUtil::IsCurrentState(anim, "Legs", "Idle"));
  EXPECT_FALSE(AnimatorUtil::IsPlayOnce(anim, 5, 0.0f));
}

TEST_F(AnimatorUtilTest, QueriesReadTheCurrentStates) {
  AnimatorUtil::Play(anim, "Jump", 0.0f);
  // 0.99 of a pass is not yet enough for a limit of 1.0; the further 0.01 reaches it, and the
  // limit itself counts as played.
  anim->Advance(0.99f);
  EXPECT_FALSE(AnimatorUtil::IsPlayOnce(anim, 1.0f));
  anim->Advance(0.01f);
  EXPECT_TRUE(AnimatorUtil::IsPlayOnce(anim, 1.0f));  // one pass ended
  EXPECT_TRUE(AnimatorUtil::IsPlayOnce(anim, std::string("Upper"), 1.0f));
  EXPECT_TRUE(AnimatorUtil::IsPlayOnce(anim, std::string(), 5.0f));  // empty layer name: true
  // Advance moves the upper layer as well, so it stands at 1.0 although Play restarted the base
  // layer alone. That satisfies 1.0 but not 1.5.
  EXPECT_TRUE(AnimatorUtil::IsPlayOnce(anim, 1, 1.0f));
  EXPECT_FALSE(AnimatorUtil::IsPlayOnce(anim, 1, 1.5f));

  EXPECT_TRUE(AnimatorUtil::IsCurrentState(anim, "Jump"));
  EXPECT_FALSE(AnimatorUtil::IsCurrentState(anim, "Wave"));
  // The layer comes before the state here, whereas Play takes the state first. Both are strings,
  // so swapping them compiles.
  EXPECT_TRUE(AnimatorUtil::IsCurrentState(anim, "Upper", "Wave"));
  // An empty state or layer name matches nothing here, while IsPlayOnce above answers true to an
  // empty layer name.
  EXPECT_FALSE(AnimatorUtil::IsCurrentState(anim, ""));
  EXPECT_FALSE(AnimatorUtil::IsCurrentState(anim, "", "Wave"));
  EXPECT_FALSE(AnimatorUtil::IsEnd(anim));
  AnimatorUtil::Play(anim, "Exit", 0.0f);
  EXPECT_TRUE(AnimatorUtil::IsEnd(anim));

  AnimatorUtil::SetBool(anim, "open", true);
  AnimatorUtil::SetInt(anim, "count", 3);
  AnimatorUtil::SetFloat(anim, "blend", 0.5f);
  EXPECT_TRUE(anim->GetBool("open"));
  EXPECT_EQ(anim->GetInteger("count"), 3);
  EXPECT_EQ(anim->GetFloat("blend"), 0.5f);
}

// The wait object is taken by value so that it lives in the routine's own frame across
// suspensions. The caller starts the result at -1, which means not resumed yet.
Routine WaitThenMark(WaitForAnimation w, int* resumedAt) {
  co_await w.Wait();
  *resumedAt = static_cast<int>(eng::Time::FrameCount());
}

class Host : public eng::Component {};

TEST_F(AnimatorUtilTest, WaitForAnimationWaitsOnePassOrAStateChange) {
  AnimatorUtil::Play(anim, "Loop", 0.5f);  // a looping state half way through its pass
  WaitForAnimation w(anim, 0);
  // The constructor remembers the state current at that moment, as the hash of layer and state
  // name joined by a dot.
  EXPECT_EQ(w.m_lastStateHash, IAnimator::StringToHash("Base Layer.Loop"));
  EXPECT_TRUE(w.keepWaiting());
  anim->Advance(0.49f);
  EXPECT_TRUE(w.keepWaiting());
  anim->Advance(0.01f);
  EXPECT_FALSE(w.keepWaiting());  // normalised time reached 1

  AnimatorUtil::Play(anim, "Loop", 0.0f);
  WaitForAnimation other(anim, 0);
  // Jump starts at 0, so it cannot have finished a pass; the wait ends purely because the
  // remembered state is no longer current.
  AnimatorUtil::Play(anim, "Jump", 0.0f);
  EXPECT_FALSE(other.keepWaiting());  // another state began

  WaitForAnimation later;
  later.Init(anim, 1, IAnimator::StringToHash("Upper.Wave"));
  // The upper layer has moved by 0.5 in all, half a pass, so there is still something to wait for.
  EXPECT_TRUE(later.keepWaiting());
  // A bad layer or a null controller ends the wait at once, so a routine that awaits one is not
  // held up for good.
  WaitForAnimation badLayer(anim, 7);
  EXPECT_FALSE(badLayer.keepWaiting());
  WaitForAnimation none(nullptr, 0);
  EXPECT_FALSE(none.keepWaiting());
}

TEST_F(AnimatorUtilTest, ARoutineResumesWhenTheStateHasPlayedAndOnceTheControllerIsGone) {
  Host* host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
  runner.Step();
  AnimatorUtil::Play(anim, "Loop", 0.0f);
  int resumed = -1;
  Routine::Start(*host, WaitThenMark(WaitForAnimation(anim, 0), &resumed));
  // Frames alone do not end the wait; it takes the full pass made by Advance below.
  runner.Step();
  runner.Step();
  EXPECT_EQ(resumed, -1);
  anim->Advance(1.0f);
  runner.Step();
  EXPECT_GE(resumed, 0);

  AnimatorUtil::Play(anim, "Loop", 0.0f);
  int second = -1;
  Routine::Start(*host, WaitThenMark(WaitForAnimation(anim, 0), &second));
  // The loop has just restarted at 0, so the routine resumes because the controller is gone and
  // not because a pass ended.
  eng::World::Get().Destroy(&anim->Obj());
  runner.Step();  // swept at the end of this frame
  runner.Step();
  EXPECT_GE(second, 0);
}

}  // namespace
