#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "input/Q_ContinueScene.h"
#include "input/Q_InGameBtn.h"
#include "input/Q_InGamebtnController.h"
#include "input/Q_MenuBtn.h"
#include "tests/input/FlagState.h"

using inputtest::Flags;
using inputtest::ResetFlags;

namespace {

constexpr const char* CANVAS = "GamePrefabs/OnScreenButtons";

eng::Object* MakeCanvas() {
  auto tpl = eng::Resources::LoadTemplate(CANVAS);
  return tpl ? eng::World::Get().Instantiate(*tpl) : nullptr;
}

// One frame of input: "+Name" presses the on-screen button, "-Name" releases it (the replay's
// press / release verbs), then the flags expected after that frame.
struct Step {
  std::vector<std::string> events;
  std::string flags;
};
struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ButtonSequenceTest : public ::testing::TestWithParam<SequenceCase> {
 protected:
  void SetUp() override { ResetFlags(); }
  void TearDown() override { ResetFlags(); }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_P(ButtonSequenceTest, FlagsFollowPressesAndReleases) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  ASSERT_NE(MakeCanvas(), nullptr);
  int frame = 0;
  for (const Step& s : GetParam().steps) {
    for (const std::string& e : s.events) eng::Ui::QueueNamed(e.substr(1), e[0] == '+');
    runner.Step();
    EXPECT_EQ(Flags(), s.flags) << "after step " << frame;
    ++frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ButtonSequenceTest,
    ::testing::Values(
        SequenceCase{"EscPressAndRelease", {{{"+Esc"}, "Esc"}, {{}, "Esc"}, {{"-Esc"}, ""}}},
        // Tapping Esc while Space is held ends the Space press; holding Space does not set it again.
        SequenceCase{"EscReleaseEndsHeldSpace",
                     {{{"+Space"}, "Space"}, {{"+Esc"}, "Esc Space"}, {{"-Esc"}, ""}, {{}, ""}, {{"-Space"}, ""},
                      {{"+Space"}, "Space"}}},
        SequenceCase{"SpaceReleaseEndsHeldEsc", {{{"+Esc", "+Space"}, "Esc Space"}, {{"-Space"}, ""}}},
        SequenceCase{"DirectionsHoldVector",
                     {{{"+A"}, "A (-1,0)"}, {{}, "A (-1,0)"}, {{"+W"}, "A W (0,1)"}, {{"-A"}, ""}, {{"-W"}, ""}}},
        // Pressed and let go within one frame (a quick key tap): the flag is there for that frame.
        SequenceCase{"PressAndReleaseInOneFrame", {{{"+A", "-A"}, "A (-1,0)"}, {{}, ""}, {{"+S", "-S"}, "S (0,-1)"}, {{}, ""}}},
        SequenceCase{"EachDirection",
                     {{{"+D"}, "D (1,0)"}, {{"-D"}, ""}, {{"+S"}, "S (0,-1)"}, {{"-S"}, ""}, {{"+W"}, "W (0,1)"},
                      {{"-W"}, ""}}},
        // In-game buttons and direction buttons are separate families: a direction release leaves Esc set.
        SequenceCase{"FamiliesAreIndependent", {{{"+Esc", "+A"}, "Esc A (-1,0)"}, {{"-A"}, "Esc"}, {{"-Esc"}, ""}}},
        // Menu buttons set their flag on the click (the release) and nothing clears it.
        SequenceCase{"MenuClickSetsAndKeeps",
                     {{{"+MenuA"}, ""}, {{"-MenuA"}, "MenuA"}, {{"+MenuD"}, "MenuA"}, {{"-MenuD"}, "MenuA MenuD"},
                      {{"+MenuSpace"}, "MenuA MenuD"}, {{"-MenuSpace"}, "MenuA MenuD MenuSpace"}, {{}, "MenuA MenuD MenuSpace"}}}));

class OnScreenButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFlags(); }
  void TearDown() override { ResetFlags(); }
  eng::HeadlessRunner runner{eng::Options{}};
};

TEST_F(OnScreenButtonsTest, ReaderThatTakesTheFlagSeesOnePressPerPointerDown) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  ASSERT_NE(MakeCanvas(), nullptr);
  eng::Ui::QueueNamed("Space", true);
  runner.Step();
  ASSERT_TRUE(Q_InGameBtn::Space_InGame);
  Q_InGameBtn::Space_InGame = false;  // taken
  runner.Step();
  EXPECT_FALSE(Q_InGameBtn::Space_InGame);
  eng::Ui::QueueNamed("Space", false);
  runner.Step();
  eng::Ui::QueueNamed("Space", true);
  runner.Step();
  EXPECT_TRUE(Q_InGameBtn::Space_InGame);
}

