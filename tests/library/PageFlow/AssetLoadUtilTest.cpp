/*
 * Checks path joining on its own, then loads text assets directly and through a routine from files
 * written to a temporary directory. That directory is handed to the engine as a resource folder,
 * so it has to be filled before the engine starts; the fixture does this in the initialiser of its
 * runner member and removes the directory in its destructor.
 */
#include "library/PageFlow/AssetLoadUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/World.h"

using Quarvo::PageFlow::AssetLoadUtil;
namespace fs = std::filesystem;

namespace {

class Host : public eng::Component {};

struct JoinCase {
  const char* folder;
  const char* path;
  const char* joined;
};

// Lets GoogleTest name a failing case by its two inputs instead of dumping the bytes of the
// struct.
void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.folder << " + " << c.path; }

class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, JoinsWithOneSeparator) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(AssetLoadUtil::JoinPath(c.folder, c.path), c.joined);
}

// A slash is added only when the folder lacks one, an empty path leaves the folder as it is, and a
// path that starts with a slash replaces the folder altogether.
INSTANTIATE_TEST_SUITE_P(Paths, JoinPathTest,
                         ::testing::Values(JoinCase{"GameTextures/", "ui/btn", "GameTextures/ui/btn"},
                                           JoinCase{"GameTextures/", "", "GameTextures/"},
                                           JoinCase{"GameTextures/", "/abs/x", "/abs/x"},
                                           JoinCase{"GameTextures", "x", "GameTextures/x"}));

class AssetLoadUtilTest : public ::testing::Test {
 protected:
  ~AssetLoadUtilTest() override { fs::remove_all(Dir()); }
  // One folder per process: the tests of this fixture run side by side.
  static fs::path Dir() {
    return fs::temp_directory_path() / ("pelmora-assetloadutil-" + std::to_string(::getpid()));
  }
  // Static because it runs while the fixture's members are still being initialised. The streams
  // are temporaries, so both files are closed before the options reach the engine.
  static eng::Options WithOverlay() {
    const fs::path dir = Dir();
    fs::create_directories(dir / "GameTextures");
    fs::create_directories(dir / "Notes");
    std::ofstream(dir / "GameTextures" / "note.txt") << "in textures";
    std::ofstream(dir / "Notes" / "hello.txt") << "hello";
    eng::Options o;
    o.resourceDirs.push_back(dir.string());
    return o;
  }
  eng::HeadlessRunner runner{WithOverlay()};
};

TEST_F(AssetLoadUtilTest, LoadsSynchronouslyAndNeverCallsTheCallback) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  int calls = 0;
  auto cb = [&](Quarvo::PageFlow::AssetBundle*) { ++calls; };
  // The third argument is passed as true, as false and left out below; in none of these cases does
  // the callback run, not even after a frame.
  auto text = AssetLoadUtil::LoadAsset<eng::TextAsset>("Notes/hello", cb, true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "hello");
  EXPECT_EQ(AssetLoadUtil::LoadAsset<eng::TextAsset>("Notes/missing", cb, false), nullptr);
  EXPECT_EQ(AssetLoadUtil::LoadAsset<eng::Texture>("Notes/hello", cb), nullptr);  // wrong type
  runner.Step();
  EXPECT_EQ(calls, 0);
}

TEST_F(AssetLoadUtilTest, GameTexturesEntryPrefixesTheFolder) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  auto text = AssetLoadUtil::LoadAssetGameTextures<eng::TextAsset>("note");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "in textures");
  // An empty name joins to "GameTextures/", the folder itself, which is no asset.
  EXPECT_EQ(AssetLoadUtil::LoadAssetGameTextures<eng::TextAsset>(""), nullptr);
  EXPECT_EQ(AssetLoadUtil::LoadAssetGameTextures<eng::TextAsset>("/Notes/hello"), nullptr);  // absolute
}

TEST_F(AssetLoadUtilTest, AsyncRoutineHandsTheResourceToItsCallbackOnce) {
  ASSERT_TRUE(runner.Ok()) << runner.Error();
  auto* host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
  int calls = 0;
  std::shared_ptr<eng::TextAsset> got;
  host->StartRoutine(AssetLoadUtil::LoadAssetAsync<eng::TextAsset>("Notes/hello", [&](auto r) {
    ++calls;
    got = r;
  }));
  EXPECT_EQ(calls, 0);
  // Three frames are more than the load needs, so a callback that ran again would push the count
  // past 1.
  for (int i = 0; i < 3; ++i) runner.Step();
  EXPECT_EQ(calls, 1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->text, "hello");
}

}  // namespace
