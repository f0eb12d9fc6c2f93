// Loading resources from resource bundles (AssetBundle) under a base folder, with the manifest bundle of
// the platform naming each bundle's dependencies. Loaded bundles are kept by full path (base folder +
// the bundle name in lower case) and reused; a load with `isUnload` leaves its bundle out of that map and
// releases it one frame later (its dependencies stay loaded). Every load has a synchronous form and a
// routine form (run it with Routine::Start). Nothing in the game calls Init: it loads through AssetLoadUtil.
// A bundle name that is absolute or climbs out of the base folder is refused.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "library/PageFlow/AssetBundle.h"
#include "library/Utility/Routine.h"

namespace Quarvo::PageFlow {

class AssetBundleLoadUtil {
 public:
  template <class T>
  using OnLoad = std::function<void(std::shared_ptr<T>)>;
  // The bundle, shared: a holder keeps a released bundle readable (not alive, empty), never dangling.
  using OnComplete = std::function<void(std::shared_ptr<AssetBundle>)>;
  using Names = std::vector<std::string>;
  using Routine = Utility::Routine;

  static void Init(const std::string& bundleBasePath, const std::string& platformFolderName);

  // Dependencies first (kept loaded, none of their assets taken), then the bundle and its assets: every
  // asset in the bundle's order, each as T or null, or with `targetSubAssetNames` the named assets and their
  // parts of type T only. `onCompleteCallback` gets the bundle, or null when the load failed.
  template <class T>
  static void LoadAssetBundle(const std::string& bundleName, OnLoad<T> onLoadCallback, OnComplete onCompleteCallback,
                              bool isUnload, bool logging, const Names* targetSubAssetNames);
  // Every asset; returns the value the last per-asset call received (null when none).
  template <class T>
  static std::shared_ptr<T> LoadAssetBundle(const std::string& bundleName, OnComplete onCompleteCallback, bool isUnload,
                                            bool logging);
  // One bundle, without its dependencies; with `isLoadAsset` false no asset is taken.
  template <class T>
  static void LoadSimpleAssetBundle(const std::string& bundleName, OnLoad<T> onLoadCallback, OnComplete onCompleteCallback,
                                    bool isUnload, bool isLoadAsset, bool logging, const Names* targetSubAssetNames);

  template <class T>
  static Routine LoadAssetBundleAsync(std::string bundleName, OnLoad<T> onLoadCallback, OnComplete onCompleteCallback,
                                      bool isUnload, bool logging, std::shared_ptr<const Names> targetSubAssetNames);
  template <class T>
  static Routine LoadAssetBundleAsync(std::string bundleName, OnLoad<T> onLoadCallback, OnComplete onCompleteCallback,
                                      bool isUnload, bool logging) {
    // Temporaries in a co_await expression are kept out of it: named first (GCC 12 destroys them twice).
    Routine all = LoadAssetBundleAsync<T>(std::move(bundleName), std::move(onLoadCallback), std::move(onCompleteCallback),
                                          isUnload, logging, nullptr);
    co_await std::move(all);
  }
  template <class T>
  static Routine LoadSimpleAssetBundleAsync(std::string bundleName, OnLoad<T> onLoadCallback,
                                            OnComplete onCompleteCallback, bool isUnload, bool isLoadAsset, bool logging,
                                            std::shared_ptr<const Names> targetSubAssetNames);

  // Releases the bundle at that full path (its taken assets stay) and forgets it.
  static void UnloadAssetBundles(const std::string& bundlePath);
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  static const std::string& BundleBasePath() { return sBasePath; }
  static bool HasManifest() { return sManifest != nullptr; }
  static bool IsMapped(const std::string& bundlePath) { return sMap.count(bundlePath) != 0; }
  // The full path of a bundle name; empty for a refused name.
  static std::string FullPath(const std::string& bundleName);
  // Files read so far (tests count loads with it).
  static int FilesRead() { return sFilesRead; }

 private:
  // The mapped bundle when alive, else the one made from the file; null (warned with `who` when
  // `logging`) when there is none.
  static std::shared_ptr<AssetBundle> Acquire(const std::string& bundleName, bool logging, const char* who,
                                              std::string& path);
  static void Map(const std::string& path, const std::shared_ptr<AssetBundle>& bundle) { sMap[path] = bundle; }
  // Releases (keeping taken assets) when alive and not held by the map.
  static void ReleaseIfUnmapped(const std::shared_ptr<AssetBundle>& bundle);
  static void ReleaseNextFrame(std::vector<std::shared_ptr<AssetBundle>> bundles);
  static std::vector<std::string> Dependencies(const std::string& bundleName);
  template <class T>
  static void TakeAssets(AssetBundle& bundle, const OnLoad<T>& onLoad, const Names* targets);

