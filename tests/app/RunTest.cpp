// The game binary run as a user would: command line, replay files, screenshots, exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Starts the game binary as a child process for each check and judges it by exit status, printed
// output, log file and screenshots. RunGame builds the shell command and collects the result, and
// the RunTest fixture gives each test a folder of its own for replays, data and pictures. The
// replay tests run the game twice and compare the files byte by byte; the others feed it bad input
// or take the display away and look for the message.
struct Result {
  int status = -1;
  std::string output;  // stdout and stderr
};

Result RunGame(const std::string& args, const std::string& env = "") {
  // The env text stands in front of the binary, so it can be variable assignments or an env
  // command. The shell splits the line at spaces, so a path containing a space would break into
  // several arguments.
  std::string cmd = env + " " + PELMORA_BINARY + " " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  // Called only after the output has been read to its end; a child still writing to a full pipe
  // would otherwise block or be cut off.
  int st = pclose(p);
  // Anything but a normal exit becomes -1, the same value as a failed popen, and so never passes
  // for status 0, 1 or 2.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A missing file reads as an empty string, so two missing files would compare equal.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run in parallel apart; the removal below clears
    // leftovers from an earlier process with the same id.
    dir = fs::temp_directory_path() / ("pelmora-run-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // Runs after a failed test as well, so its pictures and logs do not remain for inspection.
  void TearDown() override { fs::remove_all(dir); }
  std::string Base() {
    return "--headless --data-dir " + (dir / "data").string() + " --resources " + std::string(APP_FIXTURES);
  }
  fs::path dir;
};

TEST_F(RunTest, SameReplaySameScreenshotsAndLog) {
  // The temporary stream is closed at the end of this statement, so the replay is fully written
  // before the game opens it. Its last line taps a button that does not exist, which should give a
  // warning and still exit with 0.
  std::ofstream(dir / "in.txt") << "# press the corner button, touch the middle\n"
                                   "2 tap Space\n3 touch-down 427 240\n5 touch-move 430 250\n6 touch-up 430 250\n"
                                   "7 tap Missing\n";
  std::string shots[2], logs[2];
  for (int i = 0; i < 2; ++i) {
    fs::path out = dir / ("shots" + std::to_string(i));
    // Ten frames are numbered 0 to 9, so the second screenshot shows the last frame, after all the
    // input.
    Result r = RunGame(Base() + " --frames 10 --seed 3 --input " + (dir / "in.txt").string() + " --screenshot-dir " +
                       out.string() + " --screenshot-at 0,9 --log-file " + (dir / ("log" + std::to_string(i))).string());
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(fs::exists(out / "frame-000000.png"));
    ASSERT_TRUE(fs::exists(out / "frame-000009.png"));
    shots[i] = Slurp(out / "frame-000009.png");
    logs[i] = Slurp(dir / ("log" + std::to_string(i)));
  }
  EXPECT_EQ(shots[0], shots[1]);
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_NE(logs[0].find("W ui: no active button 'Missing'"), std::string::npos);
}

TEST_F(RunTest, TheGameItselfReplaysIdentically) {
  // Title, a touch, the main menu, into the first run: two runs, the same pictures and log.
  std::ofstream(dir / "road.txt") << "100 touch-down 427 240\n102 touch-up 427 240\n400 tap MenuSpace\n";
  std::string shots[2], logs[2];
  for (int i = 0; i < 2; ++i) {
    fs::path out = dir / ("road" + std::to_string(i));
    // Each run has its own data folder, so nothing saved by the first can change the second.
    fs::path data = dir / ("data" + std::to_string(i));
    Result r = RunGame("--headless --frames 900 --data-dir " + data.string() + " --input " + (dir / "road.txt").string() +
                       " --screenshot-dir " + out.string() + " --screenshot-at 300,899 --log-file " +
                       (dir / ("roadlog" + std::to_string(i))).string());
    ASSERT_EQ(r.status, 0) << r.output;
    shots[i] = Slurp(out / "frame-000300.png") + Slurp(out / "frame-000899.png");
    logs[i] = Slurp(dir / ("roadlog" + std::to_string(i)));
  }
  // Equality alone would also hold if neither run had written a picture.
  EXPECT_FALSE(shots[0].empty());
  EXPECT_EQ(shots[0], shots[1]);
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_NE(logs[0].find("I Application Start"), std::string::npos);
  EXPECT_NE(logs[0].find("I ScriptBegin"), std::string::npos);
}

TEST_F(RunTest, SkippingUnseenFramesChangesNoOutcome) {
  std::ofstream(dir / "road.txt") << "100 touch-down 427 240\n102 touch-up 427 240\n400 tap MenuSpace\n";
  std::string logs[2], shots[2];
  // The first run draws every frame and the second keeps the headless default; log and last
  // picture must not differ.
  const char* extra[2] = {" --draw-every-frame", ""};
  for (int i = 0; i < 2; ++i) {
    fs::path out = dir / ("s" + std::to_string(i));
    Result r = RunGame("--headless --frames 700 --data-dir " + (dir / ("d" + std::to_string(i))).string() + " --input " +
                       (dir / "road.txt").string() + " --screenshot-dir " + out.string() + " --screenshot-at 699" +
                       " --log-file " + (dir / ("l" + std::to_string(i))).string() + extra[i]);
    ASSERT_EQ(r.status, 0) << r.output;
    logs[i] = Slurp(dir / ("l" + std::to_string(i)));
    shots[i] = Slurp(out / "frame-000699.png");
  }
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_EQ(shots[0], shots[1]);
  // Run without --headless on purpose, to get the refusal.
  Result bad = RunGame("--draw-only-screenshots --frames 1");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--draw-only-screenshots needs --headless"), std::string::npos);
}

TEST_F(RunTest, BadCommandLinesAndReplaysStopBeforeStart) {
  // The first line is valid, so the expected "bad.txt:2" also checks the line number.
  std::ofstream(dir / "bad.txt") << "1 tap Space\n2 wiggle\n";
  fs::create_directories(dir / "broken/GameScenes");
  std::ofstream(dir / "broken/GameScenes/Boot.prefab") << "{ not json";
  // Status 2 stands for a bad command line or replay file, 1 for a first scene that cannot be
  // loaded.
  struct Case {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--frames x", 2, "pelmora: --frames: not a valid number: x"},
      {"--input " + (dir / "bad.txt").string(), 2, "bad.txt:2: unknown verb: wiggle"},
      {"--input " + (dir / "none.txt").string(), 2, "cannot read input file"},
      {"--resources " + (dir / "broken").string() + " --frames 2", 1, "E first scene GameScenes/Boot not found"},
  };
  for (auto& c : cases) {
    Result r = RunGame("--headless --data-dir " + (dir / "data").string() + " " + c.args);
    // EXPECT lets the remaining cases run after a failure, and the printed arguments tell which
    // one failed.
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST_F(RunTest, WindowWithoutDisplaySaysSoInOneLine) {
  // The variables are removed for the child because the test main sets SDL_VIDEODRIVER to dummy
  // when it is unset, and the game would inherit that.
  Result r = RunGame("--frames 1 --resources " + std::string(APP_FIXTURES),
                     "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("pelmora: no display available"), std::string::npos) << r.output;
}

}  // namespace