TEST_F(OnScreenButtonsTest, MissingEventDataAndTypeNoneChangeNothing) {
  eng::Object* o = eng::World::Get().CreateObject("pad");
  auto* esc = o->AddComponent<Q_InGameBtn>();
  auto* dir = o->AddComponent<Q_InGamebtnController>();
  dir->myType = Q_InGamebtnController::Q_Type::D;
  esc->OnPressDown(nullptr);
  dir->OnPressDown(nullptr);
  EXPECT_EQ(Flags(), "");

  const eng::PointerEvent ev;
  dir->OnPressDown(&ev);
  esc->OnPressDown(&ev);
  ASSERT_EQ(Flags(), "Esc D (1,0)");
  dir->OnPressUp(nullptr);  // a direction release needs event data
  EXPECT_EQ(Flags(), "Esc D (1,0)");

  auto* none = o->AddComponent<Q_InGamebtnController>();  // type None
  none->OnPressDown(&ev);
  none->OnPressUp(&ev);
  EXPECT_EQ(Flags(), "Esc D (1,0)");

  runner.Step();
  esc->OnPressUp(nullptr);  // the in-game release clears both, event data or not
  EXPECT_EQ(Flags(), "D (1,0)");
}

// The release rule clears W when A is let go; W's button still held is known apart from the flags.
TEST_F(OnScreenButtonsTest, HeldButtonsOutliveTheReleaseRule) {
  using T = Q_InGamebtnController::Q_Type;
  eng::Object* o = eng::World::Get().CreateObject("pad");
  auto* w = o->AddComponent<Q_InGamebtnController>();
  w->myType = T::W;
  auto* a = o->AddComponent<Q_InGamebtnController>();
  a->myType = T::A;
  const eng::PointerEvent ev;
  w->OnPressDown(&ev);
  w->OnPressDown(&ev);  // a second down of a held button counts once
  a->OnPressDown(&ev);
  a->OnPressUp(&ev);
  EXPECT_EQ(Flags(), "");
  EXPECT_TRUE(Q_InGamebtnController::Q_Held(T::W));
  EXPECT_FALSE(Q_InGamebtnController::Q_Held(T::A));
  w->OnPressUp(&ev);
  EXPECT_FALSE(Q_InGamebtnController::Q_Held(T::W));
  w->OnPressDown(&ev);
  eng::Destroy(w);  // a button that goes while held lets go
  runner.Step();
  EXPECT_FALSE(Q_InGamebtnController::Q_Held(T::W));
}

// Records whether Space is set when the frame's objects run.
class SpaceProbe : public eng::Component {
 public:
  std::vector<bool> seen;
  void OnFrame() override { seen.push_back(Q_InGameBtn::Space_InGame); }
};

TEST_F(OnScreenButtonsTest, APressReleasedInItsOwnFrameIsSeenForThatFrame) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  ASSERT_NE(MakeCanvas(), nullptr);
  auto* probe = eng::World::Get().CreateObject("probe")->AddComponent<SpaceProbe>();
  runner.Step();
  // Down and up in one frame (a quick key press): the engine holds the release back a frame, so the
  // press is seen for that frame and gone in the next.
  eng::Ui::QueueNamed("Space", true);
  eng::Ui::QueueNamed("Space", false);
  runner.Step();
  runner.Step();
  EXPECT_FALSE(Q_InGameBtn::Space_InGame);
  // A release in a later frame clears at once.
  eng::Ui::QueueNamed("Space", true);
  runner.Step();
  eng::Ui::QueueNamed("Space", false);
  runner.Step();
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true, false, true, false}));
}

TEST_F(OnScreenButtonsTest, ReturnBtnTypeSetsOneFlagOrClearsAll) {
  using T = Q_InGamebtnController::Q_Type;
  EXPECT_EQ(Q_InGamebtnController::Q_ReturnBtnType(T::A), eng::Vec3(-1, 0, 0));
  EXPECT_EQ(Q_InGamebtnController::Q_ReturnBtnType(T::S), eng::Vec3(0, -1, 0));
  EXPECT_EQ(Flags(), "A S");
  EXPECT_EQ(Q_InGamebtnController::Q_ReturnBtnType(T::None), eng::Vec3(0, 0, 0));
  EXPECT_EQ(Flags(), "");
  EXPECT_FALSE(Q_InGamebtnController::Q_CheakBtnType(T::None));
  EXPECT_TRUE(Q_InGamebtnController::Q_CheakBtnType(T::W));
}

TEST_F(OnScreenButtonsTest, ContinueButtonsSetTheirFlagsOnClick) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  const char* names[] = {"ContA", "ContD", "ContSpace", "ContNone"};
  for (int i = 0; i < 4; ++i) {
    eng::Object* o = eng::World::Get().CreateObject(names[i]);
    o->AddComponent<eng::UIRect>();
    o->AddComponent<eng::UIButton>();
    o->AddComponent<Q_ContinueScene>()->myType = static_cast<Q_ContinueScene::Q_Type>(i);
  }
  runner.Step();  // first update subscribes the listeners
  for (const char* n : {"ContA", "ContNone"}) eng::Ui::QueueNamed(n, true);
  runner.Step();
  for (const char* n : {"ContA", "ContNone"}) eng::Ui::QueueNamed(n, false);
  runner.Step();
  EXPECT_EQ(Flags(), "ContA");
  eng::Ui::QueueNamed("ContSpace", true);
  runner.Step();
  eng::Ui::QueueNamed("ContSpace", false);
  runner.Step();
  runner.Step();
  EXPECT_EQ(Flags(), "ContA ContSpace");
}

