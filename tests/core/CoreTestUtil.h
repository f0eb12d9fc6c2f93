// Helpers shared by the core tests: a fresh data folder, the fixture resources, file bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace coretest {

inline std::string FixtureDir() { return std::string(PELMORA_SOURCE_DIR) + "/tests/core/fixtures"; }

// A new empty folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pelmora-core-XXXXXX").string();
    mPath = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
  }
  const std::string& Path() const { return mPath; }
  std::string File(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Headless engine options over the fixture resources and a data folder.
inline eng::Options HeadlessOptions(const std::string& dataDir) {
  eng::Options o;
  o.headless = true;
  o.dataDir = dataDir;
  o.resourceDirs = {FixtureDir()};
  return o;
}

// Log lines that start with one of the prefixes, in order.
inline std::vector<std::string> LinesStartingWith(const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  for (const std::string& l : eng::Log::Lines())
    for (const std::string& p : prefixes)
      if (l.rfind(p, 0) == 0) {
        out.push_back(l);
        break;
      }
  return out;
}

}  // namespace coretest
