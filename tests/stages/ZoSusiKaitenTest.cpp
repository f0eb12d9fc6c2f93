// The sushi belt played in-process on a fixture that only makes the stage (seed 1: egg plates come at
// about 2, 4 and 8 s, tuna at 6 s, no shrimp) and counts the plates taken in "took".
#include <algorithm>
#include <string>
#include <vector>

#include "script/motion/ZoTweener.h"
#include "tests/stages/PairStageFixture.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

constexpr int SECOND = 60;  // frames

class ZoSusiKaitenTest : public PairStageFixture {
 protected:
  void Start(const char* script = "susi_alone") {
    Play(script);
    for (int i = 0; i < 5 && Plates().empty(); ++i) Frame();
    for (eng::Object* p : Plates()) mSeen.push_back(p->Handle());
  }
  // Steps until `frame` frames after the plates were made, noting every new plate's name.
  void FramesTo(int frame) {
    for (; mAt < frame; ++mAt) {
      Frame();
      for (eng::Object* p : Plates()) {
        if (std::find(mSeen.begin(), mSeen.end(), p->Handle()) != mSeen.end()) continue;
        mSeen.push_back(p->Handle());
        mMade.push_back(p->Name());
      }
    }
  }
  static std::vector<eng::Object*> Plates() {
    std::vector<eng::Object*> out;
    eng::Object* stage = Find("stage");
    for (size_t i = 0; stage && i < stage->ChildCount(); ++i)
      if (!stage->Child(i)->Doomed()) out.push_back(stage->Child(i));
    return out;
  }
  static void Send(const char* method) { Find("stage")->SendMessage(method); }
  void Judge() {
    Send("OnJudge");
    Frame();
  }
  int mAt = 0;
  std::vector<eng::ObjectHandle> mSeen;
  std::vector<std::string> mMade;  // names of the plates made during play, in order
};

TEST_F(ZoSusiKaitenTest, PlatesRideTheBeltAndLeaveWhenTheirMotionEnds) {
  Start();
  eng::Object* stage = Find("stage");
  std::vector<eng::Object*> plates = Plates();
  ASSERT_EQ(plates.size(), 16u);
  for (eng::Object* p : plates) {
    EXPECT_EQ(p->Layer(), stage->Layer());
    EXPECT_EQ(p->Tag(), "ZoObject");
  }
  // Later plates lie in front, and nearer.
  FramesTo(1);
  EXPECT_LT(plates[15]->LocalPosition().z, plates[14]->LocalPosition().z);
  EXPECT_LT(plates[15]->LocalPosition().y, plates[14]->LocalPosition().y);
  // The two with the longest head start have no motion left at once; the third leaves within a second.
  FramesTo(10);
  EXPECT_EQ(Plates().size(), 14u);
  FramesTo(SECOND + 10);
  EXPECT_EQ(Plates().size(), 13u);
  for (eng::Object* p : Plates()) EXPECT_NE(p->GetComponent<ZoTweener>(), nullptr) << p->Name();
}

TEST_F(ZoSusiKaitenTest, EggPlatesFirstThenOnlyTuna) {
  Start();
  FramesTo(17 * SECOND);
  ASSERT_GE(mMade.size(), 8u);
  // Before ten seconds: an egg plate by chance, else the kind by the count (16, 17, 18: shrimp, amberjack,
  // tuna); the fourth (count 19) is an egg plate anyway. Later only amberjack and tuna.
  const std::vector<std::string> byCount = {"Ebi", "Kanpati", "Toro", "Gyoku"};
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(mMade[i] == "Gyoku" || mMade[i] == byCount[i]) << i << mMade[i];
  for (size_t i = 4; i < mMade.size(); ++i) EXPECT_TRUE(mMade[i] == "Kanpati" || mMade[i] == "Toro") << mMade[i];
}

// A grab with nothing in the band stays armed and takes the next plate that enters it, one plate only.
TEST_F(ZoSusiKaitenTest, ArmedGrabWaitsForTheNextPlate) {
  Start();
  FramesTo(SECOND * 26 / 10);  // the last initial plate has left the band; the next comes at about 3.9 s
  Send("OnCatch");
  FramesTo(SECOND * 37 / 10);
  EXPECT_EQ(Var("took"), 0);
  const eng::ObjectHandle newest = Plates().back()->Handle();
  FramesTo(SECOND * 45 / 10);
  EXPECT_EQ(Var("took"), 1);
  EXPECT_EQ(newest.Get(), nullptr) << "the newest plate is the one taken";
  FramesTo(SECOND * 7);
  EXPECT_EQ(Var("took"), 1);
}

struct JudgeCase {
  const char* name;
  std::vector<int> grabs;  // frames at which a grab is armed
  int result, secret;
  const char* line;  // a judging log line
};

class ZoSusiKaitenJudge : public ZoSusiKaitenTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ZoSusiKaitenJudge, JudgesWhatWasTaken) {
  const JudgeCase& c = GetParam();
  Start();
  for (int at : c.grabs) {
    FramesTo(at);
    Send("OnCatch");
  }
  FramesTo(SECOND * 125 / 10);
  Judge();
  EXPECT_EQ(Var("result"), c.result);
  EXPECT_EQ(Var("secret"), c.secret);
  EXPECT_EQ(Count(std::string("I ") + c.line), 1) << c.line;
  // The belt no longer makes or takes plates.
  Send("OnCatch");
  const float took = Var("took");
  FramesTo(SECOND * 20);
  EXPECT_EQ(Var("took"), took);
  EXPECT_EQ(mMade.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    Takes, ZoSusiKaitenJudge,
    ::testing::Values(
        // No shrimp made: taking nothing is "only shrimp" too.
        JudgeCase{"NothingTakenMissesTheEggs", {}, 0, 1, "Gyoku:0/3"},
        // The initial plates count in what was taken, not in what was made.
        JudgeCase{"InitialShrimpTakenIsTheSecret", {30}, 0, 1, "Ebi:1/0"},
        JudgeCase{"OneTunaRulesOutTheSecret", {30, 7 * SECOND}, 0, 0, "Toro:1/1"},
        JudgeCase{"OneEggMissedStillSucceeds", {5 * SECOND, 9 * SECOND}, 1, 0, "Gyoku:2/3"},
        JudgeCase{"TwoEggsMissedFails", {9 * SECOND}, 0, 0, "Gyoku:1/3"}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

// Plate pictures that do not exist: one error line, no plates, and the belt still judges.
TEST_F(ZoSusiKaitenTest, MissingPlatePicturesAreLoggedOnce) {
  Play("susi_bare");
  FramesTo(SECOND * 9);
  Send("OnCatch");
  FramesTo(SECOND * 10);
  Judge();
  EXPECT_TRUE(Plates().empty());
  EXPECT_EQ(CountStartingWith("E susi: no plate"), 1);
  EXPECT_EQ(Var("took"), 0);
  EXPECT_EQ(Count("I Gyoku:0/3"), 1);
}

class ZoSusiKaitenReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoSusiKaitenReplay, ReplayGivesOutcome) {
  const ReplayCase& c = GetParam();
  const auto out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ZoSusiKaitenReplay,
                         ::testing::Values(ReplayCase{"NothingTakenFails", "0025", "", "2", "0"},
                                           ReplayCase{"OneEggMissedStillSucceeds", "0025",
                                                      "ZoSusiKaiten_oneeggmissed.txt", "1", "0"}),
                         CaseName);

}  // namespace
}  // namespace stagetest
