// builder version RESOURCE_DIR       the build number in RESOURCE_DIR/BuildVersion.txt
// builder settings FILE              checks a player-settings file and shows what it sets
// builder plist-set DIR KEY VALUE    sets a string entry of DIR/info.plist
// builder plist-url DIR SCHEME       registers the app's URL scheme in DIR/info.plist
// Signing passwords come from the environment (PELMORA_KEYSTORE_PASS, PELMORA_KEYALIAS_PASS), never from
// the settings file.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "library/Builder/BuildVersion.h"
#include "library/Builder/EnvironmentPlayerSettings.h"
#include "library/Builder/XCodeInfoPlistEditor.h"

namespace {
using namespace Quarvo::Builder;

int Usage() {
  std::fprintf(stderr,
               "usage: builder version RESOURCE_DIR | settings FILE | plist-set DIR KEY VALUE | plist-url DIR SCHEME\n");
  return 2;
}

int Settings(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "builder: cannot read %s\n", file.c_str());
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  EnvironmentPlayerSettings s = EnvironmentPlayerSettings::FromJson(ss.str());
  s.WithSigningPasswords("PELMORA_KEYSTORE_PASS", "PELMORA_KEYALIAS_PASS");
  std::printf("productName %s\nbundleVersion %s (%d)\nandroid %s\nios %s\nsigning passwords %s\n", s.productName.c_str(),
              s.bundleVersion.c_str(), s.bundleVersionCode, s.androidSetting.bundleIdentifier.c_str(),
              s.iosSetting.bundleIdentifier.c_str(),
              s.androidSetting.keystorePass.empty() || s.androidSetting.keyaliasPass.empty() ? "not set" : "set");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  eng::Log::SetEcho(true);
  if (argc < 3) return Usage();
  const std::string cmd = argv[1];
  try {
    if (cmd == "version" && argc == 3) {
      eng::Resources::SetSearchPaths({argv[2]});
      std::printf("%d\n", BuildVersion::VersionNumber());
      return 0;
    }
    if (cmd == "settings" && argc == 3) return Settings(argv[2]);
    if (cmd == "plist-set" && argc == 5) {
      XCodeInfoPlistEditor::SetStringValue(argv[2], argv[3], argv[4]);
      return 0;
    }
    if (cmd == "plist-url" && argc == 4) {
      XCodeInfoPlistEditor::SetURLScheme(argv[2], argv[3]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "builder: %s\n", e.what());
    return 1;
  }
  return Usage();
}
