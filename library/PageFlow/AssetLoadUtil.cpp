#include "library/PageFlow/AssetLoadUtil.h"

namespace Quarvo::PageFlow {

std::string AssetLoadUtil::JoinPath(const std::string& folder, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  if (path.empty() || folder.empty()) return folder + path;
  if (folder.back() == '/') return folder + path;
  return folder + "/" + path;
}

}  // namespace Quarvo::PageFlow
