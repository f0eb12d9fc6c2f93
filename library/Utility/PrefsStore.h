// A small key-value store: an int, a float or a string per key, kept as one text file that every change
// rewrites atomically. A damaged file is read up to its first bad line (one warning); a failed write is
// reported and leaves both the file and the values as they were.
#pragma once
#include <map>
#include <string>
#include <variant>

namespace Quarvo::Utility {

class PrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  explicit PrefsStore(std::string path);
  // The store in the data folder, "PlayerPrefs.txt", opened on first use.
  static PrefsStore& Default();

  bool SetInt(const std::string& key, int value) { return Set(key, value); }
  bool SetFloat(const std::string& key, float value) { return Set(key, value); }
  bool SetString(const std::string& key, const std::string& value) { return Set(key, value); }
  // A missing key, or one holding another type, reads as the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const { return mValues.count(key) != 0; }
  bool DeleteKey(const std::string& key);
  const std::string& Path() const { return mPath; }

 private:
  bool Set(const std::string& key, Value value);
  bool Write(const std::map<std::string, Value>& values) const;
  void Read();

  std::string mPath;
  std::map<std::string, Value> mValues;
};

}  // namespace Quarvo::Utility
