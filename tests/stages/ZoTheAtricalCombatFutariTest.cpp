// The stage fight in-process on a fixture: the hero "vore1", the bandit "vore2" at x 0; the fixture only
// marks its labels ("fell" at 5000, "timedout" at 5100), so the fight runs on after either.
#include <string>
#include <vector>

#include "tests/stages/PairKeysFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

constexpr int APPROACH_DONE = 175;  // frames after the start: the three steps are over

class ZoTheAtricalCombatFutariTest : public PairKeysFixture {
 protected:
  void Finish() {
    Find("fight")->SendMessage("OnFinish");
    Frame();
  }
};

TEST_F(ZoTheAtricalCombatFutariTest, TheHeroClosesInAfterTwoPointFourSeconds) {
  Play("fight");
  Frames(140);
  EXPECT_EQ(Anim("vore1"), 0);
  Frames(10);
  EXPECT_EQ(Anim("vore1"), 1);
  Frames(APPROACH_DONE - 150);
  EXPECT_EQ(Anim("vore1"), 3);
}

// One press: the frame (after the start) and what: a tap of 'S' or 'W', or player 2's key by name.
struct Press {
  int frame;
  const char* what;
};

struct PressCase {
  const char* name;
  std::vector<Press> presses;
  float fell;
  int hero;      // the hero's animation afterwards
  float result;  // from OnFinish
};

class ZoTheAtricalCombatFutariPresses : public ZoTheAtricalCombatFutariTest,
                                        public ::testing::WithParamInterface<PressCase> {};

TEST_P(ZoTheAtricalCombatFutariPresses, SwordAndFall) {
  const PressCase& c = GetParam();
  Play("fight");
  int now = 0;
  for (const Press& p : c.presses) {
    Frames(p.frame - now - 1);
    if (std::string(p.what).size() == 1) {
      Tap(p.what[0]);
    } else {
      KeyDown(p.what);
      Frame();
      KeyUp(p.what);
    }
    Frame();
    now = p.frame + (std::string(p.what).size() == 1 ? 0 : 1);
  }
  Frames(10);
  EXPECT_EQ(Var("fell"), c.fell);
  EXPECT_EQ(Anim("vore1"), c.hero);
  Finish();
  EXPECT_EQ(Var("result"), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ZoTheAtricalCombatFutariPresses,
    ::testing::Values(
        // One screen for both: S goes to the hero first, once the approach is over.
        PressCase{"SharedSDuringTheApproachFellsAtOnce", {{60, "S"}}, 1, 0, 2},
        PressCase{"SharedFirstSAfterTheApproachSheathes", {{180, "S"}}, 0, 4, 2},
        PressCase{"SharedSecondSFells", {{180, "S"}, {200, "S"}}, 1, 4, 1},
        PressCase{"SharedWBeforeSheathingDoesNothing", {{180, "W"}}, 0, 3, 2},
        // Player 2 with keys of their own: S is the hero's alone, Down is the fall.
        PressCase{"OwnKeysSDuringTheApproachIsDropped", {{10, "Right"}, {60, "S"}, {200, "Left"}}, 0, 3, 2},
        PressCase{"OwnKeysDownDuringTheApproachFalls", {{10, "Right"}, {60, "Down"}}, 1, 0, 2},
        PressCase{"OwnKeysSheatheThenDown", {{10, "Right"}, {180, "S"}, {200, "Down"}}, 1, 4, 1},
        PressCase{"OwnKeysDrawnAgainThenDown", {{10, "Right"}, {180, "S"}, {190, "W"}, {200, "Down"}}, 1, 3, 2},
        PressCase{"OwnKeysSecondSIsNoFall", {{10, "Right"}, {180, "S"}, {200, "S"}}, 0, 4, 2}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(ZoTheAtricalCombatFutariTest, TheBanditWalksWithTheirOwnArrowsAndStopsAt505) {
  Play("fight");
  KeyDown("Right");
  Frames(2);
  EXPECT_EQ(Anim("vore2"), 1);
  Frames(350);  // 1.5 units a frame
  EXPECT_EQ(Find("vore2")->LocalPosition().x, 505);
  KeyUp("Right");
  Find("vore2")->SetLocalPosition({-500, -100, 30});
  KeyDown("Left");
  Frames(10);
  EXPECT_EQ(Find("vore2")->LocalPosition().x, -505);
  KeyUp("Left");
  Frames(2);
  EXPECT_EQ(Anim("vore2"), 0);
}

// Kept as designed: the time limit jumps ten seconds after the approach even when the bandit is down, so
// a stage's fall ending has to stop the fight (0212 destroys it).
TEST_F(ZoTheAtricalCombatFutariTest, TheTimeLimitJumpsEvenAfterTheFall) {
  Play("fight");
  Frames(100);
  Tap('S');
  Frames(5);
  EXPECT_EQ(Var("fell"), 1);
  Frames(640);  // 2.8 s of approach and 10 s after it: about frame 770
  EXPECT_EQ(Var("timedout"), 0);
  Frames(30);
  EXPECT_EQ(Var("timedout"), 1);
}

TEST_F(ZoTheAtricalCombatFutariTest, WithoutTheBanditLogsOnceAndIdles) {
  Play("fight_alone");
  Frames(APPROACH_DONE);
  Tap('S');
  Frames(20);
  Find("fight")->SendMessage("OnFinish");
  Frames(2);
  EXPECT_EQ(Anim("vore1"), 0);
  EXPECT_EQ(Var("result"), 2);
  EXPECT_EQ(Count("E stage fight: no sibling 'vore2' beside 'fight'; the fight stays idle"), 1);
}

// The stage-fight stage (0212) beyond its catalogue replays. The last two show that a fall's ending is
// never cut short by the time limit: a fall in the last frame before it still plays the success to the
// end (the time limit's ending would set result 2); one frame later the time limit comes first.
class ZoTheAtricalCombatFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTheAtricalCombatFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoTheAtricalCombatFutariReplay,
    ::testing::Values(
        ReplayCase{"NobodyFalls", "0212", "ZoTheAtricalCombatFutari_timeout.txt", "2", "0"},
        ReplayCase{"DrawnAgainBeforeTheFall", "0212", "ZoTheAtricalCombatFutari_redraw.txt", "2", "0"},
        ReplayCase{"SharedScreen", "0212", "ZoTheAtricalCombatFutari_shared.txt", "1", "0"},
        ReplayCase{"SharedScreenEarly", "0212", "ZoTheAtricalCombatFutari_shared_early.txt", "2", "0"},
        ReplayCase{"FallInTheLastFrame", "0212", "ZoTheAtricalCombatFutari_last_moment.txt", "1", "0"},
        ReplayCase{"FallOneFrameTooLate", "0212", "ZoTheAtricalCombatFutari_too_late.txt", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
