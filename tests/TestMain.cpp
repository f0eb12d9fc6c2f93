#include <gtest/gtest.h>

#include <cstdlib>

#include "app/PelmoraApp.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
  eng::SetApp(PelmoraApp());  // in-process runs find the game's resources and data folder
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  eng::Log::SetEcho(std::getenv("PELMORA_TEST_LOG") != nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
