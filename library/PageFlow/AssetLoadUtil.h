// Loading of packaged resources by path, synchronously, through eng::Resources.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace Quarvo::PageFlow {

class AssetBundle;  // resource bundles are not used by this game; the callback type keeps the call shape
using BundleCallback = std::function<void(AssetBundle*)>;

class AssetLoadUtil {
 public:
  static constexpr const char* GAME_TEXTURES = "GameTextures/";

  // The resource of type T at `assetPath`, or null when there is none of that type. The completion
  // callback is never called and `isUnload` changes nothing.
  template <class T>
  static std::shared_ptr<T> LoadAsset(const std::string& assetPath, const BundleCallback& onCompleteCallback = {},
                                      bool isUnload = true) {
    return eng::Resources::Load<T>(assetPath);
  }

  // The same under "GameTextures/" (see JoinPath).
  template <class T>
  static std::shared_ptr<T> LoadAssetGameTextures(const std::string& assetPath,
                                                  const BundleCallback& onCompleteCallback = {}) {
    return LoadAsset<T>(JoinPath(GAME_TEXTURES, assetPath), onCompleteCallback, true);
  }

  // A routine for eng::Component::StartRoutine: loads the resource, then calls `onLoadCallback` once with it
  // (null when missing). Loads are synchronous on this platform, so the routine ends in its first step.
  template <class T>
  static std::function<bool()> LoadAssetAsync(const std::string& assetPath,
                                              std::function<void(std::shared_ptr<T>)> onLoadCallback,
                                              bool isUnload = true) {
    return [assetPath, cb = std::move(onLoadCallback)] {
      std::shared_ptr<T> res = eng::Resources::Load<T>(assetPath);
      if (cb) cb(std::move(res));
      else eng::Log::Error("AssetLoadUtil: load of '" + assetPath + "' finished without a callback");
      return true;
    };
  }

  static void Init() {}
  static void UnloadAssets() {}

  // Path join: no second separator after a trailing slash; an empty path gives the folder itself; a path
  // that begins with a slash is taken alone.
  static std::string JoinPath(const std::string& folder, const std::string& path);
};

}  // namespace Quarvo::PageFlow
