// The engine names no program: the game's data folder comes from app/ (its name in messages is checked by
// the app's RunTest).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(AppInfoTest, TheGameNamesItsDataFolder) {
  const fs::path xdg = fs::temp_directory_path() / ("pelmora-xdg-" + std::to_string(getpid()));
  fs::remove_all(xdg);
  const std::string cmd =
      "XDG_DATA_HOME='" + xdg.string() + "' '" + PELMORA_BINARY + "' --headless --frames 2 > /dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(fs::is_directory(xdg / "pelmora")) << "the saves go to the game's own data folder";
  fs::remove_all(xdg);
}

}  // namespace
