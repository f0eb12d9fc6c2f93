// The escalator in-process on fixtures: steps of 2 s made every 0.5 s by "steps" (and by "mobsteps",
// which has bystanders), and the hold input whose frame 4000 counts its calls.
#include <algorithm>
#include <string>
#include <vector>

#include "input/Q_InGameBtn.h"
#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

// The helpers search the running world anew on every call, so before the script has made its
// objects they give null or an empty list instead of failing.
class ZoEscalatorTest : public PairStageFixture {
 protected:
  // The button flag is static and outlives the test; left true, it would have the next test start
  // with Space already held.
  void TearDown() override {
    Q_InGameBtn::Space_InGame = false;
    PairStageFixture::TearDown();
  }
  // Doomed children are still listed under their parent although they are on their way out, so
  // they are skipped and the counts cover living steps only.
  static std::vector<eng::Object*> Steps(const std::string& manager) {
    std::vector<eng::Object*> out;
    eng::Object* m = Find(manager);
    for (size_t i = 0; m && i < m->ChildCount(); ++i)
      if (!m->Child(i)->Doomed()) out.push_back(m->Child(i));
    return out;
  }
  // The step made n-th (0 first), found by its depth.
  static eng::Object* StepNo(const std::string& manager, int n) {
    // Depth grows by 0.01 a step, so step 25 lies at z 0.25. The tolerance absorbs float rounding
    // yet is far below that spacing, so two neighbours can't both match.
    for (eng::Object* s : Steps(manager))
      if (std::abs(s->LocalPosition().z - static_cast<float>(n) * 0.01f) < 1e-4f) return s;
    return nullptr;
  }
};

// 26 steps 0.5 s apart in age, oldest first: those of 2 s or more end at once; the youngest glides from
// (50, 275) at a quarter size exactly to (280, -600) at 1.25 times, then goes.
TEST_F(ZoEscalatorTest, StepsStartFullTheTooOldGoAtOnceAndEachGlidesExactlyToItsEnd) {
  Play("esc_steps");
  eng::Object* youngest = nullptr;
  // Numbers start at 0, so the youngest of 26 is 25. Waiting for elapsed time above 0 makes sure
  // its tween has begun before the start pose is read.
  for (int i = 0; i < 10 && !youngest; ++i) {
    Frame();
    eng::Object* s = StepNo("steps", 25);
    if (s && s->GetComponent<ZoTweener>() && s->GetComponent<ZoTweener>()->ElapsedTime() > 0) youngest = s;
  }
  ASSERT_NE(youngest, nullptr);
  EXPECT_FLOAT_EQ(youngest->LocalPosition().x, 50) << "the start seen at depth 4";
  EXPECT_FLOAT_EQ(youngest->LocalPosition().y, 275);
  EXPECT_FLOAT_EQ(youngest->LocalScale().x, 0.25f);
  Frames(3);
  std::vector<eng::Object*> steps = Steps("steps");
  ASSERT_EQ(steps.size(), 4u) << "ages 1.5, 1, 0.5 and 0 are left";
  for (eng::Object* s : steps) {
    EXPECT_EQ(s->Layer(), Find("steps")->Layer()) << "adopted";
    ZoTweener* t = s->GetComponent<ZoTweener>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Duration, 2) << "the template's duration, read when the step was made";
  }
  // The step is destroyed during the loop, so it is followed by handle, not by pointer. The pose
  // is stored before each frame, which leaves the last living one in the variables.
  const eng::ObjectHandle h = youngest->Handle();
  eng::Vec3 last, lastScale;
  int frames = 0;
  for (; frames < 200 && h.Get() && !h.Get()->Doomed(); ++frames) {
    last = h.Get()->LocalPosition();
    lastScale = h.Get()->LocalScale();
    Frame();
  }
  // 2 s are 120 frames at 60 a second, and 3 have already gone by above.
  EXPECT_NEAR(frames, 117, 3);
  EXPECT_FLOAT_EQ(last.x, 280);
  EXPECT_FLOAT_EQ(last.y, -600);
  EXPECT_FLOAT_EQ(lastScale.x, 1.25f);
  EXPECT_FLOAT_EQ(lastScale.y, 1.25f);
  EXPECT_EQ(CountStartingWith("E "), 0);
}

