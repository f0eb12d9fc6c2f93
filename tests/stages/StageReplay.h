// Plays a stage script in the game binary with a replay from tests/stages/replays and reads back the
// "result = V" and "secret = V" lines of the bare stage-runner scene.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace stagetest {

struct Outcome {
  std::string result;
  std::string secret;
  std::string log;
};

inline Outcome PlayScript(const std::string& script, const std::string& replay) {
  namespace fs = std::filesystem;
  const fs::path data = fs::temp_directory_path() / ("pelmora-stages-" + std::to_string(getpid()));
  fs::remove_all(data);
  std::string cmd = std::string(PELMORA_BINARY) +  " --headless --draw-only-screenshots --seed 1 --frames 20000 --data-dir " + data.string() +
                    " --play-script " + script;
  if (!replay.empty()) cmd += " --input " + std::string(PELMORA_SOURCE_DIR) + "/tests/stages/replays/" + replay;
  cmd += " 2>&1";
  Outcome out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.log.append(buf, n);
    pclose(p);
  }
  fs::remove_all(data);
  std::smatch m;
  if (std::regex_search(out.log, m, std::regex("\nI result = ([^\n]*)"))) out.result = m[1];
  if (std::regex_search(out.log, m, std::regex("\nI secret = ([^\n]*)"))) out.secret = m[1];
  return out;
}

struct ReplayCase {
  const char* name;
  const char* script;
  const char* replay;  // "" for no input
  const char* result;
  const char* secret;
};

inline std::string CaseName(const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; }

}  // namespace stagetest
