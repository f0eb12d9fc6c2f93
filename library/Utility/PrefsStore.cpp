/*
 * Loads the file into a map sorted by key when the store is built; the getters then answer from
 * memory. A change is made on a copy of the map, which is written out first and replaces the live
 * one only when the write succeeded. Write and Read share one format, a fixed first line and then
 * one JSON array per entry, so the two must change together.
 */
#include "library/Utility/PrefsStore.h"

#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace Quarvo::Utility {
namespace {
constexpr const char* HEADER = "prefs 1";
constexpr size_t MAX_FILE = 16 * 1024 * 1024;
}  // namespace

PrefsStore::PrefsStore(std::string path) : mPath(std::move(path)) { Read(); }

PrefsStore& PrefsStore::Default() {
  static std::unique_ptr<PrefsStore> store;
  const std::string path = eng::Platform::DataDir() + "/PlayerPrefs.txt";
  // A changed data folder opens a new store and destroys the old one, so a reference taken before
  // the change must not be used after it.
  if (!store || store->Path() != path) store = std::make_unique<PrefsStore>(path);
  return *store;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = mValues.find(key);
  return it != mValues.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = mValues.find(key);
  return it != mValues.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = mValues.find(key);
  return it != mValues.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                : defaultValue;
}

bool PrefsStore::Set(const std::string& key, Value value) {
  std::map<std::string, Value> next = mValues;
  next[key] = std::move(value);
  // Writing before the assignment is what keeps memory and file in step when the write fails.
  if (!Write(next)) return false;
  mValues = std::move(next);
  return true;
}

bool PrefsStore::DeleteKey(const std::string& key) {
  // A missing key counts as success and costs no write.
  if (!HasKey(key)) return true;
  std::map<std::string, Value> next = mValues;
  next.erase(key);
  if (!Write(next)) return false;
  mValues = std::move(next);
  return true;
}

// One entry a line: a JSON array of type letter, key and value.
bool PrefsStore::Write(const std::map<std::string, Value>& values) const {
  std::string text = std::string(HEADER) + "\n";
  for (const auto& [key, v] : values) {
    nlohmann::json line = nlohmann::json::array();
    if (const int* i = std::get_if<int>(&v)) line = {"i", key, *i};
    else if (const float* f = std::get_if<float>(&v)) line = {"f", key, static_cast<double>(*f)};
    else line = {"s", key, std::get<std::string>(v)};
    // dump escapes line breaks inside strings, so an entry stays on one line; the replace handler
    // swaps invalid UTF-8 for U+FFFD where the default handler would throw.
    text += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  }
  std::string error;
  if (!eng::AtomicFile::Write(mPath, std::vector<uint8_t>(text.begin(), text.end()), error, 0600)) {
    eng::Log::Error("PrefsStore: cannot write " + mPath + ": " + error);
    return false;
  }
  return true;
}

void PrefsStore::Read() {
  std::vector<uint8_t> bytes;
  bool missing = false;
  std::string error;
  if (!eng::AtomicFile::Read(mPath, bytes, missing, error, MAX_FILE)) {
    // A missing file is the normal first start and gives an empty store without a warning.
    if (!missing) eng::Log::Warning("PrefsStore: cannot read " + mPath + ": " + error);
    return;
  }
  std::istringstream in(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), MAX_FILE))));
  std::string line;
  int number = 0;
  auto damaged = [&] { eng::Log::Warning("PrefsStore: " + mPath + " is damaged at line " + std::to_string(number) + "; read up to it"); };
  if (!std::getline(in, line) || line != HEADER) {
    number = 1;
    damaged();
    return;
  }
  number = 1;
  while (std::getline(in, line)) {
    ++number;
    // With exceptions off, bad JSON gives a discarded value, which fails the is_array test below;
    // an empty line ends the reading the same way.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_array() || j.size() != 3 || !j[0].is_string() || !j[1].is_string()) return damaged();
    const std::string type = j[0].get<std::string>();
    const std::string key = j[1].get<std::string>();
    // The cast there and back checks the int range: 3000000000 comes back as -1294967296, differs,
    // and is reported as damage.
    if (type == "i" && j[2].is_number_integer() && j[2].get<int64_t>() == static_cast<int>(j[2].get<int64_t>()))
      mValues[key] = static_cast<int>(j[2].get<int64_t>());
    else if (type == "f" && j[2].is_number())
      mValues[key] = static_cast<float>(j[2].get<double>());
    else if (type == "s" && j[2].is_string())
      mValues[key] = j[2].get<std::string>();
    else
      return damaged();
  }
}

}  // namespace Quarvo::Utility
