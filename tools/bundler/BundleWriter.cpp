/*
 * Turns a JSON spec into packed bundle files plus one manifest file. Build parses the spec, maps
 * lower-cased bundle names to their direct dependencies and expands that map into full lists, so a
 * bad dependency stops the run before the output folder is touched. It then gathers each bundle's
 * assets in memory and hands them to Write, which lays out one file. The manifest comes last
 * through the same Write, as a single asset whose bytes are JSON text. A later failure leaves the
 * bundles already written on disk.
 */
#include "tools/bundler/BundleWriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace bundler {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::vector<std::pair<std::string, std::string>> KINDS = {
    {".prefab", "template"}, {".txt", "text"},   {".json", "text"},        {".xml", "text"}, {".bytes", "text"},
    {".sprite", "sprite"},   {".sheet", "sheet"}, {".mat", "material"},     {".anim", "anim"}, {".controller", "controller"},
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool ReadAll(const fs::path& f, std::string& out) {
  std::ifstream in(f, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

struct Asset {
  std::string name, kind, bytes;
};

// File layout: signature line, four-byte index length, JSON index, then the asset bytes back to
// back. Offsets count from the start of the asset bytes, so assets of 10 and 5 bytes get offsets 0
// and 10.
bool Write(const fs::path& file, const std::string& name, const std::vector<Asset>& assets) {
  Json index = {{"name", name}, {"assets", Json::array()}};
  std::string data;
  for (const Asset& a : assets) {
    index["assets"].push_back({{"name", a.name}, {"kind", a.kind}, {"offset", data.size()}, {"size", a.bytes.size()}});
    data += a.bytes;
  }
  const std::string text = index.dump();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "QBUNDLE1\n";
  // Low byte first: an index of 300 bytes is written as 2C 01 00 00.
  for (int k = 0; k < 4; ++k) out.put(static_cast<char>((text.size() >> (8 * k)) & 0xff));
  out << text << data;
  return static_cast<bool>(out);
}
}  // namespace

bool Build(const std::string& specFile, const std::string& outDir, std::string& error) {
  std::string specText;
  if (!ReadAll(specFile, specText)) {
    error = "cannot read " + specFile;
    return false;
  }
  // With exceptions turned off, malformed JSON gives a discarded value, which fails the is_object
  // test below.
  const Json spec = Json::parse(specText, nullptr, false);
  if (!spec.is_object() || !spec.value("platform", Json()).is_string() || !spec.value("bundles", Json()).is_array()) {
    error = "spec needs \"platform\" and \"bundles\"";
    return false;
  }
  // A relative resource folder is taken from the spec file's folder, not the working directory; an
  // absolute one replaces it.
  const fs::path resources = fs::path(specFile).parent_path() / spec.value("resources", std::string("."));
  std::map<std::string, std::vector<std::string>> direct;
  for (const Json& b : spec["bundles"]) direct[Lower(b.value("name", std::string()))] = b.value("dependencies", std::vector<std::string>());
  // Full dependency lists: depth first, dependencies before what needs them, each once.
  std::map<std::string, std::vector<std::string>> full;
  for (const auto& [name, deps] : direct) {
    std::vector<std::string> order;
    std::set<std::string> done, onPath;
    std::function<bool(const std::string&)> visit = [&](const std::string& n) -> bool {
      // n is a key already, since the walk starts from keys and checks count before descending. So
      // direct[n] inserts nothing while the outer loop iterates over the same map.
      for (const std::string& raw : direct[n]) {
        const std::string d = Lower(raw);
        if (!direct.count(d)) {
          error = "bundle " + n + " depends on unknown bundle " + d;
          return false;
        }
        if (onPath.count(d)) {
          error = "dependency cycle through " + d;
          return false;
        }
        if (done.count(d)) continue;
        onPath.insert(d);
        if (!visit(d)) return false;
        onPath.erase(d);
        done.insert(d);
        // Added after its own dependencies: if a needs b and b needs c, the list for a is c, b.
        order.push_back(d);
      }
      return true;
    };
    // The start is on the path too, so a chain leading back to it is reported as a cycle.
    onPath.insert(name);
    if (!visit(name)) return false;
    full[name] = order;
  }
  fs::create_directories(outDir);
  for (const Json& b : spec["bundles"]) {
    const std::string name = Lower(b.value("name", std::string()));
    std::vector<Asset> assets;
    for (const std::string& path : b.value("assets", std::vector<std::string>())) {
      Asset a;
      a.name = path;
      for (const auto& [ext, kind] : KINDS)
        if (ReadAll(resources / (path + ext), a.bytes)) {
          a.kind = kind;
          break;
        }
      // An empty kind means that no extension in KINDS gave a readable file.
      if (a.kind.empty()) {
        error = "bundle " + name + ": no asset " + path + " of a kind bundles carry";
        return false;
      }
      assets.push_back(std::move(a));
    }
    if (!Write(fs::path(outDir) / name, name, assets)) {
      error = "cannot write bundle " + name;
      return false;
    }
  }
  Json manifest = {{"bundles", Json::object()}};
  for (const auto& [name, deps] : full) manifest["bundles"][name] = deps;
  const std::string platform = spec["platform"].get<std::string>();
  if (!Write(fs::path(outDir) / platform, platform, {{"AssetBundleManifest", "manifest", manifest.dump()}})) {
    error = "cannot write the manifest bundle";
    return false;
  }
  return true;
}

}  // namespace bundler
