// The frame step's drawing: a headless frame is drawn only when it is looked at, and leaving frames out
// changes nothing that a later screenshot shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "tests/scenes/SceneReplay.h"

namespace {

namespace fs = std::filesystem;

uint32_t Centre() {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(eng::Renderer::ReadScreen(px, w, h));
  return px.empty() ? 0 : px[static_cast<size_t>(h / 2) * w + w / 2] & 0x00ffffffu;  // RGB in memory order
}

// Covers the screen in its colour from the overlay hook and counts the calls.
class OverlayProbe : public eng::Component {
 public:
  int calls = 0;
  eng::Color fill{1, 0, 0, 1};
  void OnOverlayDraw() override {
    ++calls;
    eng::Renderer::DrawScreenTexture(nullptr, eng::Rect(0, 0, eng::SCREEN_WIDTH, eng::SCREEN_HEIGHT), fill);
  }
};

TEST(FrameStepTest, UndrawnFramesCallOverlayHooksButLeaveTheScreen) {
  eng::HeadlessRunner runner{eng::Options{}};
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::Object* cam = eng::World::Get().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->BackgroundColor = {0, 1, 0, 1};
  auto* probe = eng::World::Get().CreateObject("probe")->AddComponent<OverlayProbe>();

  runner.Step();
  EXPECT_FALSE(runner.LastFrameDrawn());
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(Centre(), 0u) << "nothing drawn yet";

  runner.DrawNextFrame();
  runner.Step();
  EXPECT_TRUE(runner.LastFrameDrawn());
  EXPECT_EQ(probe->calls, 2);
  EXPECT_EQ(Centre(), 0x0000ffu);

  probe->fill = {0, 0, 1, 1};
  runner.Step();
  EXPECT_FALSE(runner.LastFrameDrawn());
  EXPECT_EQ(probe->calls, 3);
  EXPECT_EQ(Centre(), 0x0000ffu) << "an undrawn frame's overlay hook drew";
  EXPECT_TRUE(eng::World::Get().DrawEnabled()) << "direct World frames draw again after a step";
}

TEST(FrameStepTest, DrawnFramesAreTheLookedAtOnes) {
  const fs::path dir = fs::temp_directory_path() / ("pelmora-framestep-" + std::to_string(getpid()));
  struct Case {
    const char* name;
    bool everyFrame;
    int askBefore;  // DrawNextFrame before this frame; -1: never
    std::vector<bool> drawn;
  } cases[] = {
      {"screenshot at 2", false, -1, {false, false, true, false}},
      {"asked before 1", false, 1, {false, true, true, false}},
      {"every frame", true, -1, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    eng::Options o;
    o.screenshotDir = dir.string();
    o.screenshotAt = {2};
    o.drawEveryFrame = c.everyFrame;
    eng::HeadlessRunner runner(o);
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    std::vector<bool> drawn;
    for (int frame = 0; frame < 4; ++frame) {
      if (frame == c.askBefore) runner.DrawNextFrame();
      runner.Step();
      drawn.push_back(runner.LastFrameDrawn());
    }
    EXPECT_EQ(drawn, c.drawn) << c.name;
    EXPECT_TRUE(fs::exists(dir / "frame-000002.png")) << c.name;
    fs::remove_all(dir);
  }
}

class SkippedDrawsTest : public scenetest::SceneReplayTest {};

// A one-stage run from its introduction: the stage paused and resumed through the dialog, the result
// chart cut short by a touch, the verdict. Drawing every frame or only the screenshots' gives the same
// bytes: no state is kept by drawing (overlay hooks, render-target cameras, fades).
TEST_F(SkippedDrawsTest, ScreenshotsAcrossPauseAndResultsAreTheSameBytes) {
  using scenetest::At;
  const std::string replay = At(430, "tap Esc") + At(500, "tap MenuD") + At(505, "tap MenuSpace") +
                             At(800, "touch-down 427 240") + At(802, "touch-up 427 240");
  // Introduction, the way to the stage, the stage, the dialog sliding in, up, closing, the stage again, its
  // fade out, the results fading in, the chart, the verdict.
  const std::vector<int> frames = {30, 200, 380, 450, 480, 515, 560, 630, 700, 780, 810, 859};
  std::string at;
  for (int f : frames) at += (at.empty() ? "" : ",") + std::to_string(f);
  const std::string run = "--start-scene ZoSceneGameMain --stage-count-cap 1 --resources " +
                          std::string(PELMORA_SOURCE_DIR) + "/tests/engine/fixtures/skipdraw --resources " +
                          PELMORA_SOURCE_DIR + "/tests/scenes/fixtures/mainrun";
  std::map<int, std::vector<uint8_t>> shots[2];
  std::string logs[2];
  for (int i = 0; i < 2; ++i) {
    fs::remove_all(Data());
    fs::remove_all(mDir / "shots");
    const scenetest::Result r = Run(replay, 860, at, run + (i == 0 ? " --draw-every-frame" : ""));
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(scenetest::CountLines(r.log, "I back button!"), 1) << "the stage was not paused";
    EXPECT_EQ(scenetest::CountLines(r.log, "I audio play one shot:se_result"), 1) << "no verdict";
    logs[i] = r.log;
    for (int f : frames) {
      ASSERT_TRUE(fs::exists(Shot(f))) << Shot(f);
      shots[i][f] = scenetest::Bytes(Shot(f));
    }
  }
  EXPECT_EQ(logs[0], logs[1]);
  for (int f : frames) EXPECT_TRUE(shots[0][f] == shots[1][f]) << "frame " << f << " differs";
}

}  // namespace

// The window loop's pacer on a simulated clock: quick frames are held to 60 a second on any display, a
// slow frame is not made up for with a burst, and a long stall starts a new schedule.
namespace {
int FramesInOneSecond(double work, double stallAt = -1, double stall = 0) {
  eng::FramePacer pacer;
  double now = 0;
  int frames = 0;
  for (;;) {
    now += pacer.Wait(now);
    if (now >= 1.0 - 1e-9) return frames;
    ++frames;
    now += work;
    if (stallAt >= 0 && now >= stallAt && stall > 0) {
      now += stall;
      stall = 0;
    }
  }
}
}  // namespace

TEST(FramePacerTest, HoldsTheLoopAtSixtyFramesASecond) {
  EXPECT_EQ(FramesInOneSecond(0.001), 60);   // a 1000 Hz loop
  EXPECT_EQ(FramesInOneSecond(0.0069), 60);  // a 144 Hz display
  EXPECT_EQ(FramesInOneSecond(0.025), 40);   // too slow: never held back
  // Half a second lost after the frame at 0.2 s: from 0.7 s on it runs at 60 again, without the 30 frames
  // it missed.
  EXPECT_EQ(FramesInOneSecond(0.001, 0.2, 0.5), 13 + 18);
}
