// The current language, its resource-name suffix and its writing direction.
#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"

class ZoLocalization {
 public:
  // The numbers also index a text's five strings.
  enum class Language : int { Japanese = 0, English = 1, Chinese_Traditional = 2, Chinese_Simplified = 3, Korean = 4 };
  static constexpr int LanguageCount = 5;

  static inline Language language = Language::Japanese;

  // This build is fixed to Simplified Chinese; no system setting is consulted.
  static void SetLocalizeLanguage() { language = Language::Chinese_Simplified; }
  // "", "_en", "_zh-tw", "_zh-cn", "_ko".
  static const char* GetResourceFileNamePrefix(Language lang);
  static const char* GetResourceFileNamePrefix() { return GetResourceFileNamePrefix(language); }
  // Every language but English is written vertically.
  static bool IsVerticalWritingLanguage(Language lang) { return lang != Language::English; }
  static bool IsVerticalWritingLanguage() { return IsVerticalWritingLanguage(language); }

  // The texture "<path><suffix>" of the current language, else the plain "<path>"; null when neither exists.
  static std::shared_ptr<eng::Texture> LoadLocalizedTexture(const std::string& path);
};
