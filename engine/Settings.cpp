/*
 * Looks up one string setting per call and keeps no state between calls. Failures end in an empty
 * string, so a caller tests for empty.
 */
#include "engine/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng::Settings {

std::string Get(const std::string& key) {
  if (key.empty()) return {};
  if (const char* env = std::getenv(key.c_str()); env && *env) return env;
  const std::string path = Platform::DataDir() + "/settings.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // With false as the last argument a syntax error does not throw: the result is a discarded
  // value, which the object check below turns away.
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    Log::Warning("settings: settings.json is not a JSON object, ignored");
    return {};
  }
  const auto it = doc.find(key);
  if (it == doc.end()) return {};
  if (!it->is_string()) {
    Log::Warning("settings: '" + key + "' in settings.json is not a string, ignored");
    return {};
  }
  return it->get<std::string>();
}

std::string CaFile() { return Get(CurrentApp().caFileSetting); }

}  // namespace eng::Settings
