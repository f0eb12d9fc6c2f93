// The program's run: command line, start-up, the frame loop, replayed input and screenshots.
// The command line is documented in docs/ENGINE.md.
#pragma once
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
  std::vector<std::string> resourceDirs;  // overlays, first wins, before the game's own
  bool seedGiven = false;
  uint64_t seed = 0;
  std::string inputFile;
  std::string screenshotDir;
  std::vector<int64_t> screenshotAt;
  int64_t screenshotEvery = 0;
  std::string logFile;
  std::string startScene;
  bool drawOnlyScreenshots = false;  // headless: draw only frames whose screenshot is due
  std::map<std::string, std::string> game;  // options the game declared, by name without "--"
};

// An option of the game's own: "--name VALUE" (hasValue) or a flag "--name" (stored as "1").
struct GameOption {
  std::string name;
  bool hasValue = true;
  std::string help;
};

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

// Runs the program: `boot` creates the first scene after the engine is up. Returns the exit status.
int Run(int argc, char** argv, const std::vector<GameOption>& gameOptions, const std::function<bool()>& boot);

// For tests in-process: brings the engine up headless without a window (renderer, silent audio,
// resources of the game plus overlays), and steps frames with replay events.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(const Options& opts);
  ~HeadlessRunner();
  bool Ok() const { return mOk; }
  const std::string& Error() const { return mError; }
  // Runs one frame (applying replay events due this frame); false once quit was requested.
  bool Step();
  int64_t Frame() const;
 private:
  bool mOk = false;
  std::string mError;
  std::vector<ReplayEvent> mEvents;
  size_t mNext = 0;
  std::vector<std::string> mPendingRelease;
};

// The engine's default resource folders (compiled in): generated resources, then the game's resources/.
std::vector<std::string> DefaultResourceDirs();

}  // namespace eng
