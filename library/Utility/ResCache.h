// One path-to-resource cache in front of AssetLoadUtil's untyped load. It remembers misses: once a path gave
// nothing, it keeps giving nothing without loading again until ClearCache.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/Resources.h"

class ResCache {
 public:
  ResCache() = default;
  // False, changing nothing, when the path is already stored.
  static bool AddResource(const std::string& path, eng::Resource obj);
  static eng::Resource GetResource(const std::string& path);
  static void ClearCache() { Dict().clear(); }
  static int ResCount() { return static_cast<int>(Dict().size()); }

 private:
  static std::unordered_map<std::string, eng::Resource>& Dict();
};
