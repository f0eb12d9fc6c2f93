// Paths and argument names the build tool (tools/builder) shares with the game.
#pragma once

namespace Quarvo::Builder {

// Gathers fixed paths, resource names and argument names as compile-time constants, with no state
// of its own.
class BuildConst {
 public:
  BuildConst() = default;
  // The paths begin with a slash and end without one, so they can be appended directly to a root
  // folder.
  static constexpr const char* QUARVO_BUILD_PATH = "/Assets/Quarvo/Builder";
  static constexpr const char* QUARVO_RESOURCES_PATH = "/Assets/Quarvo/Builder/Resources";
  static constexpr const char* QUARVO_ENVIROMENTASSETS_PATH = "/EnvironmentAssets";
  static constexpr const char* PLAYER_SETTING_FILE_NAME = "/PlayerSettings.json";
  // Equals QUARVO_RESOURCES_PATH followed by PLAYER_SETTING_FILE_NAME; a change to either must be
  // repeated here.
  static constexpr const char* PLAYER_SETTING_FILE_PATH = "/Assets/Quarvo/Builder/Resources/PlayerSettings.json";
  // BuildVersion::VersionNumber loads a text resource by this name, so the resource must be named
  // to match.
  static constexpr const char* BUILD_VERSION_NAME = "BuildVersion";
  static constexpr const char* CURRENTENVIROMENT_EDITORPREFS_NAME = "Quarvo.Builder.CurrentEnvironment";
  static constexpr const char* BUILD_BATCH_ARGS_NAME = "BuildBatchArgs";
  static constexpr const char* BUILD_BATCH_ARGS_PLATFORM_NAME = "platform";
  static constexpr const char* BUILD_BATCH_ARGS_ENVIRONMENT_NAME = "environment";
  static constexpr const char* BUILD_BATCH_ARGS_VERSIONUP_NAME = "versionup";
  static constexpr const char* UPDATE_BUILD_VERSIONS_BATICH_FILE_NAME_WINDOWS = "update_build_versions.vbs";
  static constexpr const char* UPDATE_BUILD_VERSIONS_BATICH_FILE_NAME_OSX = "update_build_versions.sh";
  static constexpr const char* QuarvoEnvironmentCopyAssets[] = {"Icons", "Resources"};
};

}  // namespace Quarvo::Builder
