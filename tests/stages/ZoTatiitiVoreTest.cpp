// The standing-position stage: the judged angle's bounds, the boyfriend following the stick on the engine's
// clock (also while the script is paused) within the half circle, and a stage without its girlfriend.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoTatiitiVore.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace {
namespace fs = std::filesystem;
using stagetest::ReplayCase;

class ZoTatiitiVoreReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoTatiitiVoreReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

// Stopping at her shoulder, between the road side and right behind her, is neither: the script's failure.
INSTANTIATE_TEST_SUITE_P(Outcomes, ZoTatiitiVoreReplay,
                         ::testing::Values(ReplayCase{"StopsAtHerShoulder", "0036", "ZoTatiitiVore_shoulder.txt", "2", "0"}),
                         stagetest::CaseName);

class ZoTatiitiVoreTest : public ::testing::Test {
 protected:
  void Start(const char* script) {
    mGame = std::make_unique<stagetest::InProcessGame>(
        "ZoScenePlayScript", script, std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
    ASSERT_TRUE(mGame->Ok());
    for (int i = 0; i < 120 && !Stage(); ++i) Frames(1);
    ASSERT_NE(Stage(), nullptr);
    Frames(2);  // its first update
  }
  void TearDown() override { mGame.reset(); }
  void Frames(int n, float stickX = 0) {
    for (int i = 0; i < n; ++i) mGame->Frame([stickX] { Q_InGamebtnController::Q_Input = {stickX, 0, 0}; });
  }
  static ZoTatiitiVore* Stage() { return eng::World::Get().FindComponent<ZoTatiitiVore>(); }
  static ZoGameEngine* Runner() { return eng::World::Get().FindComponent<ZoGameEngine>(); }
  static ZoCommandManager* Manager() { return Runner() ? Runner()->CommandManager() : nullptr; }

  std::unique_ptr<stagetest::InProcessGame> mGame;
};

// The angle (radians) nearest to `degrees` whose reading is below it (side -1), exactly it (0) or above it
// (+1); -1 when there is none.
float RadiansReading(float degrees, int side) {
  const float k = ZoTatiitiVore::RAD_PER_DEG;
  const float base = degrees * k;
  float r = base;
  for (int i = 0; i < 64; ++i, r = std::nextafter(r, 0.0f))
    if ((side < 0 && r / k < degrees) || (side == 0 && r / k == degrees)) return r;
  for (r = base; side >= 0 && r < 2 * base; r = std::nextafter(r, 10.0f))
    if ((side > 0 && r / k > degrees) || (side == 0 && r / k == degrees)) return r;
  return -1;
}

// The bounds are strict. No float angle reads exactly 30, 60 or 120 degrees, so the readings just beside each
// bound pin it: just above 30 sets nothing, just inside 60 and 120 sets the secret, just outside nothing.
TEST_F(ZoTatiitiVoreTest, JudgeSetsResultBelow30AndSecretStrictlyBetween60And120) {
  ASSERT_NO_FATAL_FAILURE(Start("tatiiti_wait"));
  struct Case {
    float degrees;
    int side;  // -1 just below, 0 exactly, +1 just above
    float result, secret;
  };
  const Case cases[] = {{0, 0, 1, 0},   {30, -1, 1, 0}, {30, 1, 0, 0},  {45, 0, 0, 0},   {60, -1, 0, 0},
                        {60, 1, 0, 1},  {90, 0, 0, 1},  {120, -1, 0, 1}, {120, 1, 0, 0}, {180, -1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + " side " + std::to_string(c.side));
    const float r = RadiansReading(c.degrees, c.side);
    ASSERT_GE(r, 0);
    Manager()->SetVariable("result", 0);
    Manager()->SetVariable("secret", 0);
    Stage()->Place(r);
    if (c.side == 0) ASSERT_EQ(Stage()->Degrees(), c.degrees);
    else ASSERT_EQ(Stage()->Degrees() > c.degrees, c.side > 0);
    Stage()->OnJudge();
    EXPECT_EQ(Manager()->GetVariable("result"), c.result);
    EXPECT_EQ(Manager()->GetVariable("secret"), c.secret);
  }
}

TEST_F(ZoTatiitiVoreTest, FollowsTheStickWhileTheScriptIsPausedWithinTheHalfCircle) {
  ASSERT_NO_FATAL_FAILURE(Start("tatiiti_wait"));
  EXPECT_NEAR(Stage()->Degrees(), 180, 1e-3);
  Runner()->Pause(true);
  const int frame = Manager()->FramePosition();
  Frames(10, 1);
  EXPECT_EQ(Manager()->FramePosition(), frame) << "the script should stand still";
  EXPECT_NEAR(Stage()->Degrees(), 180 - 27, 0.05f) << "2.7 degrees a frame at full stick";
  eng::Object* boy = Stage()->KaresiObject.Get();
  eng::Object* girl = Stage()->KanojoObject.Get();
  const float r = Stage()->Degrees() * ZoTatiitiVore::RAD_PER_DEG;
  EXPECT_NEAR(boy->LocalPosition().x, girl->LocalPosition().x + Stage()->Radius * std::cos(r), 1e-3);
  EXPECT_NEAR(boy->LocalPosition().y, girl->LocalPosition().y + Stage()->Radius * std::sin(r), 1e-3);

  Frames(100, 1);
  EXPECT_EQ(Stage()->Degrees(), 0) << "stops at her right";
  EXPECT_NEAR(boy->LocalPosition().x, girl->LocalPosition().x + Stage()->Radius, 1e-3);
  Frames(100, -1);
  EXPECT_NEAR(Stage()->Degrees(), 180, 1e-3) << "stops at her left";
  Runner()->Pause(false);
}

TEST_F(ZoTatiitiVoreTest, WithoutItsGirlfriendItSaysSoOnceAndIdles) {
  ASSERT_NO_FATAL_FAILURE(Start("tatiiti_alone"));
  Frames(80, 1);
  int errors = 0;
  for (const std::string& l : mGame->NewLogLines())
    if (l == "E tatiiti: no boyfriend or girlfriend on 'stage'") ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Manager()->GetVariable("result"), 0);
  EXPECT_EQ(Manager()->GetVariable("secret"), 0);
}

}  // namespace