TEST_F(OnScreenButtonsTest, MenuButtonWithoutUIButtonIsReported) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::World::Get().CreateObject("Lonely")->AddComponent<Q_MenuBtn>();
  runner.Step();
  EXPECT_TRUE(eng::Log::Contains("E Q_MenuBtn: no UIButton on 'Lonely'"));
}

// The keyboard presses the same buttons: A the in-game A and the menu A together, and so on.
TEST_F(OnScreenButtonsTest, KeysPressTheBoundButtons) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  ASSERT_NE(MakeCanvas(), nullptr);
  runner.Step();
  struct KeyCase {
    const char* key;
    std::string held;
    std::string released;
  };
  const KeyCase cases[] = {
      {"A", "A (-1,0)", "MenuA"},         {"D", "D (1,0)", "MenuD"}, {"W", "W (0,1)", ""},
      {"S", "S (0,-1)", ""},              {"Space", "Space", "MenuSpace"}, {"Escape", "Esc", ""},
  };
  for (const KeyCase& c : cases) {
    ResetFlags();
    const eng::Key k = eng::Input::KeyFromName(c.key);
    ASSERT_NE(k, 0) << c.key;
    eng::Ui::OnKey(k, true);
    runner.Step();
    EXPECT_EQ(Flags(), c.held) << c.key;
    eng::Ui::OnKey(k, false);
    runner.Step();
    EXPECT_EQ(Flags(), c.released) << c.key;
  }
}

// The replay verbs drive the buttons by name: tap presses and releases on the next frame.
TEST(OnScreenButtonsReplayTest, ReplayVerbsDriveTheFlags) {
  ResetFlags();
  const auto file = std::filesystem::temp_directory_path() / "pelmora-input-replay.txt";
  std::ofstream(file) << "# replay\n1 press A\n2 press W\n3 release W\n4 tap Space\n6 tap MenuD\n";
  eng::Options o;
  o.inputFile = file.string();
  eng::HeadlessRunner runner(o);
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  ASSERT_NE(MakeCanvas(), nullptr);
  std::vector<std::string> seen;
  for (int i = 0; i < 9; ++i) {
    runner.Step();
    seen.push_back(Flags());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "A (-1,0)", "A W (0,1)", "", "Space", "", "", "MenuD", "MenuD"}));
  ResetFlags();
}

TEST(OnScreenButtonsTemplateTest, LaysOutEveryButtonOnScreenWithoutOverlap) {
  eng::HeadlessRunner runner{eng::Options{}};
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::Object* canvas = MakeCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Name(), "OnScreenButtons(Clone)");
  const char* names[] = {"Esc", "Space", "A", "D", "W", "S", "MenuA", "MenuD", "MenuSpace"};
  std::vector<eng::Rect> rects;
  for (const char* n : names) {
    eng::Object* o = eng::World::Get().Find(n);
    ASSERT_NE(o, nullptr) << n;
    auto* rect = o->GetComponent<eng::UIRect>();
    ASSERT_NE(rect, nullptr) << n;
    ASSERT_NE(o->GetComponent<eng::UIImage>(), nullptr) << n;
    const eng::Rect r = rect->ScreenRect();
    EXPECT_GE(r.x, 0) << n;
    EXPECT_GE(r.y, 0) << n;
    EXPECT_LE(r.x + r.width, eng::SCREEN_WIDTH) << n;
    EXPECT_LE(r.y + r.height, eng::SCREEN_HEIGHT) << n;
    for (size_t i = 0; i < rects.size(); ++i) {
      const eng::Rect& q = rects[i];
      const bool apart = r.x >= q.x + q.width || q.x >= r.x + r.width || r.y >= q.y + q.height || q.y >= r.y + r.height;
      EXPECT_TRUE(apart) << n << " overlaps " << names[i];
    }
    rects.push_back(r);
  }
  // Placement: direction pad bottom-left, Space bottom-right, Esc top-left, menu row along the bottom.
  auto centre = [&](int i) { return eng::Vec2(rects[i].x + rects[i].width / 2, rects[i].y + rects[i].height / 2); };
  EXPECT_LT(centre(0).x, 854 / 4.0f);
  EXPECT_GT(centre(0).y, 480 * 0.75f);
  EXPECT_GT(centre(1).x, 854 * 0.75f);
  EXPECT_LT(centre(1).y, 480 / 3.0f);
  for (int i = 2; i < 6; ++i) EXPECT_LT(centre(i).x, 854 / 3.0f);
  EXPECT_LT(centre(6).x, centre(8).x);  // MenuA, MenuSpace, MenuD from left to right
  EXPECT_LT(centre(8).x, centre(7).x);
}

}  // namespace
