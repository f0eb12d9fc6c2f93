// The registry written out (classes, fields, methods) against the checked-in list, so a renamed or lost
// method shows up in review instead of as a stage that waits for ever.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Registry.h"

namespace {

TEST(RegistryTest, MatchesTheCheckedInList) {
  const std::string path = std::string(PELMORA_SOURCE_DIR) + "/tests/app/registry.txt";
  const std::string now = eng::Registry::Get().Dump();
  if (std::getenv("PELMORA_UPDATE_REGISTRY")) {
    std::ofstream(path, std::ios::binary) << now;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), now) << "the registered classes changed; review the difference and rewrite the list with "
                              "PELMORA_UPDATE_REGISTRY=1 ctest -R RegistryTest";
}

}  // namespace
