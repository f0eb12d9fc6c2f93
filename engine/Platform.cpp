/*
 * Keeps the process-wide application state in one object that the functions here share. DataDir
 * settles the data path at its first call, so the folder name has to be set before that. OpenUrl
 * starts a helper process and records its pid, and ReapChildren later collects the ones that have
 * exited.
 */
#include "engine/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace eng::Platform {
namespace {
struct State {
  std::string dataDir;
  std::string dataFolder = "app";
  bool quit = false;
  bool headless = false;
  std::string urlOpener = "xdg-open";
  std::vector<pid_t> children;  // URL openers not yet waited for
};
// Built on first use, so static initialisers in other files can call in here at any time.
State& S() {
  static State s;
  return s;
}
}  // namespace

const std::string& DataDir() {
  auto& s = S();
  // The path is worked out once and kept: a later SetDataFolderName has no effect unless
  // SetDataDir("") clears it first. With XDG_DATA_HOME unset or empty, HOME=/h and the default
  // name, it becomes /h/.local/share/app.
  if (s.dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) s.dataDir = std::string(xdg) + "/" + s.dataFolder;
    else if (home && *home) s.dataDir = std::string(home) + "/.local/share/" + s.dataFolder;
    else s.dataDir = "./" + s.dataFolder + "-data";
  }
  std::error_code ec;
  // Runs on every call, so a folder deleted meanwhile is made again. A failure goes into ec
  // instead of being thrown, and the path is returned all the same.
  std::filesystem::create_directories(s.dataDir, ec);
  return s.dataDir;
}

void SetDataDir(const std::string& dir) { S().dataDir = dir; }
void SetDataFolderName(const std::string& name) {
  if (!name.empty()) S().dataFolder = name;
}

std::string UrlForLog(const std::string& url) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos) return url.substr(0, url.find_first_of("?#"));
  const size_t start = colon + 3;
  const size_t authEnd = std::min(url.find_first_of("/?#", start), url.size());
  std::string host = url.substr(start, authEnd - start);
  if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);  // no user or password
  const size_t pathEnd = std::min(url.find_first_of("?#", authEnd), url.size());
  return url.substr(0, start) + host + url.substr(authEnd, pathEnd - authEnd);
}

bool OpenUrl(const std::string& url) {
  // rfind at position 0 is a prefix test. It also means the opener's argument cannot begin with a
  // dash and be taken for an option.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("open url refused (not http/https)");
    return false;
  }
  if (S().headless) {
    Log::Info("open url: " + UrlForLog(url));
    return true;
  }
  const std::string& opener = S().urlOpener;
  pid_t pid;
  const char* argv[] = {opener.c_str(), url.c_str(), nullptr};
  // Searches PATH for the program and returns an error number directly, not through errno.
  int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    Log::Warning("open url: " + opener + " not available");
    return false;
  }
  S().children.push_back(pid);  // reaped by ReapChildren, once a frame
  return true;
}

void ReapChildren() {
  auto& kids = S().children;
  // No increment here: erasing moves the next pid into slot i. A waitpid result of 0 means still
  // running, and ECHILD means there is no such child left to wait for.
  for (size_t i = 0; i < kids.size();) {
    const pid_t r = ::waitpid(kids[i], nullptr, WNOHANG);
    if (r == kids[i] || (r < 0 && errno == ECHILD)) kids.erase(kids.begin() + static_cast<long>(i));
    else ++i;
  }
}

void SetUrlOpenerForTest(const std::string& program) { S().urlOpener = program.empty() ? "xdg-open" : program; }

void Quit() { S().quit = true; }
bool QuitRequested() { return S().quit; }
bool IsHeadless() { return S().headless; }
void SetHeadless(bool h) { S().headless = h; }

}  // namespace eng::Platform