  static inline std::string sBasePath;
  static inline std::shared_ptr<AssetBundleManifest> sManifest;
  static inline std::shared_ptr<AssetBundle> sManifestBundle;
  static inline std::map<std::string, std::shared_ptr<AssetBundle>> sMap;
  static inline int sFilesRead = 0;
};

template <class T>
void AssetBundleLoadUtil::TakeAssets(AssetBundle& bundle, const OnLoad<T>& onLoad, const Names* targets) {
  if (targets) {
    for (const std::string& name : *targets)
      for (const eng::Resource& part : bundle.LoadAssetWithSubAssets(name))
        if (auto t = part.TryAs<T>(); t && onLoad) onLoad(t);
    return;
  }
  for (const std::string& name : bundle.GetAllAssetNames()) {
    auto t = bundle.LoadAsset(name).template TryAs<T>();
    if (onLoad) onLoad(t);
  }
}

template <class T>
void AssetBundleLoadUtil::LoadSimpleAssetBundle(const std::string& bundleName, OnLoad<T> onLoadCallback,
                                                OnComplete onCompleteCallback, bool isUnload, bool isLoadAsset,
                                                bool logging, const Names* targetSubAssetNames) {
  std::string path;
  std::shared_ptr<AssetBundle> bundle = Acquire(bundleName, logging, "LoadSimpleAssetBundle()", path);
  if (!bundle) {
    if (onCompleteCallback) onCompleteCallback(nullptr);
    return;
  }
  if (!isUnload) Map(path, bundle);
  if (isLoadAsset) {
    TakeAssets<T>(*bundle, onLoadCallback, targetSubAssetNames);
    if (onCompleteCallback) onCompleteCallback(bundle);
    if (isUnload) ReleaseNextFrame({bundle});
  } else if (onCompleteCallback) {
    onCompleteCallback(bundle);
  }
}

template <class T>
void AssetBundleLoadUtil::LoadAssetBundle(const std::string& bundleName, OnLoad<T> onLoadCallback,
                                          OnComplete onCompleteCallback, bool isUnload, bool logging,
                                          const Names* targetSubAssetNames) {
  if (!sManifest) {
    if (logging) eng::Log::Warning("LoadAssetBundle(). Please initialize AssetBundleManifest");
    if (onCompleteCallback) onCompleteCallback(nullptr);
    return;
  }
  std::vector<std::shared_ptr<AssetBundle>> deps;
  const Names none;
  for (const std::string& d : Dependencies(bundleName))
    LoadSimpleAssetBundle<T>(d, nullptr, [&deps, d](std::shared_ptr<AssetBundle> b) {
      if (b) deps.push_back(sMap[FullPath(d)]);
    }, false, false, logging, &none);
  LoadSimpleAssetBundle<T>(bundleName, std::move(onLoadCallback), std::move(onCompleteCallback), isUnload, true,
                           logging, targetSubAssetNames);
  if (isUnload && !deps.empty()) ReleaseNextFrame(std::move(deps));
}

template <class T>
std::shared_ptr<T> AssetBundleLoadUtil::LoadAssetBundle(const std::string& bundleName, OnComplete onCompleteCallback,
                                                        bool isUnload, bool logging) {
  std::shared_ptr<T> last;
  LoadAssetBundle<T>(bundleName, [&last](std::shared_ptr<T> t) { last = std::move(t); }, std::move(onCompleteCallback),
                     isUnload, logging, nullptr);
  return last;
}

template <class T>
Utility::Routine AssetBundleLoadUtil::LoadSimpleAssetBundleAsync(std::string bundleName, OnLoad<T> onLoadCallback,
                                                                 OnComplete onCompleteCallback, bool isUnload,
                                                                 bool isLoadAsset, bool logging,
                                                                 std::shared_ptr<const Names> targetSubAssetNames) {
  std::string path;
  std::shared_ptr<AssetBundle> bundle = Acquire(bundleName, logging, "LoadSimpleAssetBundleAsync()", path);
  if (!bundle) {
    if (onCompleteCallback) onCompleteCallback(nullptr);
    co_return;
  }
  co_await Routine::NextFrame();  // the bundle's creation request
  if (!isUnload) Map(path, bundle);
  if (isLoadAsset) {
    if (targetSubAssetNames) {
      for (const std::string& name : *targetSubAssetNames) {
        co_await Routine::NextFrame();  // one request per asset
        for (const eng::Resource& part : bundle->LoadAssetWithSubAssets(name))
          if (auto t = part.TryAs<T>(); t && onLoadCallback) onLoadCallback(t);
      }
    } else {
      for (const std::string& name : bundle->GetAllAssetNames()) {
        co_await Routine::NextFrame();
        auto t = bundle->LoadAsset(name).template TryAs<T>();
        if (onLoadCallback) onLoadCallback(t);
      }
    }
    if (onCompleteCallback) onCompleteCallback(bundle);
    if (isUnload) {
      co_await Routine::NextFrame();
      ReleaseIfUnmapped(bundle);
    }
  } else if (onCompleteCallback) {
    onCompleteCallback(bundle);
  }
}

template <class T>
Utility::Routine AssetBundleLoadUtil::LoadAssetBundleAsync(std::string bundleName, OnLoad<T> onLoadCallback,
                                                           OnComplete onCompleteCallback, bool isUnload, bool logging,
                                                           std::shared_ptr<const Names> targetSubAssetNames) {
  if (!sManifest) {
    if (logging) eng::Log::Warning("LoadAssetBundleAsync(). Please initialize AssetBundleManifest");
    if (onCompleteCallback) onCompleteCallback(nullptr);
    co_return;
  }
  auto deps = std::make_shared<std::vector<std::shared_ptr<AssetBundle>>>();
  auto none = std::make_shared<const Names>();
  const std::vector<std::string> names = Dependencies(bundleName);
  for (const std::string& d : names) {
    OnComplete keep = [deps, d](std::shared_ptr<AssetBundle> b) {
      if (b) deps->push_back(sMap[FullPath(d)]);
    };
    Routine dep = LoadSimpleAssetBundleAsync<T>(d, nullptr, std::move(keep), false, false, logging, none);
    co_await std::move(dep);
  }
  Routine own = LoadSimpleAssetBundleAsync<T>(bundleName, std::move(onLoadCallback), std::move(onCompleteCallback),
                                              isUnload, true, logging, std::move(targetSubAssetNames));
  co_await std::move(own);
  if (isUnload)
    for (const auto& b : *deps) ReleaseIfUnmapped(b);
}

}  // namespace Quarvo::PageFlow
