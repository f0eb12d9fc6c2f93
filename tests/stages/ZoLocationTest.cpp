// The train stage (0214): outcomes the catalogue replays do not reach, played in the game binary, and the
// controller's judging table and its failure handling played in-process.
#include <string>

#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/ZoSpriteAnimation.h"
#include "script/ZoCommandManager.h"
#include "script/runner/ZoGameEngine.h"
#include "stages/ZoLocation.h"
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

struct LocationCase {
  ReplayCase outcome;
  const char* logged;  // a line the run must log
};

class ZoLocationReplay : public ::testing::TestWithParam<LocationCase> {};

TEST_P(ZoLocationReplay, Outcome) {
  const LocationCase& c = GetParam();
  const Outcome out = PlayScript(c.outcome.script, c.outcome.replay);
  EXPECT_EQ(out.result, c.outcome.result) << out.log;
  EXPECT_EQ(out.secret, c.outcome.secret) << out.log;
  EXPECT_NE(out.log.find(c.logged), std::string::npos) << out.log;
}

std::string LocationCaseName(const ::testing::TestParamInfo<LocationCase>& info) { return info.param.outcome.name; }

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoLocationReplay,
    ::testing::Values(
        // Bumped by several passengers, player 1 keeps its own bit: the bits are or-ed, never added.
        LocationCase{{"PassengerBumpsKeepPlayer1sBit", "0214", "ZoLocation_passengers.txt", "2", "0"},
                     "Crash flag:1 "},
        // Two figures meeting both shout: both bits.
        LocationCase{{"FiguresMeetingSetBothBits", "0214", "ZoLocation_both_bump.txt", "2", "0"},
                     "Crash flag:3 "},
        // Player 2 caught in the doors: the train never leaves, so player 1 aboard does not ride off either.
        LocationCase{{"Player2CaughtStopsTheTrain", "0214", "ZoLocation_p2_caught.txt", "1", "1"},
                     "in 1:False in 2:False"}),
    LocationCaseName);

const fs::path FIXTURES = fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures/location";

class TrainGame {
 public:
  explicit TrainGame(const std::string& script = "0214")
      : mGame("ZoScenePlayScript", script, {FIXTURES}, 1) {
    EXPECT_TRUE(mGame.Ok());
  }
  void Steps(int n, eng::Vec3 stick = {}) {
    for (int i = 0; i < n; ++i) {
      mGame.Frame([stick] { Q_InGamebtnController::Q_Input = stick; });
      const std::vector<std::string> lines = mGame.NewLogLines();
      mLines.insert(mLines.end(), lines.begin(), lines.end());
    }
  }
  bool StepsUntilResult(int limit) {
    for (int i = 0; i < limit && LastValue(mLines, "result").empty(); ++i) Steps(1);
    return !LastValue(mLines, "result").empty();
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const std::string& l : mLines) n += l.find(part) != std::string::npos;
    return n;
  }
  ZoLocation* Location() const {
    eng::Object* game = eng::World::Get().Find("game");
    return game ? game->GetComponent<ZoLocation>() : nullptr;
  }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLines;
};

struct JudgeCase {
  int mode;
  bool in1, in2, trapped;
  float result, result2p, secret;
};

TEST(ZoLocationTest, OnFinishJudgesByTheRunnersGameMode) {
  TrainGame game;
  game.Steps(10);
  ZoLocation* location = game.Location();
  ASSERT_NE(location, nullptr);
  ZoGameEngine* engine = location->GameEngine();
  ZoCommandManager* manager = location->CommandManager();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(manager, nullptr);
  const JudgeCase cases[] = {
      // The stage runner's own value: both aboard, or not.
      {0, true, true, false, 1, 0, 0},
      {0, true, false, false, 2, 0, 0},
      {0, false, true, false, 2, 0, 0},
      {0, false, false, true, 2, 0, 0},
      // Any other value: each rule in turn.
      {5, false, false, false, 3, 0, 0},
      {5, false, false, true, 3, 0, 16},
      {5, true, false, false, 2, 0, 0},
      {5, true, true, false, 2, 2, 0},
      {1, false, true, false, 3, 2, 0},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " in " + std::to_string(c.in1) + std::to_string(c.in2) +
                 " trapped " + std::to_string(c.trapped));
    engine->GameMode = static_cast<ZoConst::GameMode>(c.mode);
    location->mVore1InTheTrain = c.in1;
    location->mVore2InTheTrain = c.in2;
    location->mIsVore1DoorTrapped = c.trapped;
    for (const char* v : {"result", "result2p", "secret"}) manager->SetVariable(v, 0);
    location->OnFinish();
    EXPECT_EQ(manager->GetVariable("result"), c.result);
    EXPECT_EQ(manager->GetVariable("result2p"), c.result2p);
    EXPECT_EQ(manager->GetVariable("secret"), c.secret);
  }
  engine->GameMode = ZoConst::GameMode::Pelmora;
}

// A figure's own animation records: walking loops the record in use, standing stops it, each figure alike.
TEST(ZoLocationTest, WalkingLoopsTheCurrentRecordAndStandingStopsIt) {
  TrainGame game;
  auto anim = [](const char* name) {
    eng::Object* o = eng::World::Get().Find(name);
    return o ? o->GetComponent<ZoSpriteAnimation>() : nullptr;
  };
  game.Steps(10);
  ZoSpriteAnimation* a1 = anim("vore1");
  ZoSpriteAnimation* a2 = anim("vore2");
  ASSERT_NE(a1, nullptr);
  ASSERT_NE(a2, nullptr);
  using Loop = ZoSpriteAnimation::AnimLoop;
  EXPECT_EQ(a1->Animations[0].Loop, Loop::None);
  game.Steps(5, {1, 0, 0});  // both follow the shared pad until player 2 presses a key
  for (ZoSpriteAnimation* a : {a1, a2}) {
    EXPECT_EQ(a->AnimationIndex, 5);
    EXPECT_EQ(a->Animations[5].Loop, Loop::Loop);
  }
  game.Steps(1);
  EXPECT_EQ(a1->Animations[5].Loop, Loop::None);
}

TEST(ZoLocationTest, ADestroyedPassengerInsideCountsAsOffAndTheDoorsStillClose) {
  TrainGame game;
  game.Steps(450);  // the train has stopped; the passengers are still inside
  eng::Object* last = eng::World::Get().Find("man15");
  ASSERT_NE(last, nullptr);
  eng::Destroy(last);
  ASSERT_TRUE(game.StepsUntilResult(2500));
  EXPECT_EQ(game.Count("a passenger inside the train is gone"), 1);
  EXPECT_EQ(game.Count("Crash flag:0 "), 1);  // judged after the train left
}

TEST(ZoLocationTest, AMissingCarLogsOnceAndTheTrainStaysIdle) {
  TrainGame game("l214");
  game.Steps(400);
  EXPECT_EQ(game.Count("location: missing beside 'game': train8; the train stays idle"), 1);
  ZoLocation* location = game.Location();
  ASSERT_NE(location, nullptr);
  EXPECT_FALSE(location->mState.HasState());
  eng::Object* door = eng::World::Get().Find("doorl");
  ASSERT_NE(door, nullptr);
  EXPECT_FLOAT_EQ(door->LocalPosition().x, -608);
}

}  // namespace
}  // namespace stagetest
