// The birds crossing in-process on a fixture: the stage's flock of nine (bird1 at (60, -140, 10)), the
// figures far apart, success areas x -300..-100 and 100..300 at y 300..400 carried by conditions that
// watch nobody; 1000 and 3000 set "jumped". Then the marsh stage 0223 beyond its catalogue replays.
#include <cmath>

#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

// Every helper looks its object up again by name on each call, so no pointer outlives a change in
// the scene. The tests move figures by hand and then step frames, because the crossing judges
// positions only when it updates.
class ZoWatariDoriFutariTest : public PairStageFixture {
 protected:
  void Start(const char* script = "watari") {
    Play(script);
    Frames(3);
  }
  // Does nothing when the figure is absent, so a wrong name shows up only in a later expectation.
  static void Put(const char* figure, eng::Vec3 p) {
    if (eng::Object* o = Find(figure)) o->SetLocalPosition(p);
  }
  // Searches under "tori" alone, so a bird's name need not be unique in the whole scene.
  static eng::Object* Bird(const char* name) {
    eng::Object* tori = Find("tori");
    return tori ? tori->FindChild(name) : nullptr;
  }
  // The mere presence of the tweener is the sign of a tumble; null means no tumble is running, or
  // no such object.
  static ZoTweener* Tumble(eng::Object* o) { return o ? o->GetComponent<ZoTweener>() : nullptr; }
  // The extra frame lets the effects of the message settle before a test reads "result". The scene
  // must hold "watari", since the lookup is not tested here.
  void Result() {
    Find("watari")->SendMessage("OnResult");
    Frame();
  }
};

// One position of the first figure, and whether it should knock bird1 over from there.
struct ReachCase {
  const char* name;
  eng::Vec3 vore1;  // bird1 stands at (60, -140, 10)
  bool knocked;
};

class ZoWatariDoriFutariReach : public ZoWatariDoriFutariTest, public ::testing::WithParamInterface<ReachCase> {};

// bird2 stands at (150, -110), about 67 or more from every position tried, so it has to stay
// untouched in each case.
TEST_P(ZoWatariDoriFutariReach, ABirdWithinThirtyTumbles) {
  const ReachCase& c = GetParam();
  Start();
  Put("vore1", c.vore1);
  Frames(2);
  EXPECT_EQ(Tumble(Bird("bird1")) != nullptr, c.knocked);
  EXPECT_EQ(Tumble(Bird("bird2")), nullptr);
}

