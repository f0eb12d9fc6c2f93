/*
 * Keeps resources by path in one static map that all callers share, loading a path on its first
 * request.
 */
#include "library/Utility/ResCache.h"

// Built on first use, so initialization order across files does not matter.
std::unordered_map<std::string, eng::Resource>& ResCache::Dict() {
  static std::unordered_map<std::string, eng::Resource> sResDict;
  return sResDict;
}

bool ResCache::AddResource(const std::string& path, eng::Resource obj) {
  return Dict().emplace(path, std::move(obj)).second;
}

eng::Resource ResCache::GetResource(const std::string& path) {
  auto it = Dict().find(path);
  if (it != Dict().end()) return it->second;
  eng::Resource r = eng::Resources::LoadAny(path);
  Dict()[path] = r;
  return r;
}
