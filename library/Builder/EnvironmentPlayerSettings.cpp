/*
 * Parses a JSON text into a settings record, section by section. Load fetches the text and hands
 * it to FromJson, which starts from a default record and overwrites a member only when its key is
 * present and not null. Take copies one value and Section finds one nested object; both turn a bad
 * shape into an Error naming the key. The signing passwords stay empty until WithSigningPasswords
 * is called on the finished record.
 */
#include "library/Builder/EnvironmentPlayerSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"

namespace Quarvo::Builder {
namespace {
using Json = nlohmann::json;

template <class T>
void Take(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  try {
    out = it->get<T>();
  } catch (const Json::exception&) {
    throw EnvironmentPlayerSettings::Error(std::string("player settings: '") + key + "' has the wrong type");
  }
}

const Json& Section(const Json& j, const char* key) {
  // The empty object is static because a reference to it is returned; in the other case the
  // reference points into j, which must outlive it.
  static const Json empty = Json::object();
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return empty;
  if (!it->is_object()) throw EnvironmentPlayerSettings::Error(std::string("player settings: '") + key + "' is not an object");
  return *it;
}
}  // namespace

EnvironmentPlayerSettings EnvironmentPlayerSettings::Load() {
  const auto text = eng::Resources::LoadText("PlayerSettings");
  if (!text) throw Error("no text resource PlayerSettings");
  return FromJson(text->text);
}

EnvironmentPlayerSettings EnvironmentPlayerSettings::FromJson(const std::string& text) {
  // With exceptions turned off, a syntax error yields a discarded value, which is not an object,
  // so the next line handles broken text and a wrong top level alike.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw Error("player settings: not a JSON object");
  EnvironmentPlayerSettings s;
  Take(j, "productName", s.productName);
  Take(j, "displayName", s.displayName);
  Take(j, "companyName", s.companyName);
  Take(j, "bundleVersion", s.bundleVersion);
  Take(j, "bundleVersionCode", s.bundleVersionCode);
  Take(j, "scriptingDefineSymbols", s.scriptingDefineSymbols);
  Take(j, "debuggable", s.debuggable);
  Take(j, "option", s.option);

  const Json& a = Section(j, "androidSetting");
  // An empty string is allowed; any other value, even null, is refused. The contains test must
  // come first, because operator[] on a const object requires the key to exist.
  for (const char* secret : {"keystorePass", "keyaliasPass"})
    if (a.contains(secret) && !(a[secret].is_string() && a[secret].get<std::string>().empty()))
      throw Error(std::string("player settings: '") + secret + "' must not be in the file; set it in the environment");
  Take(a, "bundleIdentifier", s.androidSetting.bundleIdentifier);
  Take(a, "outputName", s.androidSetting.outputName);
  Take(a, "keystoreName", s.androidSetting.keystoreName);
  Take(a, "keyaliasName", s.androidSetting.keyaliasName);

  const Json& i = Section(j, "iosSetting");
  IOSSetting& ios = s.iosSetting;
  Take(i, "requiredFrameworkNameList", ios.requiredFrameworkNameList);
  Take(i, "optionalFrameworkNameList", ios.optionalFrameworkNameList);
  Take(i, "bundleIdentifier", ios.bundleIdentifier);
  Take(i, "outputName", ios.outputName);
  Take(i, "automaticSign", ios.automaticSign);
  Take(i, "automaticSigningTeamId", ios.automaticSigningTeamId);
  Take(i, "provisioningProfileGuid", ios.provisioningProfileGuid);
  Take(i, "codeSignIdentity", ios.codeSignIdentity);
  Take(i, "URLScheme", ios.URLScheme);
  Take(i, "copyDirectoryPath", ios.copyDirectoryPath);
  Take(i, "tbdList", ios.tbdList);
  Take(i, "linkerFlagArray", ios.linkerFlagArray);
  // A list in the file replaces the default entries instead of adding to them, so it must repeat
  // "$(inherited)" if that is still wanted.
  Take(i, "frameworkSearchPathArray", ios.frameworkSearchPathArray);
  Take(i, "enableBitCode", ios.enableBitCode);
  Take(i, "clangEnableKey", ios.clangEnableKey);
  Take(i, "enableATS", ios.enableATS);
  Take(i, "enableModules", ios.enableModules);
  Take(i, "needToDeleteLaunchiImagesKey", ios.needToDeleteLaunchiImagesKey);
  Take(i, "usageDescriptions", ios.usageDescriptions);

  const Json& w = Section(j, "switchSetting");
  Take(w, "outputName", s.switchSetting.outputName);
  Take(w, "applicationId", s.switchSetting.applicationId);
  Take(w, "switchTitleNameArray", s.switchSetting.switchTitleNameArray);
  Take(w, "legalInfomationPath", s.switchSetting.legalInfomationPath);
  return s;
}

void EnvironmentPlayerSettings::WithSigningPasswords(const char* keystoreVariable, const char* keyaliasVariable) {
  const char* store = std::getenv(keystoreVariable);
  const char* alias = std::getenv(keyaliasVariable);
  // getenv returns null for an unset variable, and a std::string must not be built from null. Both
  // members are overwritten, even if only one variable is set.
  androidSetting.keystorePass = store ? store : "";
  androidSetting.keyaliasPass = alias ? alias : "";
}

}  // namespace Quarvo::Builder
