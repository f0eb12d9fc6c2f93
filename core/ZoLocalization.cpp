/*
 * Maps a language to its resource suffix and loads textures by it, falling back to the path
 * without suffix.
 */
#include "core/ZoLocalization.h"

const char* ZoLocalization::GetResourceFileNamePrefix(Language lang) {
  switch (lang) {
    case Language::Japanese: return "";
    case Language::English: return "_en";
    case Language::Chinese_Traditional: return "_zh-tw";
    case Language::Chinese_Simplified: return "_zh-cn";
    case Language::Korean: return "_ko";
  }
  // Reached only by a number outside the enum, as each listed language returns above.
  return "";
}

std::shared_ptr<eng::Texture> ZoLocalization::LoadLocalizedTexture(const std::string& path) {
  const std::string suffix = GetResourceFileNamePrefix();
  if (!suffix.empty())
    if (auto tex = eng::Resources::LoadTexture(path + suffix)) return tex;
  return eng::Resources::LoadTexture(path);
}
