#include "library/PageFlow/AssetBundleLoadUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Resources.h"
#include "library/PageFlow/AssetLoadUtil.h"
#include "library/PageFlow/PageFlowCoroutineCommon.h"

namespace Quarvo::PageFlow {
namespace {
bool ReadAll(const std::string& file, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
}  // namespace

std::string AssetBundleLoadUtil::FullPath(const std::string& bundleName) {
  if (!eng::Resources::IsSafePath(bundleName)) return "";
  std::string lower = bundleName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return AssetLoadUtil::JoinPath(sBasePath, lower);
}

void AssetBundleLoadUtil::Init(const std::string& bundleBasePath, const std::string& platformFolderName) {
  sBasePath = bundleBasePath;
  sMap.clear();
  sManifest = nullptr;
  sManifestBundle = nullptr;
  const std::string path = AssetLoadUtil::JoinPath(bundleBasePath, platformFolderName);
  std::string bytes;
  if (eng::Resources::IsSafePath(platformFolderName) && ReadAll(path, bytes)) {
    ++sFilesRead;
    sManifestBundle = AssetBundle::LoadFromMemory(bytes, path);
    if (sManifestBundle) sManifest = sManifestBundle->LoadManifest();
  }
  if (!sManifest) eng::Log::Warning("LoadManifestAsync(). asset not found. bundlePath=" + path);
}

std::shared_ptr<AssetBundle> AssetBundleLoadUtil::Acquire(const std::string& bundleName, bool logging, const char* who,
                                                          std::string& path) {
  path = FullPath(bundleName);
  if (path.empty()) {
    eng::Log::Warning(std::string(who) + ". refused bundle name: " + bundleName);
    return nullptr;
  }
  if (auto it = sMap.find(path); it != sMap.end() && it->second && it->second->Alive()) return it->second;
  std::shared_ptr<AssetBundle> bundle;
  std::string bytes;
  if (ReadAll(path, bytes)) {
    ++sFilesRead;
    bundle = AssetBundle::LoadFromMemory(bytes, path);
  }
  if (!bundle && logging) eng::Log::Warning(std::string(who) + ". asset not found. bundlePath=" + path);
  return bundle;
}

std::vector<std::string> AssetBundleLoadUtil::Dependencies(const std::string& bundleName) {
  std::string lower = bundleName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return sManifest ? sManifest->GetAllDependencies(lower) : std::vector<std::string>();
}

void AssetBundleLoadUtil::ReleaseIfUnmapped(const std::shared_ptr<AssetBundle>& bundle) {
  if (!bundle || !bundle->Alive()) return;
  for (const auto& [path, b] : sMap)
    if (b == bundle) return;
  bundle->Unload(false);
}

void AssetBundleLoadUtil::ReleaseNextFrame(std::vector<std::shared_ptr<AssetBundle>> bundles) {
  PageFlowCoroutineCommon::CallWaitForOneFrame([bundles = std::move(bundles)] {
    for (const auto& b : bundles) ReleaseIfUnmapped(b);
  });
}

void AssetBundleLoadUtil::UnloadAssetBundles(const std::string& bundlePath) {
  auto it = sMap.find(bundlePath);
  if (it == sMap.end()) return;
  if (it->second && it->second->Alive()) it->second->Unload(false);
  sMap.erase(it);
}

void AssetBundleLoadUtil::UnloadAllAssetBundles(bool unloadAllObjects) {
  for (auto& [path, b] : sMap)
    if (b && b->Alive()) b->Unload(unloadAllObjects);
  sMap.clear();
}

}  // namespace Quarvo::PageFlow
