// The program's run: command line, start-up, the frame loop, replayed input and screenshots.
// The command line is documented in docs/ENGINE.md.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct Options {
  bool headless = false;
  int64_t frames = -1;  // -1: until quit
  std::string dataDir;
  std::vector<std::string> resourceDirs;  // overlays, first wins, before the program's own
  bool seedGiven = false;
  uint64_t seed = 0;
  std::string inputFile;
  std::string screenshotDir;
  std::vector<int64_t> screenshotAt;
  int64_t screenshotEvery = 0;
  std::string logFile;
  std::string startScene;
  bool drawEveryFrame = false;  // headless: draw every frame, not only those whose screenshot is due
  std::map<std::string, std::string> game;  // options the game declared, by name without "--"
};

// An option of the game's own: "--name VALUE" (hasValue) or a flag "--name" (stored as "1").
struct GameOption {
  std::string name;
  bool hasValue = true;
  std::string help;
};

// What the program tells the engine about itself; the engine names no program of its own.
struct AppInfo {
  std::string name;                       // window title and prefix of command-line messages
  std::string dataFolder;                 // the per-user data folder's name (docs/ENGINE.md)
  std::vector<std::string> resourceDirs;  // the program's resource folders, searched after --resources
  std::vector<GameOption> options;        // its own command-line options
  std::string caFileSetting;              // setting naming the CA file of every HTTPS transfer (engine/Settings.h)
};
// The program run in this process; Run sets it, in-process runs (tests, tools) set it before they start.
void SetApp(const AppInfo& app);
const AppInfo& CurrentApp();

const Options& CurrentOptions();
// The game may adjust its own options during boot (e.g. a game option that implies a start scene).
Options& MutableOptions();

// Parses the command line; on error writes a message to `error` and returns false.
bool ParseCommandLine(int argc, char** argv, const std::vector<GameOption>& gameOptions, Options& out,
                      std::string& error);

// One replayed input event.
struct ReplayEvent {
  int64_t frame = 0;
  std::string verb;
  std::vector<std::string> args;
  int line = 0;
};
// Parses a replay file's text; on error returns false with "LINE: message" in `error`.
bool ParseReplay(const std::string& text, std::vector<ReplayEvent>& out, std::string& error);

// Runs `app`: `boot` creates the first scene after the engine is up. Returns the exit status.
int Run(int argc, char** argv, const AppInfo& app, const std::function<bool()>& boot);

// The frame step of docs/ENGINE.md ("One frame"), the same for the window loop, headless runs and the
// in-process drivers. Needs the engine up (Run or HeadlessRunner brings it up).
// Holds a window loop at 60 frames a second, the rate the game counts its per-frame amounts in. Asked at
// the start of each frame, it gives the seconds to wait before running it: none when the loop is late,
// and a loop that fell more than a frame behind starts a new schedule instead of hurrying to catch up.
class FramePacer {
 public:
  static constexpr double PERIOD = 1.0 / 60.0;
  double Wait(double now);
 private:
  double mNext = -1;
};

class FrameStep {
 public:
  explicit FrameStep(std::vector<ReplayEvent> events = {});
  // Runs one frame. `input` (may be empty) runs in step 1 after the replayed events, so what it presses
  // is this frame's. A headless frame is drawn only when its screenshot is due, DrawNextFrame asked for
  // it or drawEveryFrame is set; a window frame always. Returns false once quit was requested.
  bool Step(const std::function<void()>& input = {});
  // Headless: the next frame is drawn even without a screenshot due (for a caller that reads the screen).
  void DrawNextFrame() { mDrawNext = true; }
  // Whether the last frame run was drawn.
  bool LastFrameDrawn() const { return mDrawn; }
 private:
  std::vector<ReplayEvent> mEvents;
  size_t mNext = 0;
  std::vector<std::string> mPendingRelease;
  std::chrono::steady_clock::time_point mLast;
  FramePacer mPacer;
  bool mDrawNext = false;
  bool mDrawn = false;
};

// For tests in-process: brings the engine up headless without a window (renderer, silent audio,
// resources of the current app plus overlays), and steps frames with replay events.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(const Options& opts);
  ~HeadlessRunner();
  bool Ok() const { return mOk; }
  const std::string& Error() const { return mError; }
  // Runs one frame (FrameStep::Step); false once quit was requested or when the engine is not up.
  bool Step(const std::function<void()>& input = {});
  void DrawNextFrame() { mStep.DrawNextFrame(); }
  bool LastFrameDrawn() const { return mStep.LastFrameDrawn(); }
  int64_t Frame() const;
 private:
  bool mOk = false;
  std::string mError;
  FrameStep mStep;
};

// The current app's resource folders (AppInfo::resourceDirs).
std::vector<std::string> DefaultResourceDirs();

}  // namespace eng
