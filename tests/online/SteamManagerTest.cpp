/*
 * Checks that the manager reports itself initialised with or without an instance, and that its
 * object is gone after one frame.
 */
#include "online/SteamManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

TEST(SteamManagerTest, AlwaysInitialisedAndItsObjectRemovesItself) {
  EXPECT_TRUE(SteamManager::Initialized());
  eng::Log::SetEcho(false);
  eng::Options opts;
  opts.headless = true;
  eng::HeadlessRunner runner(opts);
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  eng::Object* obj = eng::World::Get().CreateObject("Steam");
  obj->AddComponent<SteamManager>();
  // The handle turns null when the object goes, whereas obj would be left dangling.
  eng::ObjectHandle handle = obj->Handle();
  runner.Step();
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(SteamManager::Instance(), nullptr);
  EXPECT_TRUE(SteamManager::Initialized());
  eng::Log::SetEcho(true);
}

}  // namespace
