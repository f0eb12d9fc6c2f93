// The flower walk in-process on a fixture: the walkers at x -300 and -400, the flower's area x 0..40 at
// y -130..-110, the goals from x 500, all carried by conditions that watch nobody; frame 6000 sets "goal".
// Then the flower stage 0222 beyond its catalogue replays.
#include "core/ZoAudioManager.h"
#include "input/Q_InGameBtn.h"
#include "presentation/Sprite.h"
#include "script/motion/ZoJumpTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

// The tests play the button by setting the static press flag and read back whether the walk has
// taken it. Figures are placed directly when the distance walked does not matter.
class ZoYasasisaFutariTest : public PairStageFixture {
 protected:
  // The flag is static and outlives the scene, so a press nobody took would otherwise start a hop
  // in the next test.
  void TearDown() override {
    Q_InGameBtn::Space_InGame = false;
    PairStageFixture::TearDown();
  }
  // The component alone is not enough: one that has finished its hop counts as not jumping.
  static bool Jumping(const char* figure) {
    eng::Object* o = Find(figure);
    ZoJumpTweener* j = o ? o->GetComponent<ZoJumpTweener>() : nullptr;
    return j && j->Jumping();
  }
  // y -120 is the middle of the flower's band, -130 to -110, so x alone decides whether a figure
  // stands on it.
  static void Put(const char* figure, float x) {
    if (eng::Object* o = Find(figure)) o->SetLocalPosition({x, -120, 10});
  }
  // -1 marks a missing flower or sprite and cannot be mistaken for picture 0, the untouched
  // flower.
  static int FlowerPicture() {
    eng::Object* o = Find("hana");
    Sprite* s = o ? o->GetComponent<Sprite>() : nullptr;
    return s ? s->AnimationIndex : -1;
  }
  // "(none)" means there is no channel or nothing set on it, which differs from the empty name
  // that a hop leaves behind.
  static std::string Music() {
    ZoAudioManager* audio = ZoAudioManager::Instance();
    ZoAudioElement* channel = audio ? audio->AudioElement(0) : nullptr;
    return channel && channel->PlayingAudio() ? *channel->PlayingAudio() : "(none)";
  }
};

TEST_F(ZoYasasisaFutariTest, EachPressStartsTheNextIdleFigureAndAHeldPressWaitsForALanding) {
  Play("yasasisa");
  Frames(3);
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_TRUE(Jumping("vore"));
  EXPECT_FALSE(Jumping("vore2"));
  // Taking a press clears the flag, so one press starts one figure.
  EXPECT_FALSE(Q_InGameBtn::Space_InGame);
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_TRUE(Jumping("vore2"));
  // Both in the air: the held press waits.
  Q_InGameBtn::Space_InGame = true;
  Frames(40);
  EXPECT_TRUE(Q_InGameBtn::Space_InGame);
  int waited = 0;
  // The flag falls only when a figure takes the press. The bound of 60 frames keeps the loop from
  // hanging if none does, and the lower bound checked below shows that the press really waited.
  while (Q_InGameBtn::Space_InGame && waited < 60) {
    Frame();
    ++waited;
  }
  EXPECT_FALSE(Q_InGameBtn::Space_InGame) << "the held press is taken once figure 1 lands";
  EXPECT_GT(waited, 10);
  Frame();
  EXPECT_TRUE(Jumping("vore")) << "figure 1, landed and walking, jumps again";
}

TEST_F(ZoYasasisaFutariTest, AHopSilencesEveryTrackAndTheWalkLoopsOnTheFirst) {
  Play("yasasisa");
  Frames(3);
  Q_InGameBtn::Space_InGame = true;
  // Long enough for the hop to end and the walk, with its looping sound, to begin.
  Frames(70);
  EXPECT_EQ(Music(), "se_move");
  const float walking = X("vore");
  Frames(10);
  EXPECT_GT(X("vore"), walking);  // walks on by itself
  Q_InGameBtn::Space_InGame = true;
  Frame();
  EXPECT_EQ(Music(), "");
}

// Only the change from nobody on the flower to somebody counts. Staying there adds nothing, a
// second figure joining adds nothing, and the flower must be empty for a frame before the next
// step counts.
TEST_F(ZoYasasisaFutariTest, EachStepOntoTheFlowerCountsOnceAndOnlyTwoShow) {
  Play("yasasisa");
  Frames(3);
  EXPECT_EQ(FlowerPicture(), 0);
  Put("vore", 20);
  Frames(5);  // standing on it counts once
  EXPECT_EQ(Count("I 1"), 1);
  EXPECT_EQ(FlowerPicture(), 1);
  EXPECT_EQ(Var("result"), 2);
  Put("vore", -100);
  Frame();
  Put("vore", 20);
  Put("vore2", 30);  // both on it: one step
  Frames(3);
  EXPECT_EQ(Count("I 2"), 1);
  EXPECT_EQ(CountStartingWith("I 3"), 0);
  EXPECT_EQ(FlowerPicture(), 2);
  Put("vore", -100);
  Put("vore2", -200);
  Frame();
  Put("vore2", 10);
  Frames(2);
  // The third step is still logged, but the picture and the result stay at 2.
  EXPECT_EQ(Count("I 3"), 1);
  EXPECT_EQ(FlowerPicture(), 2);  // no third picture
  EXPECT_EQ(Var("result"), 2);
}

TEST_F(ZoYasasisaFutariTest, BothAtAGoalJumpOnceAndTheGoalsNeverFireThemselves) {
  Play("yasasisa");
  Frames(3);
  Put("vore", 600);
  Frames(5);
  // A single figure at a goal, even for five frames, must not jump: the goal's own condition may
  // not act before both have arrived.
  EXPECT_EQ(Var("goal"), 0);
  Put("vore", -100);  // having reached a goal counts for good
  Put("vore2", 900);
  Frames(3);
  EXPECT_EQ(Var("goal"), 1);
  // Neither figure was ever placed on the flower, so the result keeps its 0.
  EXPECT_EQ(Var("result"), 0);
}

TEST_F(ZoYasasisaFutariTest, AMissingFlowerConditionIsLoggedAndItsAreaSkipped) {
  Play("yasasisa_nofumi");
  Frames(3);
  // x 20 would count as a step if the area were there; the walk carries on without it.
  Put("vore", 20);
  Frames(5);
  EXPECT_EQ(Count("E yasasisa: no position condition 'fumi' beside 'walk'; its area is skipped"), 1);
  EXPECT_EQ(CountStartingWith("I 1"), 0);
  EXPECT_EQ(Var("result"), 0);
}

TEST_F(ZoYasasisaFutariTest, WithoutTheSecondFigureLogsOnceAndIdles) {
  Play("yasasisa_alone");
  Frames(3);
  // The press is offered for ten frames, and the first figure must still not hop.
  Q_InGameBtn::Space_InGame = true;
  Frames(10);
  EXPECT_FALSE(Jumping("vore"));
  EXPECT_EQ(Count("E yasasisa: no sibling 'vore2' beside 'walk'; the walk stays idle"), 1);
}

class ZoYasasisaFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoYasasisaFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// The same stage with one button for both figures, and with no input at all, which ends in result
// 2.
INSTANTIATE_TEST_SUITE_P(
    Stage, ZoYasasisaFutariReplay,
    ::testing::Values(ReplayCase{"OneSharedButton", "0222", "ZoYasasisaFutari_shared.txt", "1", "0"},
                      ReplayCase{"NeverSetOff", "0222", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
