// A resource bundle: named resources in one file, made by tools/bundler.
//
// File: "QBUNDLE1\n", a 32-bit little-endian index length, the JSON index {"name": ..., "assets":
// [{"name", "kind", "offset", "size"}]}, then the assets' bytes (offsets count from the end of the index).
// Kinds: template, text, sprite, sheet, material, anim, controller, and "manifest" for the one asset
// "AssetBundleManifest" of the manifest bundle ({"bundles": {name: [full dependency list, in order]}}).
// Bundles come from the package only: they carry no integrity check and decide what gets made.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Resources.h"

namespace Quarvo::PageFlow {

class AssetBundleManifest {
 public:
  explicit AssetBundleManifest(std::map<std::string, std::vector<std::string>> deps) : mDeps(std::move(deps)) {}
  std::vector<std::string> GetAllDependencies(const std::string& bundleName) const;
  std::vector<std::string> GetAllAssetBundles() const;

 private:
  std::map<std::string, std::vector<std::string>> mDeps;
};

class AssetBundle {
 public:
  // Null (logged) for bytes that are no bundle or whose index points past the end.
  static std::shared_ptr<AssetBundle> LoadFromMemory(const std::string& bytes, const std::string& path);

  const std::string& Name() const { return mName; }
  // Released bundles answer nothing and read as not alive; assets taken before stay usable.
  bool Alive() const { return mAlive; }
  std::vector<std::string> GetAllAssetNames() const;
  // The asset of that name (made once), or no resource.
  eng::Resource LoadAsset(const std::string& name);
  // The asset and its parts: a sprite sheet also gives each of its sprites.
  std::vector<eng::Resource> LoadAssetWithSubAssets(const std::string& name);
  std::shared_ptr<AssetBundleManifest> LoadManifest();
  // With `unloadAllLoadedObjects`, the assets taken from it are dropped from it too (our resources are
  // shared, so holders keep theirs either way).
  void Unload(bool unloadAllLoadedObjects);

 private:
  struct Entry {
    std::string kind;
    size_t offset = 0, size = 0;
    eng::Resource made;
  };
  std::string mName;
  std::string mPath;
  std::string mData;
  std::vector<std::string> mOrder;
  std::map<std::string, Entry> mEntries;
  bool mAlive = true;
};

}  // namespace Quarvo::PageFlow
