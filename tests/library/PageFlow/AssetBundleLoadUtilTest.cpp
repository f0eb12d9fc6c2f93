/*
 * Builds bundles from a fixture spec into a temporary directory, then loads them through the
 * loader's static calls and checks dependency order, reuse, delayed release, refusals and the
 * routine form. Loader state is shared by the whole process, so the fixture initialises it again
 * on freshly built files before a test and unloads everything afterwards. Results arrive through
 * two callbacks, one for assets and one for the finished bundle, and the tests collect them in
 * local variables. Two tests at the end need no fixture: they hand the bundler bad dependency
 * specs and the bundle parser damaged bytes.
 */
#include "library/PageFlow/AssetBundleLoadUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "tools/bundler/BundleWriter.h"

namespace {
namespace fs = std::filesystem;
using Quarvo::PageFlow::AssetBundle;
using Quarvo::PageFlow::AssetBundleLoadUtil;
using Quarvo::Utility::Routine;

// Anchored at the source directory macro, so the path does not depend on where the test is started
// from.
const std::string SPEC = std::string(PELMORA_SOURCE_DIR) + "/tests/library/PageFlow/fixtures/bundles/spec.json";

// Has no behaviour of its own; it gives a routine a component to run on.
class Host : public eng::Component {};

// Bundles built by the tool from the fixture spec: Chars needs Common and Base, Common needs Base.
class AssetBundleLoadUtilTest : public ::testing::Test {
 protected:
  // The order matters: old output is wiped before the build so stale bundles cannot be found, and
  // the build comes before Init, which looks for the platform's manifest in that directory. The
  // log is cleared last, so a test sees none of the lines written by the set-up.
  void SetUp() override {
    ASSERT_TRUE(runner.Ok()) << runner.Error();
    fs::remove_all(mOut);
    std::string error;
    ASSERT_TRUE(bundler::Build(SPEC, mOut.string(), error)) << error;
    AssetBundleLoadUtil::Init(mOut.string(), "Linux");
    eng::Log::Clear();
    host = eng::World::Get().CreateObject("host")->AddComponent<Host>();
    runner.Step();
  }
  void TearDown() override {
    // Without this, bundles still mapped in the static loader would carry over into the next test
    // and hide its file reads.
    AssetBundleLoadUtil::UnloadAllAssetBundles(true);
    fs::remove_all(mOut);
  }
  std::string Path(const std::string& name) { return AssetBundleLoadUtil::FullPath(name); }
  // The process id keeps test processes that run at the same time from deleting each other's
  // output.
  fs::path mOut = fs::temp_directory_path() / ("bundles-" + std::to_string(getpid()));
  eng::HeadlessRunner runner{eng::Options{}};
  Host* host = nullptr;
};

TEST_F(AssetBundleLoadUtilTest, DependenciesLoadFirstAndAreKeptWithoutTheirAssets) {
  ASSERT_TRUE(AssetBundleLoadUtil::HasManifest());
  std::vector<std::string> seen;
  std::shared_ptr<AssetBundle> done;
  // Both callbacks have run by the time this call returns, so done and seen can be checked at
  // once. The fourth argument is false here, which leaves the bundle mapped; the unloading test
  // below passes true.
  AssetBundleLoadUtil::LoadAssetBundle<eng::Template>(
      "Chars", [&seen](std::shared_ptr<eng::Template> t) { seen.push_back(t ? t->root.value("name", "") : "null"); },
      [&done](std::shared_ptr<AssetBundle> b) { done = b; }, false, true, nullptr);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"Crate", "null", "null"}));  // its own assets only, non-templates as null
  EXPECT_TRUE(AssetBundleLoadUtil::IsMapped(Path("base")));
  EXPECT_TRUE(AssetBundleLoadUtil::IsMapped(Path("common")));
  EXPECT_TRUE(AssetBundleLoadUtil::IsMapped(Path("chars")));
  // An unchanged read count after the second load shows that the mapped bundle was used again,
  // although the name is spelled in another case.
  const int read = AssetBundleLoadUtil::FilesRead();
  AssetBundleLoadUtil::LoadAssetBundle<eng::Template>("CHARS", nullptr, nullptr, false, true, nullptr);
  EXPECT_EQ(AssetBundleLoadUtil::FilesRead(), read);  // reused, the name in lower case
}

TEST_F(AssetBundleLoadUtilTest, NamedLoadsGiveOnlyPartsOfTheType) {
  std::vector<std::string> sprites;
  const std::vector<std::string> names = {"chars", "Crate"};
  // A named load skips parts of another type instead of passing null, so this callback may use its
  // argument unchecked. "chars" yields two sprites, while "Crate" yields none and adds no entry.
  AssetBundleLoadUtil::LoadAssetBundle<eng::SpriteAsset>(
      "chars", [&sprites](std::shared_ptr<eng::SpriteAsset> s) { sprites.push_back(s->name); }, nullptr, false, true, &names);
  EXPECT_EQ(sprites, (std::vector<std::string>{"hero", "villain"}));
  // The four-argument form returns what the last call received: "note" is no template.
  EXPECT_EQ(AssetBundleLoadUtil::LoadAssetBundle<eng::Template>("chars", nullptr, false, true), nullptr);
}

