#include "library/PageFlow/AssetBundle.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace Quarvo::PageFlow {
namespace {
constexpr char MAGIC[] = "QBUNDLE1\n";
constexpr size_t MAGIC_SIZE = sizeof MAGIC - 1;

eng::Resource::Kind KindOf(const std::string& kind) {
  using K = eng::Resource::Kind;
  if (kind == "template") return K::Template;
  if (kind == "text") return K::Text;
  if (kind == "sprite") return K::Sprite;
  if (kind == "sheet") return K::SpriteSheet;
  if (kind == "material") return K::Material;
  if (kind == "anim") return K::AnimationClip;
  if (kind == "controller") return K::AnimatorController;
  return K::None;
}
}  // namespace

std::vector<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
  auto it = mDeps.find(bundleName);
  return it == mDeps.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [name, deps] : mDeps) names.push_back(name);
  return names;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::string& bytes, const std::string& path) {
  auto bad = [&path](const char* why) {
    eng::Log::Error("AssetBundle " + path + ": " + why);
    return nullptr;
  };
  if (bytes.size() < MAGIC_SIZE + 4 || bytes.compare(0, MAGIC_SIZE, MAGIC) != 0) return bad("not a bundle");
  uint32_t indexSize = 0;
  for (int k = 0; k < 4; ++k) indexSize |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[MAGIC_SIZE + k])) << (8 * k);
  const size_t dataStart = MAGIC_SIZE + 4 + indexSize;
  if (dataStart > bytes.size()) return bad("index past the end");
  const nlohmann::json index = nlohmann::json::parse(bytes.substr(MAGIC_SIZE + 4, indexSize), nullptr, false);
  if (!index.is_object() || !index.contains("assets") || !index["assets"].is_array()) return bad("malformed index");
  auto b = std::make_shared<AssetBundle>();
  b->mPath = path;
  b->mName = index.value("name", std::string());
  b->mData = bytes.substr(dataStart);
  for (const auto& a : index["assets"]) {
    if (!a.is_object() || !a.value("name", nlohmann::json()).is_string()) return bad("malformed index");
    Entry e;
    e.kind = a.value("kind", std::string());
    e.offset = a.value("offset", size_t{0});
    e.size = a.value("size", size_t{0});
    if (e.offset > b->mData.size() || e.size > b->mData.size() - e.offset) return bad("asset past the end");
    const std::string name = a["name"].get<std::string>();
    if (!b->mEntries.emplace(name, e).second) return bad("an asset name twice");
    b->mOrder.push_back(name);
  }
  return b;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return mAlive ? mOrder : std::vector<std::string>(); }

eng::Resource AssetBundle::LoadAsset(const std::string& name) {
  if (!mAlive) return {};
  auto it = mEntries.find(name);
  if (it == mEntries.end()) return {};
  Entry& e = it->second;
  if (!e.made) e.made = eng::Resources::FromBytes(KindOf(e.kind), name, mData.substr(e.offset, e.size));
  return e.made;
}

std::vector<eng::Resource> AssetBundle::LoadAssetWithSubAssets(const std::string& name) {
  std::vector<eng::Resource> out;
  eng::Resource main = LoadAsset(name);
  if (!main) return out;
  out.push_back(main);
  if (auto sheet = main.TryAs<eng::SpriteSheet>())
    for (const eng::SpriteAsset& s : sheet->sprites) out.emplace_back(std::make_shared<eng::SpriteAsset>(s));
  return out;
}

std::shared_ptr<AssetBundleManifest> AssetBundle::LoadManifest() {
  if (!mAlive) return nullptr;
  auto it = mEntries.find("AssetBundleManifest");
  if (it == mEntries.end() || it->second.kind != "manifest") return nullptr;
  const nlohmann::json j = nlohmann::json::parse(mData.substr(it->second.offset, it->second.size), nullptr, false);
  std::map<std::string, std::vector<std::string>> deps;
  try {
    for (const auto& [name, list] : j.at("bundles").items()) deps[name] = list.get<std::vector<std::string>>();
  } catch (const std::exception&) {
    eng::Log::Error("AssetBundle " + mPath + ": malformed manifest");
    return nullptr;
  }
  return std::make_shared<AssetBundleManifest>(std::move(deps));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  mAlive = false;
  mData.clear();
  if (unloadAllLoadedObjects)
    for (auto& [name, e] : mEntries) e.made = {};
}

}  // namespace Quarvo::PageFlow
