// The walking-pace stages: the pull on the script clock (a bare world), the judging bands, the pair left alone,
// a missing figure, and the endings beyond the catalogue replays.
#include <string>
#include <utility>

#include "core/ZoScriptTime.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "script/ZoCommandManager.h"
#include "stages/ZoHochoVore.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/ScriptClockWorld.h"
#include "tests/stages/StageReplay.h"

namespace {
using stagetest::ReplayCase;

constexpr float DT = 1.0f / 60.0f;

class ZoHochoVoreReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoHochoVoreReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Lagging far behind Grandma leaves the script's preset 2, as rushing ahead does. The pair: player 1 holds
// him back all the way but player 2 never hurries her: still apart.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoHochoVoreReplay,
    ::testing::Values(ReplayCase{"SoloLagsBehind", "0039", "ZoHochoVore_behind.txt", "2", "0"},
                      ReplayCase{"PairOnlyHeHoldsBack", "0218", "ZoHochoFutari_only_him.txt", "2", "0"}),
    stagetest::CaseName);

class ZoHochoVorePull : public stagetest::ScriptClockWorld<ZoHochoVore> {
 protected:
  ZoHochoVorePull() : ScriptClockWorld("vore") {}
};

// The default goal straight above at 4 units a second; a stopped script clock holds the figure; one step
// short of the goal it lands exactly on it and stays (no wobble around it).
TEST_F(ZoHochoVorePull, WalksUpOnScriptTimeAndStopsOnTheGoal) {
  Frames(60);
  EXPECT_NEAR(mObject->LocalPosition().y, 4, 1e-3);
  EXPECT_EQ(mObject->LocalPosition().x, 0);
  ZoScriptTime::DeltaTime = 0;
  Frames(60);
  EXPECT_NEAR(mObject->LocalPosition().y, 4, 1e-3);
  ZoScriptTime::DeltaTime = DT;
  mObject->SetLocalPosition(eng::Vec3(0, 299.99f, 0));
  Frames(3);
  EXPECT_EQ(mObject->LocalPosition(), eng::Vec3(0, 300, 0));
  mComponent->OnJudge();  // no runner: nothing, and no crash
}

class ZoHochoVoreJudge : public stagetest::PairStageFixture {
 protected:
  // The fixture script's frame 0 has run a few frames before.
  void Start(const std::string& script) {
    Play(script);
    Frames(3);
  }
};

// Both bands are open: their ends set nothing.
TEST_F(ZoHochoVoreJudge, SoloBands) {
  Start("hocho_judge");
  ZoHochoVore* solo = Find("solo")->GetComponent<ZoHochoVore>();
  struct Case {
    float y;
    float result, secret;
  };
  for (const Case& c : {Case{300, 0, 0}, Case{299.5f, 1, 0}, Case{250, 1, 0}, Case{220, 0, 0}, Case{220.5f, 1, 0},
                        Case{100, 0, 0}, Case{40, 0, 0}, Case{39.5f, 0, 1}, Case{0, 0, 1}, Case{-19.5f, 0, 1},
                        Case{-20, 0, 0}}) {
    Manager()->SetVariable("result", 0);
    Manager()->SetVariable("secret", 0);
    Find("solo")->SetLocalPosition(eng::Vec3(0, c.y, 0));
    solo->OnJudge();
    EXPECT_EQ(Var("result"), c.result) << "y " << c.y;
    EXPECT_EQ(Var("secret"), c.secret) << "y " << c.y;
  }
  // The script's preset survives a figure outside both bands.
  Manager()->SetVariable("result", 2);
  Find("solo")->SetLocalPosition(eng::Vec3(0, 300, 0));
  solo->OnJudge();
  EXPECT_EQ(Var("result"), 2);
}

// With the class defaults both figures walk up level; 35 apart is apart.
TEST_F(ZoHochoVoreJudge, PairLeftAloneStaysLevelAndLevelMeansUnder35Apart) {
  Start("hocho_judge");
  ZoHochoFutari* pair = Find("pair")->GetComponent<ZoHochoFutari>();
  Frames(120);
  EXPECT_GT(Find("vore")->LocalPosition().y, 5);
  EXPECT_NEAR(Find("vore")->LocalPosition().y, Find("kano")->LocalPosition().y, 1e-3);
  pair->OnJudge();
  EXPECT_EQ(Var("result"), 1);
  for (auto [gap, result] : {std::pair{34.9f, 1.0f}, std::pair{35.0f, 2.0f}, std::pair{-34.9f, 1.0f},
                             std::pair{-35.0f, 2.0f}}) {
    eng::Vec3 p = Find("vore")->LocalPosition();
    Find("kano")->SetLocalPosition(eng::Vec3(40, p.y + gap, 0));
    pair->OnJudge();
    EXPECT_EQ(Var("result"), result) << "gap " << gap;
  }
}

// Without the girlfriend the pair stage says so once and idles: nobody is pulled, nothing is judged.
TEST_F(ZoHochoVoreJudge, MissingFigureIsLoggedOnceAndTheStageIdles) {
  Start("hocho_alone");
  Frames(60);
  EXPECT_EQ(Count("E walking pace: no figure 'kano' beside 'pair'; the stage idles"), 1)
      << ::testing::PrintToString(Log());
  EXPECT_EQ(Find("vore")->LocalPosition(), eng::Vec3());
  Find("pair")->GetComponent<ZoHochoFutari>()->OnJudge();
  EXPECT_EQ(Var("result"), 0);
}

}  // namespace