TEST_F(AssetBundleLoadUtilTest, AnUnloadingLoadReleasesItsBundleAFrameLaterAndKeepsItsAssets) {
  std::shared_ptr<eng::TextAsset> note;
  std::shared_ptr<AssetBundle> bundle;  // held past the release: it must read as released, not dangle
  // Assets that are not text arrive as null, so the check keeps a later null from overwriting the
  // note.
  AssetBundleLoadUtil::LoadAssetBundle<eng::TextAsset>("chars", [&note](auto t) { if (t) note = t; },
                                                       [&bundle](std::shared_ptr<AssetBundle> b) { bundle = b; }, true, true, nullptr);
  ASSERT_TRUE(bundle && note);
  // The two states differ on purpose: the loader forgets the bundle at once, while the bundle
  // object stays alive until frames have passed.
  EXPECT_FALSE(AssetBundleLoadUtil::IsMapped(Path("chars")));
  EXPECT_TRUE(bundle->Alive());
  runner.Step();
  runner.Step();
  EXPECT_FALSE(bundle->Alive());
  EXPECT_TRUE(bundle->GetAllAssetNames().empty());
  // The asset is held by its own shared pointer, so its text is still readable after the bundle
  // has been released.
  EXPECT_EQ(note->text, "a note\n");
  EXPECT_TRUE(AssetBundleLoadUtil::IsMapped(Path("common")));  // dependencies stay
}

TEST_F(AssetBundleLoadUtilTest, MissingRefusedAndUninitialisedLoadsReportNull) {
  // The first name is acceptable and fails at the file lookup, so its warning holds the full path;
  // the other two are turned down for the name itself. The warnings are built at run time because
  // the path contains the temporary directory.
  struct Case {
    const char* name;
    std::string warning;
  } cases[] = {
      {"nothing", "W LoadSimpleAssetBundle(). asset not found. bundlePath=" + Path("nothing")},
      {"../outside", "W LoadSimpleAssetBundle(). refused bundle name: ../outside"},
      {"/etc/passwd", "W LoadSimpleAssetBundle(). refused bundle name: /etc/passwd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so a warning from the previous name cannot satisfy this one.
    eng::Log::Clear();
    // The null check inside the callback would pass unnoticed if the callback never ran, hence the
    // separate flag.
    bool called = false;
    AssetBundleLoadUtil::LoadAssetBundle<eng::Template>(c.name, nullptr, [&called](std::shared_ptr<AssetBundle> b) {
      called = true;
      EXPECT_EQ(b, nullptr);
    }, false, true, nullptr);
    EXPECT_TRUE(called);
    EXPECT_TRUE(eng::Log::Contains(c.warning));
  }
  // A failed Init also drops the manifest loaded in SetUp: afterwards even "chars", which exists
  // on disk, is answered with the request to initialise.
  AssetBundleLoadUtil::Init(mOut.string(), "NoSuchPlatform");
  EXPECT_TRUE(eng::Log::Contains("W LoadManifestAsync(). asset not found. bundlePath=" + (mOut / "NoSuchPlatform").string()));
  eng::Log::Clear();
  AssetBundleLoadUtil::LoadAssetBundle<eng::Template>("chars", nullptr, nullptr, false, true, nullptr);
  EXPECT_TRUE(eng::Log::Contains("W LoadAssetBundle(). Please initialize AssetBundleManifest"));
}

TEST_F(AssetBundleLoadUtilTest, TheRoutineFormLoadsOneRequestAFrame) {
  std::vector<std::string> seen;
  bool completed = false;
  Routine::Start(*host, AssetBundleLoadUtil::LoadAssetBundleAsync<eng::Template>(
                            "chars", [&seen](auto t) { seen.push_back(t ? "template" : "null"); },
                            [&completed](std::shared_ptr<AssetBundle> b) { completed = b != nullptr; }, false, true));
  EXPECT_FALSE(completed);
  // The bound of ten frames turns a routine that never completes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 10 && !completed; ++i) runner.Step();
  EXPECT_TRUE(completed);
  EXPECT_EQ(seen, (std::vector<std::string>{"template", "null", "null"}));
  EXPECT_TRUE(AssetBundleLoadUtil::IsMapped(Path("base")));
}

TEST(BundlerTest, RefusesUnknownDependenciesAndCycles) {
  const fs::path dir = fs::temp_directory_path() / ("bundler-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string error;
  // The stream is a temporary that closes at the end of the statement, so the spec is fully
  // written before Build reads it.
  std::ofstream(dir / "unknown.json") << R"({"platform": "P", "bundles": [{"name": "A", "dependencies": ["B"]}]})";
  EXPECT_FALSE(bundler::Build((dir / "unknown.json").string(), (dir / "out").string(), error));
  // The spec says "B" but the message says "b", because the bundler compares names in lower case.
  EXPECT_NE(error.find("unknown bundle b"), std::string::npos) << error;
  std::ofstream(dir / "cycle.json")
      << R"({"platform": "P", "bundles": [{"name": "A", "dependencies": ["B"]}, {"name": "B", "dependencies": ["A"]}]})";
  EXPECT_FALSE(bundler::Build((dir / "cycle.json").string(), (dir / "out").string(), error));
  EXPECT_NE(error.find("cycle"), std::string::npos) << error;
  fs::remove_all(dir);
}

TEST(AssetBundleTest, DamagedBytesAreNoBundle) {
  // The explicit lengths 15 and 13 are needed because the literals contain zero bytes, at which a
  // plain conversion from a C string would stop.
  for (const std::string bytes : {std::string("junk"), std::string("QBUNDLE1\n\xff\xff\x00\x00{}", 15),
                                  std::string("QBUNDLE1\n\x30\x00\x00\x00", 13) +
                                      R"({"assets":[{"name":"a","offset":0,"size":99}]})"})
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, "x"), nullptr);
}
}  // namespace
