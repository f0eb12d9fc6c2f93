// The developer tools: the release resources place only GameScene (its two publisher calls); the developer
// folder dev-resources adds the overlay (high speed, stage cap, close, the pair start-stage drop-down), the
// frame-rate display, the frame-time logger and the quit button.
#include "core/ZoDebugPrefs.h"
#include "engine/Time.h"
#include "scenes/DebugTools.h"
#include "tests/scenes/RunInProcess.h"

namespace scenetest {
namespace {

const std::string DEV = std::string(PELMORA_SOURCE_DIR) + "/dev-resources";
constexpr int READY = 60;

using DebugToolsTest = InProcessTest;

TEST_F(DebugToolsTest, ReleaseResourcesPlaceOnlyGameScene) {
  Boot("ZoSceneTopMenu", 0, {});
  Steps(5);
  eng::World& w = eng::World::Get();
  EXPECT_NE(w.FindComponent<GameScene>(), nullptr);
  EXPECT_EQ(w.FindComponent<DebugManager>(), nullptr);
  EXPECT_EQ(w.FindComponent<DebugButton>(), nullptr);
  EXPECT_EQ(w.FindComponent<DebugStartStageVelluPairDropdown>(), nullptr);
  EXPECT_EQ(w.FindComponent<FpsDisp>(), nullptr);
  EXPECT_EQ(w.FindComponent<ZoTimer>(), nullptr);
  EXPECT_EQ(w.FindComponent<EndPopupButton>(), nullptr);
  EXPECT_EQ(Count("I publisher: loading panel hidden"), 1);
  EXPECT_EQ(Count("I publisher: log canvas off"), 1);
}

TEST_F(DebugToolsTest, OverlayButtonsAndDropDown) {
  Boot("ZoSceneTopMenu", 0, {DEV, PairCatalogueUpTo(216)});
  Steps(READY);
  eng::World& w = eng::World::Get();
  ASSERT_NE(w.FindComponent<DebugManager>(), nullptr);
  EXPECT_NE(w.FindComponent<ZoTimer>(), nullptr);
  EXPECT_NE(w.FindComponent<EndPopupButton>(), nullptr);
  EXPECT_GT(Count("I OnFrame : 0.016667"), 0);
  EXPECT_GT(Count("I OnFixedStep : 0.020000"), 0);

  // High speed twice: back to 1.
  Tap("DebugHighSpeed");
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 10.0f);
  Tap("DebugHighSpeed");
  EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
  Tap("DebugStageCap");
  EXPECT_EQ(ZoDebugPrefs::MainStageCountCap, 3);

  // The drop-down: "指定無し", then the main ids of the pair list's filled slots (201..216 in the
  // pinned catalogue; the empty slots warned once each).
  auto* dropdown = w.FindComponent<DebugDropdown>();
  ASSERT_NE(dropdown, nullptr);
  ASSERT_EQ(dropdown->Options().size(), 17u);
  EXPECT_EQ(dropdown->Options()[0], "指定無し");
  EXPECT_EQ(dropdown->Options()[1], "201");
  EXPECT_EQ(dropdown->Options()[16], "216");
  for (int slot = 16; slot <= 26; ++slot)
    EXPECT_EQ(Count("W debug tools: pair list slot " + std::to_string(slot) + " is empty, skipped"), 1) << slot;
  EXPECT_EQ(dropdown->Value(), 0);
  Tap("DebugPairStart");
  EXPECT_TRUE(dropdown->Open());
  mRunner->DrawNextFrame();
  Step();
  ExpectScreenLooksLike("debug_overlay_dropdown");
  Tap("option4");
  EXPECT_FALSE(dropdown->Open());
  EXPECT_EQ(dropdown->Value(), 4);
  EXPECT_EQ(ZoDebugPrefs::DebugStartStageVelluPair, 3);
  // The first option after a stage option: a random draw again.
  Tap("DebugPairStart");
  Tap("option0");
  EXPECT_EQ(ZoDebugPrefs::DebugStartStageVelluPair, -1);

  // Close: the overlay goes, the frame-rate display and the quit button stay.
  Tap("DebugClose");
  Steps(2);
  EXPECT_EQ(w.FindComponent<DebugButton>(), nullptr);
  EXPECT_EQ(w.FindComponent<DebugDropdown>(), nullptr);
  EXPECT_NE(w.FindComponent<FpsDisp>(), nullptr);
  EXPECT_NE(w.FindComponent<EndPopupButton>(), nullptr);
  ZoDebugPrefs::DebugStartStageVelluPair = -1;
}

TEST_F(DebugToolsTest, DropDownChoosesThePairRunsStartStage) {
  // Option 16 is stage 216, the last filled slot: the run plays it alone, the nine empty slots after it
  // skipped with a warning each.
  Boot("ZoScenePairMenu", 0, {DEV, PairCatalogueUpTo(216)},
       At(READY, "tap DebugPairStart") + At(READY + 4, "tap option16") + At(200, "key-down Space") +
           At(204, "key-up Space") + At(330, "tap Space"));
  ASSERT_TRUE(StepUntilLine("I target stage lists : 216", 1, 600));
  EXPECT_EQ(ZoDebugPrefs::DebugStartStageVelluPair, 15);
  EXPECT_EQ(Count("W ZoSceneGameMain: pair list slot 24 (stage number 225) is empty, skipped"), 1);
  ZoDebugPrefs::DebugStartStageVelluPair = -1;
}

TEST_F(DebugToolsTest, QuitButtonEndsTheRun) {
  // In its own process: the quit request stays for the rest of the process.
  Result r = Run(At(READY, "tap DebugQuit"), 400, "", "--start-scene ZoSceneTopMenu --resources " + DEV);
  ASSERT_EQ(r.status, 0) << r.log;
  EXPECT_EQ(CountLines(r.log, "I debug: quit"), 1) << r.log;
  const int frames = CountLines(r.log, "I OnFrame : 0.016667");  // the frame-time logger's line per frame
  EXPECT_GT(frames, READY - 5);
  EXPECT_LT(frames, READY + 5);
}

TEST(FpsDispTest, SteadyRatesAndTheMissingText) {
  struct Case {
    float dt, scale;
    int frames;
    std::string shown;
  };
  const Case cases[] = {{1.0f / 30, 1, 30, "30"}, {1.0f / 60, 1, 60, "60"}, {1.0f / 60, 2, 60, "120"}};
  for (const Case& c : cases) {
    FpsDisp fps;
    fps.timeleft = fps.update_int;
    // The display updates once update_int has run out: after `frames` frames, or one more by rounding.
    int n = 0;
    while (!fps.Advance(c.dt, c.scale) && n < c.frames + 1) ++n;
    EXPECT_GE(n + 1, c.frames) << c.shown;
    EXPECT_LE(n + 1, c.frames + 1) << c.shown;
    EXPECT_EQ(fps.Shown(), c.shown);
    EXPECT_EQ(fps.frames, 0);
    EXPECT_FLOAT_EQ(fps.timeleft, fps.update_int);
  }
}

}  // namespace
}  // namespace scenetest
