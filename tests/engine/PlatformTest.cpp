/*
 * Exercises URL opening in both modes. With headless off, a small shell script stands in for the
 * opener and writes down its arguments, and the test then polls until that child has been reaped.
 * With headless on, the log lines are compared instead. The headless flag and the opener are
 * process-wide, so each test puts back what it changed.
 */
#include "engine/Platform.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

// Children of this process that have exited and not been waited for.
int Zombies() {
  int n = 0;
  const std::string parent = std::to_string(::getpid());
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(e.path() / "stat");
    std::string line;
    // Entries without a readable stat, such as non-process names or a process that has just gone,
    // are skipped.
    if (!std::getline(in, line)) continue;
    // pid (name) state ppid ...; the name may hold spaces, so read after the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    // For "12 (my app) Z 7 ..." the rest starts after "app)", giving state "Z" and ppid "7".
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (state == "Z" && ppid == parent) ++n;
  }
  return n;
}

// Polls every 5 ms and gives up after about five seconds. The condition is tested before the
// clock, so one that already holds returns at once.
template <typename F>
bool WaitFor(F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(PlatformTest, OpenedUrlReachesTheOpenerAsOneArgumentAndLeavesNoZombie) {
  char tmpl[] = "/tmp/pelmora-url-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string opener = dir + "/opener";
  const std::string out = dir + "/args";
  {
    std::ofstream f(opener);
    // The arguments go to a .part file that is renamed when complete, so once the final name
    // exists its contents can be read without a race.
    f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".part'\nmv '" << out << ".part' '" << out << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // Had a shell interpreted this text, the touch would have created the "shell" file that is
  // checked for below.
  const std::string url = "https://example.com/a b?q='x'&r=\"y\";$(touch " + dir + "/shell) `id`";

  const bool headless = eng::Platform::IsHeadless();
  eng::Platform::SetHeadless(false);
  eng::Platform::SetUrlOpenerForTest(opener);
  EXPECT_TRUE(eng::Platform::OpenUrl(url));
  eng::Platform::SetUrlOpenerForTest("");
  eng::Platform::SetHeadless(headless);

  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(out); }));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(dir + "/shell"));
  EXPECT_TRUE(WaitFor([] {
    // Reaping is repeated inside the wait because the script may still be running when its output
    // appears.
    eng::Platform::ReapChildren();  // as each frame does
    return Zombies() == 0;
  })) << "the opener was not waited for";
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(PlatformTest, HeadlessOpeningLogsSchemeHostAndPathOnly) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const Case cases[] = {
      {"https://example.com/a/b?token=secret#frag", "https://example.com/a/b"},
      {"https://user:pw@example.com:8443/p?q", "https://example.com:8443/p"},
      {"http://example.com?only=query", "http://example.com"},
      {"https://example.com", "https://example.com"},
  };
  const bool headless = eng::Platform::IsHeadless();
  eng::Platform::SetHeadless(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    eng::Log::Clear();
    EXPECT_TRUE(eng::Platform::OpenUrl(c.url));
    // Asserted before indexing, and it also shows that one opening logs one line.
    ASSERT_EQ(eng::Log::Lines().size(), 1u);
    EXPECT_EQ(eng::Log::Lines()[0], std::string("I open url: ") + c.logged);
  }
  for (const char* bad : {"intent://x#Intent;end", "file:///etc/passwd", "javascript:alert(1)", "ftp://h/x", ""}) {
    SCOPED_TRACE(bad);
    eng::Log::Clear();
    EXPECT_FALSE(eng::Platform::OpenUrl(bad));
    EXPECT_TRUE(eng::Log::Contains("W open url refused (not http/https)"));
  }
  eng::Platform::SetHeadless(headless);
}

}  // namespace
