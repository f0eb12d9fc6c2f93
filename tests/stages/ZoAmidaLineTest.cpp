// The ladder-lottery stage (0027): rung counts the catalogue replays do not reach, played in the game
// binary, and the rung itself played in-process (it grows and turns after the cursor; one destroyed under
// the stage is left alone).
#include <cmath>

#include "engine/Object.h"
#include "presentation/SpriteSimple.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoAmidaLineReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoAmidaLineReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoAmidaLineReplay,
    ::testing::Values(
        // Each finished rung swaps the prizes: two swap them back, three leave them swapped.
        ReplayCase{"TwoRungs", "0027", "ZoAmidaLine_two.txt", "2", "0"},
        ReplayCase{"ThreeRungs", "0027", "ZoAmidaLine_three.txt", "1", "0"},
        // A press between the lines is no click: the rung goes on and is finished on the far line.
        ReplayCase{"PressBetweenTheLinesKeepsDrawing", "0027", "ZoAmidaLine_between.txt", "1", "0"},
        ReplayCase{"NoRung", "0027", "", "2", "0"}),
    CaseName);

const eng::Vec3 STICK_NONE{0, 0, 0};

class LadderGame {
 public:
  explicit LadderGame(const std::string& script = "0027", const std::vector<fs::path>& overlays = {})
      : mGame("ZoScenePlayScript", script, overlays, 1) {
    EXPECT_TRUE(mGame.Ok());
  }
  // `n` frames with the stick at `stick`; `space` presses the on-screen Space in the first of them.
  void Hold(eng::Vec3 stick, int n, bool space = false) {
    for (int i = 0; i < n; ++i) {
      const bool press = space && i == 0;
      mGame.Frame([stick, press] {
        Q_InGamebtnController::Q_Input = stick;
        Q_InGameBtn::Space_InGame = press;
      });
      const std::vector<std::string> lines = mGame.NewLogLines();
      mLines.insert(mLines.end(), lines.begin(), lines.end());
    }
  }
  void Space() { Hold(STICK_NONE, 1, true); }
  std::string Finish() {
    for (int i = 0; i < 2000 && LastValue(mLines, "result").empty(); ++i) Hold(STICK_NONE, 1);
    return LastValue(mLines, "result") + "/" + LastValue(mLines, "secret");
  }
  bool Logged(const std::string& line) const { return std::find(mLines.begin(), mLines.end(), line) != mLines.end(); }
  const std::vector<std::string>& Lines() const { return mLines; }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLines;
};

eng::Object* Rung() {
  eng::Object* amida = eng::World::Get().Find("amida");
  return amida ? amida->FindChild("line") : nullptr;
}

TEST(ZoAmidaLineTest, TheRungFollowsTheCursorAndOneDestroyedUnderItIsLeftAlone) {
  LadderGame game;
  game.Hold(STICK_NONE, 60);
  game.Space();  // starts on Vore's line at (-40, 20)
  game.Space();  // lifts the button
  EXPECT_TRUE(game.Logged("I Click Pos X:-40 y:20"));
  game.Hold({1, -0.5f, 0}, 30);
  game.Hold(STICK_NONE, 1);  // the cursor rests 30 right, 15 down of the start
  eng::Object* rung = Rung();
  ASSERT_NE(rung, nullptr);
  SpriteSimple* sprite = rung->GetComponent<SpriteSimple>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(rung->LocalPosition(), (eng::Vec3{-40, 20, 0}));
  EXPECT_FLOAT_EQ(sprite->Size.x, std::sqrt(30.0f * 30 + 15 * 15));
  EXPECT_FLOAT_EQ(sprite->Size.y, 6);
  EXPECT_NEAR(rung->LocalEuler().z, -26.56505f, 1e-3f);
  EXPECT_EQ(sprite->AnchorX, SpriteAnchor::Minimum);
  // The rung goes away under the stage; drawing goes on and the rung still counts when finished.
  eng::World::Get().Destroy(rung);
  game.Hold({1, 0, 0}, 50);
  game.Space();  // ends on the friend's line at (40, 5)
  EXPECT_TRUE(game.Logged("I Finish Line!! 0"));
  EXPECT_EQ(game.Finish(), "1/0");
}

TEST(ZoAmidaLineTest, AMissingCursorIsLoggedOnceAndTheStageIdles) {
  LadderGame game("ladder_nocursor", {fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"});
  for (int i = 0; i < 6; ++i) {
    game.Space();
    game.Hold({1, 0, 0}, 20);
  }
  int errors = 0;
  for (const std::string& l : game.Lines()) {
    EXPECT_EQ(l.rfind("I Click Pos", 0), std::string::npos) << l;
    if (l.rfind("E ", 0) == 0) {
      ++errors;
      EXPECT_EQ(l, "E amida: no cursor 'vore' in the scene; 'amida' draws nothing");
    }
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(game.Finish(), "2/0");
}

}  // namespace
}  // namespace stagetest