// The limit is inclusive: 90 - 60 = 30 still knocks, 30.5 does not. In "DepthCounts" the offsets
// are 20 in x and 25 in z, a distance of about 32; measured in the plane alone it would be 20 and
// the bird would fall.
INSTANTIATE_TEST_SUITE_P(
    Reach, ZoWatariDoriFutariReach,
    ::testing::Values(ReachCase{"ExactlyThirty", {90, -140, 10}, true}, ReachCase{"JustBeyond", {90.5f, -140, 10}, false},
                      ReachCase{"DepthCounts", {80, -140, 35}, false}, ReachCase{"OnTop", {60, -140, 10}, true}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

TEST_F(ZoWatariDoriFutariTest, AKnockedBirdTurnsOverAndFallsOutOfSight) {
  Start();
  Put("vore1", {60, -110, 10});  // within reach of bird1 only
  Frames(2);
  // With the figure far away again, the fall has to run to its end from the first contact alone.
  Put("vore1", {-400, -400, 10});
  eng::Object* bird = Bird("bird1");
  ASSERT_NE(Tumble(bird), nullptr);
  // The half turn may go either way, so only its size is checked.
  EXPECT_EQ(std::fabs(Tumble(bird)->EndRotation.z), 180);
  Frames(100);  // 1.5 s of script time
  EXPECT_FLOAT_EQ(bird->LocalPosition().y, -140 - 650);
  EXPECT_EQ(bird->LocalPosition().x, 60);
  EXPECT_EQ(Tumble(bird), nullptr);  // removed at its end
}

TEST_F(ZoWatariDoriFutariTest, SeveralBirdsInReachAllTumbleInOneUpdate) {
  Start();
  Put("vore1", {105, -125, 10});  // bird1 (60, -140) at 47, bird2 (150, -110) at 47: neither
  Frame();
  Put("vore2", {-170, -95, 10});  // bird5 (-170, -60) at 35: no
  Frame();
  EXPECT_EQ(Tumble(Bird("bird1")), nullptr);
  // Both figures move before the same frame, so a single update has to find two birds, one for
  // each figure.
  Put("vore1", {-170, -75, 10});  // bird5 at 15
  Put("vore2", {150, -130, 10});  // bird2 at 20
  Frame();
  EXPECT_NE(Tumble(Bird("bird5")), nullptr);
  EXPECT_NE(Tumble(Bird("bird2")), nullptr);
  // Knocking birds over makes no jump by itself; only the figures' own collision does.
  EXPECT_EQ(Var("jumped"), 0);
}

TEST_F(ZoWatariDoriFutariTest, FiguresCloserThanThirtyTumbleOppositeWaysAndJump) {
  Start();
  Put("vore1", {0, 200, 10});
  Put("vore2", {30, 200, 10});  // exactly thirty: no collision
  Frames(3);
  EXPECT_EQ(Var("jumped"), 0);
  Put("vore2", {29.5f, 200, 10});
  Frames(3);
  EXPECT_EQ(Var("jumped"), 3000);
  ZoTweener* t1 = Tumble(Find("vore1"));
  ZoTweener* t2 = Tumble(Find("vore2"));
  ASSERT_TRUE(t1 && t2);
  EXPECT_EQ(t1->EndRotation.z, -t2->EndRotation.z);
  EXPECT_FLOAT_EQ(t1->EndPosition.y, 200 - 650);
}

// Each figure stands in an area of its own, x -200 and x 200 at y 350, and no bird was touched, so
// the jump comes without waiting for the time to run out.
TEST_F(ZoWatariDoriFutariTest, BothAcrossWithTheWholeFlockJumpsToSuccess) {
  Start();
  Put("vore1", {-200, 350, 10});
  Put("vore2", {200, 350, 10});
  Frames(3);
  EXPECT_EQ(Var("jumped"), 1000);
  Result();
  EXPECT_EQ(Var("result"), 1);
}

TEST_F(ZoWatariDoriFutariTest, OneKnockedBirdRulesOutTheJumpButNotTheResult) {
  Start();
  // Standing right on bird1 breaks the flock before the figures cross. The early jump needs all
  // nine birds, while the verdict on OnResult looks at the areas only and still gives 1.
  Put("vore1", {60, -140, 10});
  Frames(2);
  Put("vore1", {-200, 350, 10});
  Put("vore2", {200, 350, 10});
  Frames(5);
  EXPECT_EQ(Var("jumped"), 0);
  Result();
  EXPECT_EQ(Var("result"), 1);
}

// x -250 and x -150 both lie in the first area, and 100 apart they do not collide. The second area
// stays empty, so the verdict is 2.
TEST_F(ZoWatariDoriFutariTest, TwoInOneAreaCountForNeither) {
  Start();
  Put("vore1", {-250, 350, 10});
  Put("vore2", {-150, 350, 10});
  Frames(3);
  Result();
  EXPECT_EQ(Var("result"), 2);
  EXPECT_EQ(Var("jumped"), 0);
}

// Only the figure inside an area is walked to its place; the other keeps its starting position. 70
// frames are about 1.05 s at this fixture's rate of 100 frames to 1.5 s.
TEST_F(ZoWatariDoriFutariTest, OnFinishWalksTheFiguresInTheAreasToTheirPlaces) {
  Start();
  Put("vore1", {200, 350, 10});  // in the second area
  Frames(2);
  Find("watari")->SendMessage("OnFinish");
  Frames(70);
  EXPECT_EQ(Find("vore1")->LocalPosition(), eng::Vec3(-20, 176, 10));
  EXPECT_EQ(Find("vore2")->LocalPosition(), eng::Vec3(400, -400, 10));
}

// The positions are those of the successful crossing, so the flock's size alone holds back the
// jump. The error must appear once although several updates run.
TEST_F(ZoWatariDoriFutariTest, AFlockOfAnotherSizeIsReportedAndNeverSucceedsCleanly) {
  Start("watari_eight");
  Put("vore1", {-200, 350, 10});
  Put("vore2", {200, 350, 10});
  Frames(5);
  EXPECT_EQ(Count("E watari: the flock 'tori' holds 8 birds, not 9; the crossing can never succeed cleanly"), 1);
  EXPECT_EQ(Var("jumped"), 0);
}

// Ten apart, the figures would collide and set 3000 if the crossing were running; 0 shows that it
// idles.
TEST_F(ZoWatariDoriFutariTest, WithoutTheFlockLogsOnceAndIdles) {
  Start("watari_alone");
  Put("vore1", {0, 200, 10});
  Put("vore2", {10, 200, 10});
  Frames(5);
  EXPECT_EQ(Var("jumped"), 0);
  EXPECT_EQ(Count("E watari: no sibling 'tori' beside 'watari'; the crossing stays idle"), 1);
}

// Plays a recorded input through the whole stage script, so it needs none of the fixture's
// helpers.
class ZoWatariDoriFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoWatariDoriFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoWatariDoriFutariReplay,
    ::testing::Values(ReplayCase{"TimeIsUp", "0223", "ZoWatariDoriFutari_timeup.txt", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
