/*
 * Tests the build helpers against real files: the version number resource, the player settings
 * JSON and edits to an Info.plist. Each fixture test gets an empty temporary directory that also
 * becomes the only resource search path, so loaders see just what the test wrote. Resources and
 * BuildVersion each hold on to what they have read, so a rewritten file shows up only after the
 * right one has been cleared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/Builder/BuildVersion.h"
#include "library/Builder/EnvironmentPlayerSettings.h"
#include "library/Builder/XCodeInfoPlistEditor.h"

namespace {
namespace fs = std::filesystem;
using namespace Quarvo::Builder;

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    // The search paths are global to the process; they are saved here so that TearDown can hand
    // the previous ones back to other tests.
    mSaved = eng::Resources::SearchPaths();
    eng::Resources::SetSearchPaths({mDir.string()});
    eng::Resources::Clear();
    BuildVersion::Reset();
    eng::Log::Clear();
  }
  void TearDown() override {
    eng::Resources::SetSearchPaths(mSaved);
    eng::Resources::Clear();
    BuildVersion::Reset();
    fs::remove_all(mDir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. Binary mode keeps the bytes as given, which the exact comparisons need.
  void Put(const std::string& name, const std::string& text) { std::ofstream(mDir / name, std::ios::binary) << text; }
  std::string Read(const std::string& name) {
    std::ifstream in(mDir / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path mDir = fs::temp_directory_path() / ("builder-" + std::to_string(getpid()));
  std::vector<std::string> mSaved;
};

TEST_F(BuilderTest, VersionNumberIsReadOnceAndCached) {
  Put("BuildVersion.txt", "42\n");
  EXPECT_EQ(BuildVersion::VersionNumber(), 42);
  Put("BuildVersion.txt", "43");
  // Dropping the resource cache alone is not enough: the parsed 42 is held by BuildVersion itself,
  // and 43 appears only after its Reset.
  eng::Resources::Clear();
  EXPECT_EQ(BuildVersion::VersionNumber(), 42);
  BuildVersion::Reset();
  EXPECT_EQ(BuildVersion::VersionNumber(), 43);
  BuildVersion::IncreaseVersion();
  EXPECT_TRUE(eng::Log::Contains("I BuildVersion.IncreaseAndroidVersion() is <clor='red'>Editor Only</color>"));
}

TEST_F(BuilderTest, VersionNumberFailsOnAMissingOrBadResource) {
  EXPECT_THROW(BuildVersion::VersionNumber(), std::runtime_error);
  // The whole text has to be a number: "12a" is refused rather than read as 12, while the newline
  // after "42" in the test above is accepted.
  Put("BuildVersion.txt", "12a");
  eng::Resources::Clear();
  EXPECT_THROW(BuildVersion::VersionNumber(), std::runtime_error);
  // A negative number is returned as it stands but is not kept, so the next call goes back to the
  // resource without a BuildVersion reset.
  Put("BuildVersion.txt", "-3");
  eng::Resources::Clear();
  EXPECT_EQ(BuildVersion::VersionNumber(), -3);
  Put("BuildVersion.txt", "5");
  eng::Resources::Clear();
  EXPECT_EQ(BuildVersion::VersionNumber(), 5);  // a negative number is read again
}

TEST_F(BuilderTest, PlayerSettingsKeepDefaultsAndRefuseSecretsInTheFile) {
  Put("PlayerSettings.json", R"({"productName": "pelmora", "bundleVersionCode": 7, "displayName": {"zh": "x"},
    "androidSetting": {"bundleIdentifier": "com.example.pelmora", "keystoreName": "release.keystore"},
    "iosSetting": {"URLScheme": "pelmora", "tbdList": ["libz.tbd"]}})");
  EnvironmentPlayerSettings s = EnvironmentPlayerSettings::Load();
  EXPECT_EQ(s.productName, "pelmora");
  EXPECT_EQ(s.bundleVersionCode, 7);
  EXPECT_EQ(s.displayName.at("zh"), "x");
  EXPECT_EQ(s.androidSetting.keystoreName, "release.keystore");
  EXPECT_EQ(s.iosSetting.tbdList, std::vector<std::string>{"libz.tbd"});
  // The JSON does not mention this list, so the built-in default survives even though its
  // iosSetting object is present.
  EXPECT_EQ(s.iosSetting.frameworkSearchPathArray, (std::vector<std::string>{"$(inherited)", "$(PROJECT_DIR)/Frameworks"}));
  EXPECT_TRUE(s.iosSetting.needToDeleteLaunchiImagesKey);
  EXPECT_TRUE(s.androidSetting.keystorePass.empty());
  setenv("BUILDER_TEST_STORE_PASS", "from-ci", 1);
  // Takes the names of environment variables, not the passwords themselves. A variable that is not
  // set yields an empty password instead of an error.
  s.WithSigningPasswords("BUILDER_TEST_STORE_PASS", "BUILDER_TEST_UNSET");
  EXPECT_EQ(s.androidSetting.keystorePass, "from-ci");
  EXPECT_EQ(s.androidSetting.keyaliasPass, "");
  unsetenv("BUILDER_TEST_STORE_PASS");

  // A password key in the JSON is an error rather than being ignored, so signing passwords can
  // come in only through the environment.
  EXPECT_THROW(EnvironmentPlayerSettings::FromJson(R"({"androidSetting": {"keystorePass": "hunter2"}})"),
               EnvironmentPlayerSettings::Error);
  // A value of the wrong type and text that is not JSON both end in the same Error type, so
  // callers need to catch only one.
  EXPECT_THROW(EnvironmentPlayerSettings::FromJson(R"({"bundleVersionCode": "seven"})"), EnvironmentPlayerSettings::Error);
  EXPECT_THROW(EnvironmentPlayerSettings::FromJson("not json"), EnvironmentPlayerSettings::Error);
}

// The game carries no settings file: it would be the place a signing secret leaks into a package.
TEST(BuilderPackageTest, GameResourcesHoldNoPlayerSettings) {
  // Compares the stem, so a file named PlayerSettings is caught with any extension and at any
  // depth.
  for (const auto& e : fs::recursive_directory_iterator(fs::path(PELMORA_SOURCE_DIR) / "resources"))
    EXPECT_NE(e.path().stem().string(), "PlayerSettings") << e.path();
}

// Edits a copy of the fixture, because the editor rewrites the file in place. One run covers an
// existing string being replaced, a missing key being added and a key holding another type being
// left alone.
TEST_F(BuilderTest, PlistEditsKeepOtherAppsUrlTypesAndFixTheDoctype) {
  fs::copy_file(fs::path(PELMORA_SOURCE_DIR) / "tests/library/Builder/fixtures/Info.plist", mDir / "Info.plist");
  XCodeInfoPlistEditor::SetStringValue(mDir.string(), "CFBundleName", "Pelmora");
  XCodeInfoPlistEditor::SetStringValue(mDir.string(), "NSNew", "added");
  XCodeInfoPlistEditor::SetStringValue(mDir.string(), "UIRequiredDeviceCapabilities", "ignored");  // not a string
  // Only the entry belonging to this app is exchanged.
  XCodeInfoPlistEditor::SetURLScheme(mDir.string(), "pelmora");
  const std::string text = Read("Info.plist");
  EXPECT_NE(text.find(XCodeInfoPlistEditor::PLIST_DOCTYPE), std::string::npos);
  EXPECT_EQ(text.find("old.dtd"), std::string::npos);
  EXPECT_NE(text.find("<string>Pelmora</string>"), std::string::npos);
  EXPECT_NE(text.find("<key>NSNew</key>"), std::string::npos);
  EXPECT_NE(text.find("<string>arm64</string>"), std::string::npos);
  EXPECT_NE(text.find("otherlogin"), std::string::npos);  // another app's entry stays
  EXPECT_EQ(text.find("oldscheme"), std::string::npos);   // ours is replaced
  EXPECT_NE(text.find("<string>pelmora</string>"), std::string::npos);
  EXPECT_EQ(text.find("ignored"), std::string::npos);
}

// A file the editor cannot handle must stay identical byte for byte, which is why the whole text
// is compared instead of searching for a key.
TEST_F(BuilderTest, PlistWithoutBundleIdOrTopDictIsLeftAlone) {
  const std::string noId = "<?xml version=\"1.0\"?>\n<plist><dict><key>A</key><string>b</string></dict></plist>\n";
  Put("info.plist", noId);
  XCodeInfoPlistEditor::SetURLScheme(mDir.string(), "pelmora");
  EXPECT_EQ(Read("info.plist"), noId);
  // The log was cleared in SetUp, so this single line is the refusal's only trace; no exception is
  // thrown.
  EXPECT_EQ(eng::Log::Lines().size(), 1u);
  const std::string noDict = "<?xml version=\"1.0\"?>\n<plist><array/></plist>\n";
  Put("info.plist", noDict);
  XCodeInfoPlistEditor::SetStringValue(mDir.string(), "A", "c");
  EXPECT_EQ(Read("info.plist"), noDict);
  // The lower-case name is found as well: the same call threw nothing while this file existed and
  // throws once it is gone. A missing file is thus an error, unlike one without a top dict.
  fs::remove(mDir / "info.plist");
  EXPECT_THROW(XCodeInfoPlistEditor::SetStringValue(mDir.string(), "A", "c"), std::runtime_error);
}
}  // namespace
