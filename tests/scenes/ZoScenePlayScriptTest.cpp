// `pelmora --headless --play-script NAME [--input FILE]` run as a process: one outcome of the stage t001
// per replay, read from the last two log lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProcessRun {
  int status = -1;
  std::vector<std::string> lines;
};

// Plays one script to its end or to the frame limit and returns the wait status with the log. The
// directory is named after the process id, so test processes running at once do not share data;
// calls within one process reuse the path.
ProcessRun PlayScript(const std::string& name, const std::string& replay, int frames = 900) {
  const fs::path dir = fs::temp_directory_path() / ("pelmora-play-" + std::to_string(::getpid()));
  fs::create_directories(dir / "data");
  const fs::path log = dir / "stderr.txt";
  std::string cmd = std::string("'") + PELMORA_BINARY + "' --headless --play-script " + name + " --frames " +
                    std::to_string(frames) + " --data-dir '" + (dir / "data").string() + "'";
  if (!replay.empty())
    cmd += std::string(" --input '") + PELMORA_SOURCE_DIR + "/tests/scenes/replays/" + replay + "'";
  // The log is read from stderr, so it goes to a file that can be split into lines after the exit.
  cmd += " 2> '" + log.string() + "'";
  ProcessRun run;
  // This is the raw wait status, not the exit code: 0 means a normal exit with code 0.
  run.status = std::system(cmd.c_str());
  std::ifstream in(log);
  for (std::string l; std::getline(in, l);) run.lines.push_back(l);
  // Removing the saved data with the log lets the next call start from an empty data directory.
  fs::remove_all(dir);
  return run;
}

std::vector<std::string> Last(const std::vector<std::string>& lines, size_t n) {
  // With fewer than n lines all are returned, which keeps the iterator in range and lets the
  // comparison print what there was.
  return lines.size() < n ? lines : std::vector<std::string>(lines.end() - static_cast<long>(n), lines.end());
}

int Count(const std::vector<std::string>& lines, const std::string& line) {
  int n = 0;
  // Whole lines are compared, so "I ScriptResult = 1" does not count "I ScriptResult = 10".
  for (const auto& l : lines) n += l == line;
  return n;
}

struct Outcome {
  const char* replay;
  const char* result;
  const char* secret;
};

TEST(PlayScriptTest, EveryOutcomeOfT001) {
  const std::vector<Outcome> outcomes = {
      {"t001-step-aside.txt", "I result = 1", "I secret = 0"},
      {"t001-flick.txt", "I result = 1", "I secret = 0"},
      {"t001-bow.txt", "I result = 1", "I secret = 1"},
      {"t001-wait.txt", "I result = 0", "I secret = 0"},
  };
  for (const Outcome& o : outcomes) {
    SCOPED_TRACE(o.replay);
    ProcessRun run = PlayScript("t001", o.replay);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Last(run.lines, 2), (std::vector<std::string>{o.result, o.secret}));
    EXPECT_EQ(Count(run.lines, "I ScriptBegin"), 1);
    EXPECT_EQ(Count(run.lines, "I ScriptEnd"), 1);
    EXPECT_EQ(Count(run.lines, std::string("I ScriptResult = ") + (o.result + 11)), 1);
    for (const auto& l : run.lines) EXPECT_NE(l.rfind("E ", 0), 0u) << l;
  }
}

TEST(PlayScriptTest, StopsAtFramesWithTheValuesSoFar) {
  ProcessRun run = PlayScript("t001", "t001-bow.txt", 60);
  EXPECT_EQ(run.status, 0);
  // Frame 59: the bow was taken, the script still runs.
  EXPECT_EQ(Last(run.lines, 2), (std::vector<std::string>{"I result = 1", "I secret = 1"}));
  EXPECT_EQ(Count(run.lines, "I ScriptEnd"), 0);
}

TEST(PlayScriptTest, AMissingScriptEndsWithNoResult) {
  ProcessRun run = PlayScript("no-such-stage", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.lines, "E script file not found."), 1);
  // The exit status is 0 here too, so only the log tells a missing script from a played one.
  EXPECT_EQ(Last(run.lines, 4), (std::vector<std::string>{"I ScriptEnd", "I ScriptResult = 0", "I result = 0",
                                                          "I secret = 0"}));
}

}  // namespace
