// The shooting stage in-process on fixtures: the cannon "vore" at (0, -190), the beam "mybeam", and in
// "emono" two objects of the script named like the explosions, "crash1" and "crash2". The test taps Space
// and, where it says so, holds the saucers still over the beam. Label 1000 sets "at".
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "presentation/ZoUtil.h"
#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoEmonoTest : public PairStageFixture {
 protected:
  void TearDown() override {
    if (!mSavedPaths.empty()) eng::Resources::SetSearchPaths(mSavedPaths);
    Q_InGameBtn::Space_InGame = false;
    PairStageFixture::TearDown();
  }
  void Start(const char* script) {
    Play(script);
    for (int i = 0; i < 100 && !Find("vore"); ++i) Frame();
    Frames(2);
  }
  // A tap of the on-screen Space: one frame down, the next up.
  void Tap() {
    Q_InGameBtn::Space_InGame = true;
    Frame();
    Q_InGameBtn::Space_InGame = false;
    Frame();
  }
  // Frames until the saucer exists (at most 200).
  void WaitFor(const char* ship) {
    for (int i = 0; i < 200 && !Ship(ship); ++i) Frame();
    ASSERT_NE(Ship(ship), nullptr) << ship;
  }
  static eng::Object* Stage() { return Find("emono"); }
  static eng::Object* Ship(const char* name) { return Stage() ? ZoUtil::FindChild(Stage(), name) : nullptr; }
  // The stage's own objects of that name (the explosions are its children).
  static int StageObjectsNamed(const char* name) {
    int n = 0;
    if (eng::Object* stage = Stage())
      for (size_t i = 0; i < stage->ChildCount(); ++i)
        if (stage->Child(i)->Name() == name && !stage->Child(i)->Doomed()) ++n;
    return n;
  }
  // Holds a saucer still at (0, y) for the next frame.
  static void Hold(const char* ship, float y) {
    if (eng::Object* s = Ship(ship)) s->SetLocalPosition({0, y, 0});
  }
  void HideGeneratedPictures() {
    mSavedPaths = eng::Resources::SearchPaths();
    std::vector<std::string> kept;
    for (const std::string& d : mSavedPaths)
      if (d.find("generated-resources") == std::string::npos) kept.push_back(d);
    eng::Resources::SetSearchPaths(kept);
  }

 private:
  std::vector<std::string> mSavedPaths;
};

// Two explosions at once, the friend's and the enemy's, under the same names as two objects of the
// script: each explosion is shown and removed by its own handle, and the script's objects stay.
TEST_F(ZoEmonoTest, OverlappingExplosionsRemoveOnlyTheirOwnSprites) {
  Start("emono");
  WaitFor("enemy");
  Tap();
  int both = 0;
  for (int i = 0; i < 40; ++i) {
    Hold("friend", 90);
    Hold("enemy", 130);
    Frame();
    both = std::max(both, StageObjectsNamed("crash1"));
  }
  EXPECT_EQ(both, 2);  // the two first explosions were up together
  Frames(60);
  EXPECT_EQ(StageObjectsNamed("crash1") + StageObjectsNamed("crash2"), 0);
  EXPECT_EQ(Ship("friend"), nullptr);
  EXPECT_EQ(Ship("enemy"), nullptr);
  ASSERT_NE(Find("crash1"), nullptr);
  EXPECT_EQ(Find("crash1")->Parent(), Stage()->Parent());
  EXPECT_NE(Find("crash2"), nullptr);
  Frames(60);
  EXPECT_EQ(Var("at"), 1000);
  EXPECT_EQ(Var("result"), 2);
  EXPECT_EQ(Var("secret"), 1);
}

TEST_F(ZoEmonoTest, FriendShotBeforeTheEnemyComesKeepsTheEnemyAway) {
  Start("emono");
  WaitFor("friend");
  Tap();
  for (int i = 0; i < 40 && Var("at") == 0; ++i) {
    Hold("friend", 60);
    Frame();
  }
  int frames = 0;
  bool enemy = false;
  for (; frames < 300 && Var("at") == 0; ++frames) {
    enemy = enemy || Ship("enemy");
    Frame();
  }
  EXPECT_FALSE(enemy);
  EXPECT_EQ(Var("result"), 2);
  EXPECT_EQ(Var("secret"), 0);
  EXPECT_LT(frames, 120);  // ended 1.5 s after the hit
}

TEST_F(ZoEmonoTest, InAPreviewTheButtonIsIgnoredAndTheSaucersStillFly) {
  Start("emono");
  Manager()->SetPreviewMode(true);
  WaitFor("friend");
  const float x = Ship("friend")->LocalPosition().x;
  Tap();
  Frames(10);
  EXPECT_TRUE(Find("mybeam")->GetComponents<ZoTweener>().empty());
  EXPECT_LT(Ship("friend")->LocalPosition().x, x - 20);
}

TEST_F(ZoEmonoTest, MissingPicturesAreLoggedOnceAndTheCrossingEnds) {
  Start("emono");
  HideGeneratedPictures();
  for (int i = 0; i < 300 && Var("at") == 0; ++i) Frame();
  EXPECT_EQ(Var("at"), 1000);
  EXPECT_EQ(Var("result"), 0);
  EXPECT_EQ(Count("E emono: no picture 'emono/ship1' for 'friend'; it is left out"), 1);
  EXPECT_EQ(CountStartingWith("E emono: no picture"), 1);
}

TEST_F(ZoEmonoTest, WithoutTheBeamLogsOnceAndIdles) {
  Start("emono_alone");
  Tap();
  Frames(200);
  EXPECT_EQ(Count("E emono: no sibling 'mybeam' beside 'emono'; the stage stays idle"), 1);
  EXPECT_EQ(Ship("friend"), nullptr);
  EXPECT_EQ(Var("at"), 0);
}

// The arcade stage (0033) beyond its catalogue replays.
class ZoEmonoReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoEmonoReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// As designed, a play with no hit ends without writing "result".
INSTANTIATE_TEST_SUITE_P(Stage, ZoEmonoReplay,
                         ::testing::Values(ReplayCase{"NoHit", "0033", "ZoEmono_nohit.txt", "0", "0"},
                                           ReplayCase{"NoInput", "0033", "", "0", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
