// The gaze stages: the pull and the area times on the script clock (a bare world), the judging bounds and a
// missing marker in a fixture game, player 2's drag, and the endings beyond the catalogue replays.
#include <memory>
#include <string>
#include <vector>

#include "core/ZoScriptTime.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoMesenSisen.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/ScriptClockWorld.h"
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

class ZoMesenSisenReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoMesenSisenReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// 3000: between three and seven seconds on the hat. The pair: player 1 looks away all along while player 2
// stares alone, which fails both; and once player 2 has keys of their own, player 1's second Space press
// does not count as player 2's button, as it does on a shared pad.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoMesenSisenReplay,
    ::testing::Values(ReplayCase{"SoloLooksInBetween", "0038", "ZoMesenSisen_between.txt", "2", "0"},
                      ReplayCase{"PairOnePlayerStaresAlone", "0217", "ZoMesenSisenFutari_one_stares.txt", "2", "0"},
                      ReplayCase{"PairPlayer1sButtonIsNotPlayer2s", "0217", "ZoMesenSisenFutari_one_pair_of_glasses.txt",
                                 "1", "0"},
                      ReplayCase{"PairSharedPadGivesPlayer2TheSecondPress", "0217",
                                 "ZoMesenSisenFutari_shared_glasses.txt", "1", "1"}),
    stagetest::CaseName);

// The pull and the timing, in a world of their own (no runner: the judging does nothing).
class ZoMesenSisenPull : public stagetest::ScriptClockWorld<ZoMesenSisen> {
 protected:
  ZoMesenSisenPull() : ScriptClockWorld("marker") {}
};

// 60 units a second pull one unit a frame straight at the goal, end exactly on it and stay there.
TEST_F(ZoMesenSisenPull, PullsStraightToTheGoalAndStaysOnIt) {
  mComponent->GoalPosition = eng::Vec3(30, 40, 0);
  mComponent->Speed = 60;
  Frames(10);
  EXPECT_NEAR(mObject->LocalPosition().x, 6, 1e-3);
  EXPECT_NEAR(mObject->LocalPosition().y, 8, 1e-3);
  Frames(45);
  EXPECT_EQ(mObject->LocalPosition(), eng::Vec3(30, 40, 0));
  Frames(5);
  EXPECT_EQ(mObject->LocalPosition(), eng::Vec3(30, 40, 0));
}

// Time grows by the script step in each area the marker stands in, in both where they overlap; a stopped
// script clock neither moves the marker nor adds time.
TEST_F(ZoMesenSisenPull, AreasCountScriptTimeAndNothingWhilePaused) {
  mComponent->Speed = 0;
  mComponent->RangeHot = eng::Rect(-10, -10, 20, 20);
  mComponent->RangeCool = eng::Rect(0, 0, 50, 50);
  mObject->SetLocalPosition(eng::Vec3(5, 5, 0));  // in both
  Frames(30);
  EXPECT_NEAR(mComponent->mTotalTimeHot, 0.5f, 1e-4);
  EXPECT_NEAR(mComponent->mTotalTimeCool, 0.5f, 1e-4);
  mObject->SetLocalPosition(eng::Vec3(20, 20, 0));  // cool only
  Frames(30);
  EXPECT_NEAR(mComponent->mTotalTimeHot, 0.5f, 1e-4);
  EXPECT_NEAR(mComponent->mTotalTimeCool, 1.0f, 1e-4);

  mComponent->Speed = 600;
  mComponent->GoalPosition = eng::Vec3(-200, 0, 0);
  ZoScriptTime::DeltaTime = 0;
  Frames(30);
  EXPECT_EQ(mObject->LocalPosition(), eng::Vec3(20, 20, 0));
  EXPECT_NEAR(mComponent->mTotalTimeCool, 1.0f, 1e-4);
  mComponent->OnJudge();  // no runner: nothing, and no crash
}

// Judging in a fixture game: the labels the stages jump to and the secret.
class ZoMesenSisenJudge : public stagetest::PairStageFixture {
 protected:
  // The fixture script's frame 0 has run a few frames before.
  void Start(const std::string& script) {
    Play(script);
    Frames(3);
  }
  static ZoMesenSisen* Solo() { return Find("solo")->GetComponent<ZoMesenSisen>(); }
  static ZoMesenSisenFutari* Pair() { return Find("pair")->GetComponent<ZoMesenSisenFutari>(); }
};

