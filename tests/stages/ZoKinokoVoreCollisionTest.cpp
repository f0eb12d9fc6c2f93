// The mushroom jump watched in-process on fixtures: the figure "vore" rests at (0, -100), the mushroom
// "kinoko" starts far off at y -120; the test places the mushroom and starts the jumps. Labels 6000, 6500
// and 7000 count their entries in "side", "side2" and "cap".
#include "engine/Input.h"
#include "engine/World.h"
#include "input/Q_InGamebtnController.h"
#include "presentation/Sprite.h"
#include "script/motion/ZoJumpTweener.h"
#include "script/motion/ZoTweener.h"
#include "script/runner/ZoGameEngine.h"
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


// The stages mend a fault of the watcher's design: once a figure has bounced on the cap, a side contact (the
// figure coming to rest on a mushroom that stays under it) must not turn the bounce into a failure. Player 1
// hops on time; after the bounce the test holds the mushroom under the figure until the bounces have died
// away and the figure has met its side, then lets it walk on (player 2 then sails over it).
struct AfterCapCase {
  const char* name;
  const char* script;
  const char* figure;
  int press;           // player 1's W, held 8 frames: down on the cap
  const char* capVar;  // the script's variable set on the figure's bounce
  const char* p2Key;   // "" for a solo stage
  const char* result;
  const char* secret;
};
void PrintTo(const AfterCapCase& c, std::ostream* os) { *os << c.name; }

class ZoKinokoStageAfterCap : public ::testing::TestWithParam<AfterCapCase> {};

TEST_P(ZoKinokoStageAfterCap, SideContactAfterTheCapKeepsTheBounce) {
  constexpr int HOLD_AFTER_SIDE = 20;  // frames the mushroom stays after the side contact
  constexpr int P2_AFTER_RELEASE = 15; // player 2's key, 8 frames: clean over the freed mushroom
  const AfterCapCase& c = GetParam();
  InProcessGame game("ZoScenePlayScript", c.script, {}, 1);
  ASSERT_TRUE(game.Ok());
  auto manager = [] {
    ZoGameEngine* engine = eng::World::Get().FindComponent<ZoGameEngine>();
    return engine ? engine->CommandManager() : nullptr;
  };
  const eng::Key p2 = *c.p2Key ? eng::Input::KeyFromName(c.p2Key) : 0;
  float restX = 0;
  bool haveRest = false;
  int sideFrame = -1;
  int releaseFrame = -1;
  std::vector<std::string> log;
  for (int frame = 0; frame < 3000; ++frame) {
    const bool running = game.Frame([&] {
      const bool w = frame >= c.press && frame < c.press + 8;
      Q_InGamebtnController::Q_Input = w ? eng::Vec3{0, 1, 0} : eng::Vec3{0, 0, 0};
      if (!p2) return;
      if (frame == 5 || (releaseFrame >= 0 && frame == releaseFrame + P2_AFTER_RELEASE)) eng::Input::KeyDown(p2);
      if (frame == 6 || (releaseFrame >= 0 && frame == releaseFrame + P2_AFTER_RELEASE + 8)) eng::Input::KeyUp(p2);
    });
    for (std::string& l : game.NewLogLines()) log.push_back(std::move(l));
    if (!running) break;
    ZoCommandManager* m = manager();
    eng::Object* figure = m ? m->Find(c.figure) : nullptr;
    eng::Object* kinoko = m ? m->Find("kinoko") : nullptr;
    if (figure && !haveRest) {
      restX = figure->LocalPosition().x;
      haveRest = true;
    }
    if (!m || !kinoko || m->GetVariable(c.capVar) != 1 || releaseFrame >= 0) continue;
    const int at = m->FramePosition();
    if (sideFrame < 0 && at >= 6000 && at < 7000) sideFrame = frame;
    const bool hold = sideFrame < 0 || frame < sideFrame + HOLD_AFTER_SIDE;
    if (!hold) releaseFrame = frame;
    for (ZoTweener* t : kinoko->GetComponents<ZoTweener>()) t->SetEnabled(!hold);
    if (!hold) continue;
    eng::Vec3 k = kinoko->LocalPosition();
    k.x = restX;
    kinoko->SetLocalPosition(k);
  }
  EXPECT_GE(sideFrame, 0);
  EXPECT_EQ(LastValue(log, "result"), c.result);
  EXPECT_EQ(LastValue(log, "secret"), c.secret);
}

INSTANTIATE_TEST_SUITE_P(Stages, ZoKinokoStageAfterCap,
                         ::testing::Values(AfterCapCase{"Solo", "0032", "vore", 146, "capped", "", "1", "0"},
                                           AfterCapCase{"PairPlayer1", "0206", "vore1", 104, "capped1", "Up", "1", "0"}),
                         [](const ::testing::TestParamInfo<AfterCapCase>& info) { return std::string(info.param.name); });

// The stages beyond their catalogue replays.
class ZoKinokoVoreCollisionReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoKinokoVoreCollisionReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ZoKinokoVoreCollisionReplay,
    ::testing::Values(ReplayCase{"SoloHopsTooLate", "0032", "ZoKinokoVoreCollision_late.txt", "2", "0"},
                      ReplayCase{"SoloNeverHops", "0032", "", "2", "0"},
                      ReplayCase{"PairPlayer2Bowled", "0206", "ZoKinoko2VoreCollision_p2bowled.txt", "2", "0"},
                      ReplayCase{"PairNobodyHops", "0206", "", "2", "0"}),
    CaseName);

}  // namespace
}  // namespace stagetest
