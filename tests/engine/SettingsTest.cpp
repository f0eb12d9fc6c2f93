/*
 * Feeds a table of environment values and settings.json contents to Settings::Get: a non-empty
 * variable wins, the file comes next, and unusable file content gives an empty string plus a
 * warning. The rows share one data folder, one variable and one log, so each pass sets up all
 * three again before reading. A second test checks CaFile through its variable.
 */
#include "engine/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

struct Case {
  const char* name;
  const char* env;   // nullptr: unset
  const char* file;  // nullptr: no settings.json
  std::string want;
  bool warns;
};

TEST(SettingsTest, EnvironmentWinsOverTheDataFolderFile) {
  const Case cases[] = {
      {"nothing set", nullptr, nullptr, "", false},
      {"file only", nullptr, R"({"PELMORA_TEST_KEY": "from-file"})", "from-file", false},
      {"environment only", "from-env", nullptr, "from-env", false},
      {"both", "from-env", R"({"PELMORA_TEST_KEY": "from-file"})", "from-env", false},
      {"empty environment counts as unset", "", R"({"PELMORA_TEST_KEY": "from-file"})", "from-file", false},
      {"other keys only", nullptr, R"({"PELMORA_OTHER": "x"})", "", false},
      {"not a string", nullptr, R"({"PELMORA_TEST_KEY": 12})", "", true},
      {"not an object", nullptr, R"(["PELMORA_TEST_KEY"])", "", true},
      {"malformed", nullptr, R"({"PELMORA_TEST_KEY": )", "", true},
  };
  // mkdtemp writes the generated name over the X characters, so this has to be a writable array
  // and not a pointer to a literal.
  char tmpl[] = "/tmp/pelmora-settings-XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  eng::Platform::SetDataDir(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row without a file would otherwise read the JSON left by the row before it.
    std::filesystem::remove(dir + "/settings.json");
    if (c.file) std::ofstream(dir + "/settings.json") << c.file;
    if (c.env) ::setenv("PELMORA_TEST_KEY", c.env, 1);
    else ::unsetenv("PELMORA_TEST_KEY");
    eng::Log::Clear();
    EXPECT_EQ(eng::Settings::Get("PELMORA_TEST_KEY"), c.want);
    bool warned = false;
    for (const auto& line : eng::Log::Lines()) warned = warned || line.rfind("W settings: ", 0) == 0;
    EXPECT_EQ(warned, c.warns);
  }
  ::unsetenv("PELMORA_TEST_KEY");
  std::filesystem::remove_all(dir);
}

TEST(SettingsTest, TheCaFileIsTheSettingTheAppNames) {
  ::setenv("PELMORA_CA_FILE", "/somewhere/ca.pem", 1);
  EXPECT_EQ(eng::Settings::CaFile(), "/somewhere/ca.pem");
  ::unsetenv("PELMORA_CA_FILE");
}

}  // namespace
