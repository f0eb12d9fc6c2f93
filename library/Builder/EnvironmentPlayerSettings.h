// The per-environment player settings the build tool applies: read from the JSON text resource
// "PlayerSettings" (which the game's own package does not carry), members named as the JSON keys.
//
// The signing passwords never come from the file: a file holding them is refused. The build tool fills
// them from the environment (WithSigningPasswords), where CI keeps them as secrets.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Quarvo::Builder {

struct EnvironmentPlayerSettings {
  struct AndroidSetting {
    std::string bundleIdentifier, outputName, keystoreName, keystorePass, keyaliasName, keyaliasPass;
  };
  struct IOSSetting {
    struct UsageDescriptionData {
      std::string key, value;
    };
    std::vector<std::string> requiredFrameworkNameList, optionalFrameworkNameList;
    std::string bundleIdentifier, outputName;
    bool automaticSign = false;
    std::string automaticSigningTeamId, provisioningProfileGuid, codeSignIdentity, URLScheme, copyDirectoryPath;
    std::vector<std::string> tbdList;
    std::vector<std::string> linkerFlagArray;
    std::vector<std::string> frameworkSearchPathArray = {"$(inherited)", "$(PROJECT_DIR)/Frameworks"};
    bool enableBitCode = false, clangEnableKey = false, enableATS = false, enableModules = false;
    bool needToDeleteLaunchiImagesKey = true;
    std::map<std::string, std::string> usageDescriptions;
  };
  struct SwitchSetting {
    std::string outputName, applicationId;
    std::vector<std::string> switchTitleNameArray;
    std::string legalInfomationPath;
  };

  std::string productName;
  std::map<std::string, std::string> displayName;
  std::string companyName;
  std::string bundleVersion;
  int bundleVersionCode = 0;
  std::string scriptingDefineSymbols;
  bool debuggable = false;
  AndroidSetting androidSetting;
  IOSSetting iosSetting;
  SwitchSetting switchSetting;
  std::map<std::string, std::string> option;

  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // The record from the text resource "PlayerSettings"; Error when it is missing or not valid.
  static EnvironmentPlayerSettings Load();
  // Missing keys keep their defaults; a key of the wrong type, or a signing password in the text, is an
  // Error.
  static EnvironmentPlayerSettings FromJson(const std::string& text);
  // The two Android signing passwords from the environment variables named (unset: empty).
  void WithSigningPasswords(const char* keystoreVariable, const char* keyaliasVariable);
};

}  // namespace Quarvo::Builder
