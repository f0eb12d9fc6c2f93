// The robot docking stage (0216) and its timer: every ending by a replay with player 2's keys, and the
// docking faults in-process.
#include <string>

#include "engine/World.h"
#include "tests/stages/PairKeysFixture.h"
#include "tests/stages/StageReplay.h"

namespace {

struct EndingCase {
  const char* name;
  const char* replay;
  const char* result;
  const char* secret;
  const char* text;  // the ending's line, as the log shows it
};

class ZoFusionVoreEnding : public ::testing::TestWithParam<EndingCase> {};

// The transformation swish is heard only while the parts may still dock: after head and legs have met,
// no finished transformation sends the script back to frame 5.
TEST_P(ZoFusionVoreEnding, ReplayGivesEnding) {
  const EndingCase& c = GetParam();
  const auto out = stagetest::PlayScript("0216", c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
  EXPECT_NE(out.log.find(std::string("get text:") + c.text), std::string::npos) << out.log;
  const size_t ended = std::min(out.log.find("se_docking_miss"), out.log.rfind("se_docking_succeed"));
  if (ended != std::string::npos) EXPECT_EQ(out.log.find("act_swish", ended), std::string::npos) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ZoFusionVoreEnding,
    ::testing::Values(EndingCase{"NobodyMovesResultZero", "ZoFusionVore_still.txt", "0", "0", "两个人都没动……"},
                      EndingCase{"ChestAloneArmless", "ZoFusionVore_armless.txt", "2", "0", "没有手臂的机器人……"},
                      EndingCase{"ShouldersOnLegsThenChest", "ZoFusionVore_knees.txt", "2", "0", "手臂装在膝盖上了！"},
                      EndingCase{"TransformFinishingAfterTheMeeting", "ZoFusionVore_late_transform.txt", "2", "0",
                                 "头和腿撞在一起了……"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

class ZoFusionVoreInProcess : public stagetest::PairKeysFixture {
 protected:
  void RunToEnd() {
    for (int i = 0; i < 1500 && Var("secret") == 0 && !Ended(); ++i) Frame();
  }
  bool Ended() const { return CountStartingWith("I result = ") > 0; }
};

// The shoulders dock onto the chest while both lie within the legs' reach: they count as docked once, so the
// chest can still dock and the robot takes off.
TEST_F(ZoFusionVoreInProcess, ShouldersDockingToTheChestNearTheLegsCountOnce) {
  Play("0216");
  Frames(5);
  Call("robot", "OnStartTransformation1p");
  Call("robot", "OnStartTransformation2p");
  Frames(340);
  eng::Object* legs = Find("legs");
  eng::Object* chest = Find("chest");
  eng::Object* shoulder = Find("leftshoulder");
  ASSERT_TRUE(legs && chest && shoulder);
  const eng::Vec3 g = legs->LocalPosition();
  ASSERT_GT(g.y, -300) << "the legs have started to rise";
  chest->SetLocalPosition({-10, g.y - 14, chest->LocalPosition().z});
  shoulder->SetLocalPosition({75, g.y - 14, 0});
  Frame();
  RunToEnd();
  EXPECT_EQ(Var("result"), 1);
  EXPECT_EQ(Var("secret"), 0);
}

// A part the script never made is named once; the stage plays on without it.
TEST_F(ZoFusionVoreInProcess, MissingPartIsLoggedOnceAndSkipped) {
  Play("fusion_no_fist");
  Frames(5);
  Call("robot", "OnStartTransformation2p");
  RunToEnd();
  EXPECT_EQ(CountStartingWith("E robot docking: no sibling 'rightfist'"), 1);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Var("result"), 0);
}

// The timer stopped before its seven seconds: head and legs stay where they are and never crash.
TEST_F(ZoFusionVoreInProcess, TimerStoppedEarlyLeavesHeadAndLegs) {
  Play("0216");
  Frames(5);
  Call("robot", "ChangeStateFusionArms");
  eng::Object* head = Find("head");
  eng::Object* legs = Find("legs");
  ASSERT_TRUE(head && legs);
  const float headY = head->LocalPosition().y;
  const float legsY = legs->LocalPosition().y;
  Frames(700);
  EXPECT_EQ(head->LocalPosition().y, headY);
  EXPECT_EQ(legs->LocalPosition().y, legsY);
  EXPECT_EQ(CountStartingWith("I audio play one shot:se_docking_miss"), 0);
}

}  // namespace