// Bystanders only after OnUseMob, always on every third step made (others by chance).
TEST_F(ZoEscalatorTest, BystandersComeOnlyAfterOnUseMobAndOnEveryThirdStep) {
  Play("esc_steps");
  // About 3.3 s: the first steps have ended and some six newer ones were made, so the loop tries a
  // wide range of numbers and skips those not alive in both rows.
  Frames(200);
  int checked = 0;
  for (int n = 22; n < 32; ++n) {
    eng::Object* plain = StepNo("steps", n);
    eng::Object* mob = StepNo("mobsteps", n);
    if (!plain || !mob) continue;
    ++checked;
    EXPECT_FALSE(plain->FindChild("mesenMob")->ActiveSelf()) << n;
    if (n % 3 == 0) EXPECT_TRUE(mob->FindChild("mesenMob")->ActiveSelf()) << n;
  }
  // Keeps the test from passing with nothing compared; three steps in a row also include one whose
  // number divides by 3.
  EXPECT_GE(checked, 3);
}

TEST_F(ZoEscalatorTest, PausedScriptStopsTheStepsAndMakesNoneNew) {
  Play("esc_steps");
  Frames(8);
  const std::vector<eng::Object*> steps = Steps("steps");
  ASSERT_FALSE(steps.empty());
  std::vector<float> ys;
  for (eng::Object* s : steps) ys.push_back(s->LocalPosition().y);
  Manager()->Pause(true);
  // 1.5 s, long enough for three more steps if the clock still ran. Comparing the pointers then
  // shows that none was added, removed or replaced.
  Frames(90);
  ASSERT_EQ(Steps("steps"), steps);
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i]->LocalPosition().y, ys[i]) << i;
  Manager()->Pause(false);
  Frames(40);
  EXPECT_NE(StepNo("steps", 26), nullptr) << "the next step comes once the clock runs again";
}

TEST_F(ZoEscalatorTest, WithoutItsStepTemplateLogsOnceAndMakesNoSteps) {
  Play("esc_bare");
  Frames(120);
  EXPECT_EQ(CountStartingWith("E escalator: no StepPrefab"), 1);
  EXPECT_EQ(CountStartingWith("E "), 1);
  EXPECT_TRUE(Steps("steps").empty());
}

// A second of engine time held calls frame 4000, once; its return lands on the second wait, so the
// script does not run on.
TEST_F(ZoEscalatorTest, HoldingSpaceASecondCallsFrame4000OnceAndTheScriptParksAgain) {
  Play("esc_hold");
  Q_InGameBtn::Space_InGame = true;
  int frames = 0;
  for (; frames < 120 && Var("called") == 0; ++frames) Frame();
  // One second is 60 frames, plus a little for the script to reach its wait.
  EXPECT_NEAR(frames, 62, 2);
  EXPECT_TRUE(Q_InGameBtn::Space_InGame) << "only read";
  Frames(150);
  EXPECT_EQ(Var("called"), 1);
  Q_InGameBtn::Space_InGame = false;
  Frames(5);
  Q_InGameBtn::Space_InGame = true;
  // A fresh press held for 2.5 s, well past the threshold, must not call the frame again either.
  Frames(150);
  EXPECT_EQ(Var("called"), 1);
  EXPECT_EQ(Var("ranOn"), 0);
  EXPECT_EQ(CountStartingWith("E "), 0);
}

TEST_F(ZoEscalatorTest, LettingGoEarlierStartsTheHoldAgain) {
  Play("esc_hold");
  // The three holds add up to 150 frames, but none reaches 60 alone; a single released frame has
  // to clear the count.
  for (int round = 0; round < 3; ++round) {
    Q_InGameBtn::Space_InGame = true;
    Frames(50);
    Q_InGameBtn::Space_InGame = false;
    Frame();
  }
  EXPECT_EQ(Var("called"), 0);
  Q_InGameBtn::Space_InGame = true;
  Frames(70);
  EXPECT_EQ(Var("called"), 1);
}

class ZoEscalatorReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoEscalatorReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ZoEscalatorReplay,
                         ::testing::Values(ReplayCase{"HeldDuringTheCue", "0015", "ZoEscalator_heldDuringCue.txt",
                                                      "1", "1"},
                                           ReplayCase{"HeldIntoTheFailure", "0015", "ZoEscalator_heldIntoEnding.txt",
                                                      "2", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