TEST_F(ZoMesenSisenJudge, SoloBoundsAndSecret) {
  Start("gaze_judge");
  struct Case {
    float hot, cool;
    int label;
    float secret;
  };
  for (const Case& c : {Case{0, 0, 1000, 0}, Case{2.99f, 0, 1000, 0}, Case{3, 0, 3000, 0}, Case{7, 0, 3000, 0},
                        Case{7.01f, 0, 2000, 0}, Case{0, 4.99f, 1000, 0}, Case{0, 5, 1000, 1},
                        Case{8, 5, 2000, 1}, Case{5, 6, 3000, 1}}) {
    Manager()->SetVariable("secret", 0);
    Solo()->mTotalTimeHot = c.hot;
    Solo()->mTotalTimeCool = c.cool;
    Solo()->OnJudge();
    EXPECT_EQ(Manager()->PendingFrame(), c.label) << c.hot << " s hot, " << c.cool << " s cool";
    EXPECT_EQ(Var("secret"), c.secret) << c.hot << " s hot, " << c.cool << " s cool";
  }
}

// One player with three seconds or more on the hat fails both.
TEST_F(ZoMesenSisenJudge, PairFailsWhenEitherStared) {
  Start("gaze_judge");
  struct Case {
    float hot1, hot2;
    int label;
  };
  for (const Case& c : {Case{0, 0, 1000}, Case{2.99f, 2.99f, 1000}, Case{3, 0, 2000}, Case{0, 3, 2000},
                        Case{9, 9, 2000}}) {
    Pair()->mTotalTimeHot = c.hot1;
    Pair()->mTotalTimeHot2 = c.hot2;
    Pair()->mTotalTimeCool = Pair()->mTotalTimeCool2 = 9;  // the pair has no secret
    Pair()->OnJudge();
    EXPECT_EQ(Manager()->PendingFrame(), c.label) << c.hot1 << " and " << c.hot2 << " s hot";
    EXPECT_EQ(Var("secret"), 0);
  }
}

// Player 2's drag follows the shared on-screen pad until player 2 presses an own key, then only their own
// arrows; player 1's stays on the pad. The runner sits at the origin, so world and local places agree.
TEST_F(ZoMesenSisenJudge, Player2DragsWithTheSharedPadThenWithOwnArrows) {
  Start("gaze_judge");
  eng::Object* runner = eng::World::Get().FindComponent<ZoGameEngine>()->GetObject();
  EXPECT_EQ(runner->Position(), eng::Vec3());
  HoldP1(1);
  Frames(10);
  EXPECT_GT(X("sisen"), 5);
  EXPECT_FLOAT_EQ(X("sisen2"), X("sisen"));  // shared: both follow the pad
  HoldP1(0);
  Frames(60);
  const float one = X("sisen"), two = X("sisen2");
  HoldP2(-1);  // player 2's Left arrow: from now on player 2 has their own stick
  Frames(10);
  EXPECT_FLOAT_EQ(X("sisen"), one);
  EXPECT_LT(X("sisen2"), two - 5);
  HoldP2(0);
  HoldP1(1);
  Frames(10);
  EXPECT_GT(X("sisen"), one + 5);
  EXPECT_LT(X("sisen2"), two - 5);
  EXPECT_EQ(Find("sisen2")->Position(), Find("sisen2")->LocalPosition());
}

// Without player 2's marker the pair stage says so once and idles: nothing pulled, no jump.
TEST_F(ZoMesenSisenJudge, MissingMarkerIsLoggedOnceAndTheStageIdles) {
  Start("gaze_alone");
  Pair()->Speed = 600;
  Frames(30);
  EXPECT_EQ(Count("E gaze: no marker 'sisen2' beside 'pair'; the stage idles"), 1) << ::testing::PrintToString(Log());
  EXPECT_FLOAT_EQ(X("sisen"), -50);
  Pair()->OnJudge();
  EXPECT_EQ(Manager()->PendingFrame(), -1);
}

}  // namespace
