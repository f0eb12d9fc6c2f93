// The penlight stage: the outcomes of the holds through replays of its script, and the hidden ending's
// finish, which comes four seconds later from the persistent deferred-call host, played in process.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "input/Q_InGameBtn.h"
#include "presentation/SpriteUtil.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace {
namespace fs = std::filesystem;
using stagetest::ReplayCase;

class ZoPenlightGameReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoPenlightGameReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = stagetest::PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoPenlightGameReplay,
    ::testing::Values(
        // Never moving: against the crowd at every swing to the right, with it at every swing to the left.
        ReplayCase{"NeverMovingIsNeither", "0010", "", "0", "0"},
        ReplayCase{"OneHoldAgainstStillSucceeds", "0010", "ZoPenlightGame_onemiss.txt", "1", "0"},
        ReplayCase{"FourGoodHoldsAreNotEnough", "0010", "ZoPenlightGame_fourgood.txt", "0", "0"},
        ReplayCase{"TwoHoldsAgainstSpoilFiveGood", "0010", "ZoPenlightGame_crossing.txt", "0", "0"}),
    stagetest::CaseName);

// The stage of tests/stages/fixtures/GameScripts/penlight_wait.xml, whose script runs on after the jump.
class ZoPenlightGameSecret : public ::testing::Test {
 protected:
  static constexpr int BEGUN = 20;           // frames until the crowd has started
  static constexpr int SECRET_FRAMES = 240;  // the finish's four seconds

  void SetUp() override { Start(); }
  void Start() {
    mGame.reset();
    mGame = std::make_unique<stagetest::InProcessGame>(
        "ZoScenePlayScript", "penlight_wait", std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}, 1);
    ASSERT_TRUE(mGame->Ok());
  }

  static ZoGameEngine* Runner() { return eng::World::Get().FindComponent<ZoGameEngine>(); }
  static ZoCommandManager* Manager() { return Runner() ? Runner()->CommandManager() : nullptr; }
  static float Alpha() {
    eng::Object* light = Manager() ? Manager()->Find("voreLight") : nullptr;
    return light ? SpriteUtil::GetVerticesColor(light).a : -1;
  }
  void Frames(int n, bool space = false) {
    for (int i = 0; i < n; ++i) mGame->Frame([space] { Q_InGameBtn::Space_InGame = space; });
  }
  // Holds Space from the current frame until the player's light starts to fade (the hidden ending began),
  // then releases it; returns the frames it was held.
  int HoldSpaceUntilTheLightFades() {
    int held = 0;
    while (Alpha() == 1 && held < 120) {
      Frames(1, true);
      ++held;
    }
    Frames(1);
    return held;
  }

  std::unique_ptr<stagetest::InProcessGame> mGame;
};

TEST_F(ZoPenlightGameSecret, HeldSpaceFadesTheLightAndFinishesFourSecondsLater) {
  Frames(BEGUN);
  // The penlights it made are the stage's children on its layer (the one the stage camera draws).
  eng::Object* stage = Manager()->Find("stage");
  for (const char* name : {"voreLight", "hitoLight0", "hitoLight19"}) {
    eng::Object* light = Manager()->Find(name);
    ASSERT_NE(light, nullptr) << name;
    EXPECT_EQ(light->Parent(), stage) << name;
    EXPECT_EQ(light->Layer(), stage->Layer()) << name;
  }
  const int held = HoldSpaceUntilTheLightFades();
  EXPECT_GE(held, 60);
  EXPECT_LE(held, 66);
  Frames(12);
  EXPECT_EQ(Alpha(), 0) << "out in 0.2 s";
  Frames(SECRET_FRAMES - 20);
  EXPECT_LT(Manager()->FramePosition(), 1000) << "finished before its four seconds";
  Frames(20);
  EXPECT_GE(Manager()->FramePosition(), 1000);
  EXPECT_EQ(Manager()->GetVariable("secret"), 1);
  // Two holds were over: one against the crowd (its first swing goes right), one with it.
  EXPECT_EQ(Manager()->GetVariable("result"), 0);
}

// The deferred finish finds nothing to touch: the stage destroyed, or its script ended, before it comes.
TEST_F(ZoPenlightGameSecret, FinishAfterTheStageIsGoneTouchesNothing) {
  for (const char* way : {"destroyed", "script ended"}) {
    SCOPED_TRACE(way);
    Start();
    Frames(BEGUN);
    HoldSpaceUntilTheLightFades();
    Frames(12);
    ASSERT_EQ(Alpha(), 0) << "the hidden ending did not start";
    ZoCommandManager* manager = Manager();
    if (std::string(way) == "destroyed") eng::World::Get().Destroy(manager->Find("stage"));
    else Runner()->EndScript();
    Frames(SECRET_FRAMES + 60);
    EXPECT_EQ(Manager(), manager);
    EXPECT_EQ(manager->GetVariable("secret"), 0);
    EXPECT_LT(manager->FramePosition(), 1000);
  }
}

// The six swings finish first (with the secret counted); the late call makes no second jump and leaves
// the script's variables as the script has set them since.
TEST_F(ZoPenlightGameSecret, LateFinishAfterTheSwingsIsANoOp) {
  Frames(BEGUN + 600);
  HoldSpaceUntilTheLightFades();
  int waited = 0;
  while (Manager()->FramePosition() < 1000 && waited++ < SECRET_FRAMES) Frames(1);
  ASSERT_LT(waited, SECRET_FRAMES / 2) << "the swings should finish well before the hidden ending's call";
  EXPECT_EQ(Manager()->GetVariable("secret"), 1);
  Manager()->SetVariable("result", 7);
  const int at = Manager()->FramePosition();
  Frames(SECRET_FRAMES);
  EXPECT_EQ(Manager()->GetVariable("result"), 7);
  EXPECT_GE(Manager()->FramePosition(), at + SECRET_FRAMES - 10) << "jumped again";
}

}  // namespace
