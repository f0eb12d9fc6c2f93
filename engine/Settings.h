// Run-time settings that are never built in: an environment variable of the key's name, else the same key in
// "settings.json" in the data folder (a JSON object of strings). A non-empty environment value wins.
#pragma once
#include <string>

namespace eng::Settings {
// The value of `key`, or "" when neither the environment nor the settings file holds a non-empty string.
// Reads the file on every call (settings are read a few times per run); a file that is not a JSON object
// logs one warning per call and counts as empty.
std::string Get(const std::string& key);
// The CA file for HTTPS transfers: the setting named by the current app's `caFileSetting` ("" when the app
// names none or it is unset: the system's CA store).
std::string CaFile();
}  // namespace eng::Settings
