// The shooting star in-process on a fixture whose star, watchers, wish box and characters are small
// sprites; the star starts at x -300 and the fixture's label 4000 writes "at". The pair's presses are made
// from the test: the on-screen flags for player 1, player 2's own keys.
#include <cmath>
#include <functional>

#include "tests/stages/PairKeysStage.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoShootingStarFutariTest : public PairKeysStage {
 protected:
  void TearDown() override {
    Q_InGameBtn::Space_InGame = false;
    PairKeysStage::TearDown();
  }
  static float StarX() {
    eng::Object* o = Find("vore");
    return o ? o->LocalPosition().x : -9999;
  }
  static float StarY() {
    eng::Object* o = Find("vore");
    return o ? o->LocalPosition().y : -9999;
  }
  // Frames until `done` holds after one (at most `limit`); -1 when it never did.
  int Until(const std::function<bool()>& done, int limit = 1500) {
    for (int f = 1; f <= limit; ++f) {
      Frame();
      if (done()) return f;
    }
    return -1;
  }
  // A press of one frame: a direction of the on-screen pad, or player 2's key.
  void Tap(bool& flag) {
    flag = true;
    Frame();
  }
  void TapKey(const char* key) {
    Key(key, true);
    Frame();
    Key(key, false);
    Frame();
  }
};

TEST_F(ZoShootingStarFutariTest, HeldThroughTheSceneEachWishTakesNineFramesAndSuccessComesTheFrameAfter) {
  Play("star", "TextBox");
  Q_InGameBtn::Space_InGame = true;
  for (int wish = 1; wish <= 3; ++wish) {
    ASSERT_GT(Until([] { return Shown("moji1"); }), 0) << wish;
    EXPECT_EQ(Until([] { return !Shown("moji1"); }), 9) << wish;
    if (wish < 3) EXPECT_FALSE(Shown("moji2"));
  }
  EXPECT_EQ(Var("result"), 0);  // the third wish is complete; the stage decides in the next frame
  Frame();
  EXPECT_EQ(Var("result"), 1);
  EXPECT_GT(Until([] { return Var("at") == 4000; }, 5), 0);
  for (const char* s : {"star0", "star1", "star2", "star3", "star4"}) EXPECT_TRUE(Shown(s)) << s;
  EXPECT_FALSE(Shown("hito0") || Shown("hito1"));
  ASSERT_NE(Find("hito2"), nullptr);
  EXPECT_EQ(Find("hito2")->Parent(), Find("wish"));
}

struct DropCase {
  const char* name;
  bool wish;          // Space held from the start
  bool afterTheEnd;   // the drop is pressed once the stage has decided
  bool byPlayer2;     // Down on player 2's keys, else the on-screen S
  float result;
  float secret;
};

class ZoShootingStarDrop : public ZoShootingStarFutariTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ZoShootingStarDrop, DropBeforeTheDecisionOnly) {
  const DropCase& c = GetParam();
  Play("star", "TextBox");
  Q_InGameBtn::Space_InGame = c.wish;
  if (c.afterTheEnd) {
    ASSERT_GT(Until([] { return Var("at") == 4000; }), 0);
  } else {
    ASSERT_GT(Until([] { return Shown("moji1"); }), 0);
    Q_InGameBtn::Space_InGame = false;
    Frame();
  }
  const float y = StarY();
  if (c.byPlayer2) TapKey("Down");
  else Tap(Q_InGamebtnController::Q_IsS);
  Frames(30);
  EXPECT_EQ(Var("result"), c.result);
  EXPECT_EQ(Var("secret"), c.secret);
  EXPECT_EQ(Var("at"), 4000);
  if (c.afterTheEnd) EXPECT_GT(StarY(), y - 30) << "still on its way";
  else EXPECT_LT(StarY(), y - 100) << "falling ever faster";
}

INSTANTIATE_TEST_SUITE_P(
    Star, ZoShootingStarDrop,
    ::testing::Values(DropCase{"SDuringTheFirstWish", false, false, false, 0, 9},
                      DropCase{"Player2DownDuringTheFirstWish", false, false, true, 0, 9},
                      DropCase{"SAfterSuccess", true, true, false, 1, 0},
                      DropCase{"Player2DownAfterTheStarLeft", false, true, true, 2, 0}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

struct SpeedCase {
  const char* name;
  std::vector<const char*> presses;  // "A", "D" on the pad, or player 2's "Left", "Right"
  float speed;                       // x units per second afterwards
};

class ZoShootingStarSpeed : public ZoShootingStarFutariTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ZoShootingStarSpeed, SlowerDownToFortyFasterWithoutLimit) {
  Play("star", "TextBox");
  for (const char* p : GetParam().presses) {
    const std::string k = p;
    if (k == "A") Tap(Q_InGamebtnController::Q_IsA);
    else if (k == "D") Tap(Q_InGamebtnController::Q_IsD);
    else TapKey(p);
  }
  const float x = StarX();
  Frame();
  EXPECT_NEAR((StarX() - x) * 60, GetParam().speed, 1e-3);
}

std::vector<const char*> Times(int n, const char* p) { return std::vector<const char*>(static_cast<size_t>(n), p); }

INSTANTIATE_TEST_SUITE_P(
    Star, ZoShootingStarSpeed,
    ::testing::Values(SpeedCase{"Untouched", {}, 75},
                      SpeedCase{"TwelveSlowerStayAboveForty", Times(12, "A"), 75 * std::pow(0.95f, 12)},
                      SpeedCase{"TheThirteenthGoesBelowForty", Times(13, "A"), 75 * std::pow(0.95f, 13)},
                      SpeedCase{"BelowFortySlowerIsRefused", Times(20, "A"), 75 * std::pow(0.95f, 13)},
                      SpeedCase{"Player2SlowsToo", Times(20, "Left"), 75 * std::pow(0.95f, 13)},
                      SpeedCase{"FasterHasNoLimit", Times(30, "D"), 75 * std::pow(1.05f, 30)},
                      SpeedCase{"Player2Hurries", Times(3, "Right"), 75 * std::pow(1.05f, 3)}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

// Without the star, the wish box and a character: each named once; the wishes still come true.
TEST_F(ZoShootingStarFutariTest, MissingSiblingsAreNamedOnceAndSkipped) {
  Play("star_gaps", "moji0");
  Q_InGameBtn::Space_InGame = true;
  EXPECT_GT(Until([] { return Var("at") == 4000; }), 0);
  EXPECT_EQ(Var("result"), 1);
  for (const char* n : {"vore", "TextBox", "moji5"})
    EXPECT_EQ(CountStartingWith(std::string("E shooting star: no sibling '") + n + "'"), 1) << n;
}

// The hilltop stage (0211) beyond its catalogue replays: the class's own drop, and a drop too late.
class ZoShootingStarFutariReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoShootingStarFutariReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoShootingStarFutariReplay,
    ::testing::Values(ReplayCase{"Player2DropsTheStar", "0211", "ZoShootingStarFutari_drop.txt", "0", "9"},
                      ReplayCase{"DropAfterTheWishesDoesNothing", "0211", "ZoShootingStarFutari_drop_late.txt", "1", "0"},
                      ReplayCase{"NobodyWishes", "0211", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
