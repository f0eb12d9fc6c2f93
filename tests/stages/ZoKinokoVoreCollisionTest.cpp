// The mushroom jump watched in-process on fixtures: the figure "vore" rests at (0, -100), the mushroom
// "kinoko" starts far off at y -120; the test places the mushroom and starts the jumps. Labels 6000, 6500
// and 7000 count their entries in "side", "side2" and "cap".
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/Sprite.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoKinokoVoreCollisionTest : public PairStageFixture {
 protected:
  // Plays the fixture until its objects exist and have had their first update.
  void Start(const char* script) {
    Play(script);
    for (int i = 0; i < 100 && !Find("vore") && !Find("vore1"); ++i) Frame();
    Frames(2);
  }
  static ZoJumpTweener* Jumper(const char* figure) { return Find(figure)->GetComponent<ZoJumpTweener>(); }
  static void PlaceKinoko(float x) { Find("kinoko")->SetLocalPosition({x, -120, 10}); }
  static float Height(const char* figure) { return Find(figure)->LocalPosition().y + 100; }
  static int Anim(const char* figure) { return Find(figure)->GetComponent<Sprite>()->AnimationIndex; }
  static void ShowJumpPose(const char* figure) {
    Sprite* s = Find(figure)->GetComponent<Sprite>();
    s->AnimationIndex = 1;
    s->UpdateAll();
  }
};

TEST_F(ZoKinokoVoreCollisionTest, StandingFigureMeetsTheSideEveryFrameWhileWithinReach) {
  Start("kinoko");
  PlaceKinoko(30);
  Frames(10);
  EXPECT_GE(Var("side"), 9);
  EXPECT_EQ(Var("cap"), 0);
  PlaceKinoko(41);
  Frame();
  const float before = Var("side");
  Frames(10);
  EXPECT_EQ(Var("side"), before);
}

// Rising past the side's height over the mushroom, then away before the fall: neither jump.
TEST_F(ZoKinokoVoreCollisionTest, RisingFigureOverTheMushroomGetsNeither) {
  Start("kinoko");
  Jumper("vore")->Jump();
  Frames(3);
  ASSERT_GT(Height("vore"), 10);
  PlaceKinoko(0);
  Frames(12);
  ASSERT_TRUE(Jumper("vore")->Jumping());
  PlaceKinoko(300);
  Frames(60);
  EXPECT_EQ(Var("side"), 0);
  EXPECT_EQ(Var("cap"), 0);
}

TEST_F(ZoKinokoVoreCollisionTest, EachBounceOnTheCapIsAQuarterShorter) {
  Start("kinoko");
  Jumper("vore")->Jump();
  Frames(3);
  PlaceKinoko(0);
  std::vector<float> times;
  float caps = 0;
  for (int i = 0; i < 200 && times.size() < 3; ++i) {
    Frame();
    if (Var("cap") > caps) {
      caps = Var("cap");
      times.push_back(Jumper("vore")->JumpTime);
      EXPECT_TRUE(Jumper("vore")->Jumping());
      EXPECT_GT(Height("vore"), 30);  // bounced up again from the cap, not from the ground
    }
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_FLOAT_EQ(times[0], 0.35f * 0.75f);
  EXPECT_FLOAT_EQ(times[1], 0.35f * 0.75f * 0.75f);
  EXPECT_FLOAT_EQ(times[2], 0.35f * 0.75f * 0.75f * 0.75f);
  EXPECT_EQ(Var("side"), 0);
}

TEST_F(ZoKinokoVoreCollisionTest, WithTheMushroomRemovedOnlyTheLandingPoseIsRestored) {
  Start("kinoko");
  Jumper("vore")->Jump();
  ShowJumpPose("vore");
  Frames(3);
  PlaceKinoko(0);  // where the figure comes down
  eng::Destroy(Find("kinoko"));
  Frames(2);
  EXPECT_EQ(Anim("vore"), 1);
  Frames(60);
  EXPECT_FALSE(Jumper("vore")->Jumping());
  EXPECT_EQ(Anim("vore"), 0);
  EXPECT_EQ(Var("side") + Var("cap"), 0);
}

TEST_F(ZoKinokoVoreCollisionTest, WithoutAMushroomLogsOnceAndKeepsTheLandingPose) {
  Start("kinoko_alone");
  Jumper("vore")->Jump();
  ShowJumpPose("vore");
  Frames(60);
  EXPECT_EQ(Anim("vore"), 0);
  EXPECT_EQ(Count("E kinoko: no sibling 'kinoko' beside 'vore'; only the landing pose is kept"), 1);
}

// Pair: each figure reports for itself; "vore2" has its own side frame and finds the secret on the cap.
struct PairCase {
  const char* name;
  const char* figure;
  float x;     // the figure's resting x
  bool onCap;  // jump and fall onto the mushroom, else stand and meet it
  const char* counter;
  float secret;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ZoKinoko2VoreCollisionCases : public ZoKinokoVoreCollisionTest,
                                    public ::testing::WithParamInterface<PairCase> {};

TEST_P(ZoKinoko2VoreCollisionCases, ReportsForItsFigure) {
  const PairCase& c = GetParam();
  Start("kinoko_pair");
  if (c.onCap) {
    Jumper(c.figure)->Jump();
    Frames(3);
  }
  PlaceKinoko(c.x);
  for (int i = 0; i < 60 && Var(c.counter) == 0; ++i) Frame();
  EXPECT_GE(Var(c.counter), 1);
  EXPECT_EQ(Var("side") + Var("side2") + Var("cap"), Var(c.counter));
  EXPECT_EQ(Var("secret"), c.secret);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ZoKinoko2VoreCollisionCases,
    ::testing::Values(PairCase{"Vore1Side", "vore1", 0, false, "side", 0},
                      PairCase{"Vore2Side", "vore2", 200, false, "side2", 0},
                      PairCase{"Vore1Cap", "vore1", 0, true, "cap", 0},
                      PairCase{"Vore2Cap", "vore2", 200, true, "cap", 1}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stagetest
