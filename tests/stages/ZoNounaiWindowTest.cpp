// The pop-up window stage (0028): the endings the catalogue replays do not reach, played in the game
// binary, and the window itself played in-process with touches (an exact drag, areas that follow the
// window, the window's own judge, a missing cursor).
#include "tests/stages/StagePlayer.h"
#include "tests/stages/StageReplay.h"

namespace stagetest {
namespace {

class ZoNounaiWindowReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ZoNounaiWindowReplay, Outcome) {
  const ReplayCase& c = GetParam();
  const Outcome out = PlayScript(c.script, c.replay);
  EXPECT_EQ(out.result, c.result) << out.log;
  EXPECT_EQ(out.secret, c.secret) << out.log;
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ZoNounaiWindowReplay,
    ::testing::Values(
        // Dragged by the title bar until its centre is past x 360, or down to y -120 (the last part of
        // the drag coming with the release): out of the way.
        ReplayCase{"DraggedOffToTheSide", "0028", "ZoNounaiWindow_drag_right.txt", "1", "0"},
        ReplayCase{"DraggedDown", "0028", "ZoNounaiWindow_drag_down.txt", "1", "0"},
        // Lifted: it stops at y 182 and still covers the TV.
        ReplayCase{"LiftedToTheTop", "0028", "ZoNounaiWindow_lift_top.txt", "2", "0"},
        // Maximised and restored: back where it was.
        ReplayCase{"MaximisedAndRestored", "0028", "ZoNounaiWindow_restore.txt", "2", "0"},
        // The second tap of a double tap lands where the title bar and the close box meet: it closes.
        ReplayCase{"CloseBeatsMaximise", "0028", "ZoNounaiWindow_close_wins.txt", "1", "0"},
        // The pointer moved with the pad and clicked with Space.
        ReplayCase{"PointerCloses", "0028", "ZoNounaiWindow_cursor_close.txt", "1", "0"}),
    CaseName);

// Logical screen units of a world point (the stage camera looks at the world origin from the screen centre).
eng::Vec2 Screen(float x, float y) { return {427 + x, 240 + y}; }

class WindowGame {
 public:
  WindowGame(const std::string& script, bool fixture)
      : mGame("ZoScenePlayScript", script,
              fixture ? std::vector<fs::path>{fs::path(PELMORA_SOURCE_DIR) / "tests/stages/fixtures"}
                      : std::vector<fs::path>{},
              1) {
    EXPECT_TRUE(mGame.Ok());
  }
  void Frame(const std::function<void()>& input = [] {}) {
    mGame.Frame(input);
    const std::vector<std::string> lines = mGame.NewLogLines();
    mLines.insert(mLines.end(), lines.begin(), lines.end());
  }
  void Idle(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A one-frame tap at a world point.
  void Tap(float x, float y) {
    Frame([=] { eng::Input::TouchDown(0, Screen(x, y)); });
    Frame([=] { eng::Input::TouchUp(0, Screen(x, y)); });
  }
  std::string Finish() {
    for (int i = 0; i < 2000 && LastValue(mLines, "result").empty(); ++i) Frame();
    return LastValue(mLines, "result") + "/" + LastValue(mLines, "secret");
  }
  const std::vector<std::string>& Lines() const { return mLines; }
  static eng::Vec3 Window() {
    eng::Object* win = eng::World::Get().Find("win");
    return win ? win->LocalPosition() : eng::Vec3{1e9f, 1e9f, 0};
  }

 private:
  InProcessGame mGame;
  std::vector<std::string> mLines;
};

TEST(ZoNounaiWindowTest, ATouchDragMovesTheWindowByExactlyTheDragAndItsCloseBoxGoesWithIt) {
  WindowGame game("0028", false);
  game.Idle(60);
  ASSERT_EQ(WindowGame::Window(), (eng::Vec3{0, 150, 5}));
  game.Frame([] { eng::Input::TouchDown(0, Screen(-20, 130)); });
  game.Frame([] { eng::Input::TouchMove(0, Screen(0, 120)); });
  game.Frame([] { eng::Input::TouchMove(0, Screen(17.5f, 88.75f)); });
  game.Frame([] { eng::Input::TouchUp(0, Screen(27.5f, 83.75f)); });  // the release moves too
  EXPECT_EQ(WindowGame::Window(), (eng::Vec3{47.5f, 103.75f, 5}));
  // A tap where the close box was misses the moved window; one on the box's new place closes it.
  game.Idle(10);
  game.Tap(132, 130);
  game.Idle(10);
  EXPECT_EQ(WindowGame::Window(), (eng::Vec3{47.5f, 103.75f, 5}));
  game.Tap(132 + 47.5f, 130 - 46.25f);
  EXPECT_EQ(game.Finish(), "1/0");
}

struct JudgeCase {
  const char* name;
  std::vector<eng::Vec2> taps;  // world points, 4 frames apart
  const char* judged;           // result/secret of the window's own judge
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class ZoNounaiWindowJudge : public ::testing::TestWithParam<JudgeCase> {};

// The fixture script takes the window's judge as the result, after the close (frame 1000) or at 300.
TEST_P(ZoNounaiWindowJudge, Reports) {
  const JudgeCase& c = GetParam();
  WindowGame game("popup_judge", true);
  game.Idle(20);
  for (eng::Vec2 p : c.taps) {
    game.Tap(p.x, p.y);
    game.Idle(2);
  }
  EXPECT_EQ(game.Finish(), c.judged);
}

INSTANTIATE_TEST_SUITE_P(
    Window, ZoNounaiWindowJudge,
    ::testing::Values(
        // Closed: the window has no state left and still judges itself closed.
        JudgeCase{"Closed", {{132, 130}}, "1/0"},
        JudgeCase{"Maximised", {{0, 130}, {0, 130}}, "0/1"},
        JudgeCase{"LeftInPlace", {{0, 60}}, "0/0"}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.name); });

TEST(ZoNounaiWindowTest, AMissingCursorIsLoggedOnceAndTheWindowIdles) {
  WindowGame game("popup_nocursor", true);
  game.Idle(20);
  game.Tap(132, 130);
  game.Idle(4);
  game.Tap(0, 130);
  game.Idle(2);
  game.Tap(0, 130);
  int errors = 0;
  for (const std::string& l : game.Lines())
    if (l.rfind("E ", 0) == 0) {
      ++errors;
      EXPECT_EQ(l, "E popup: no cursor 'cursor' in the scene; the window 'win' stays put");
    }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(game.Finish(), "0/0");
}

}  // namespace
}  // namespace stagetest
