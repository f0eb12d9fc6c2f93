// The stage kit's shared pieces for the catalogue tests: the catalogue's stage names and the cues a stage's
// header names. A stage is made with the kit when its header names its cues.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace stagekit {

namespace fs = std::filesystem;

struct Cue {
  std::string id;
  int64_t frame = 0;
};

// Catalogue scripts "GameScripts/<4 digits>.xml", sorted.
inline std::vector<std::string> CatalogueStages() {
  static const std::regex name("[0-9]{4}\\.xml");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts")) {
    const std::string file = e.path().filename().string();
    if (e.is_regular_file() && std::regex_match(file, name)) names.push_back(file.substr(0, 4));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The "Cues: id@FRAME ..." line of a script's first comment.
inline std::vector<Cue> HeaderCues(const fs::path& script) {
  std::ifstream in(script);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t open = text.find("<!--");
  const size_t close = open == std::string::npos ? open : text.find("-->", open);
  std::vector<Cue> cues;
  if (close == std::string::npos) return cues;
  const std::string header = text.substr(open, close - open);
  static const std::regex line("Cues:([^\\n]*)");
  static const std::regex item("([A-Za-z0-9_]+)@([0-9]+)");
  std::smatch m;
  if (!std::regex_search(header, m, line)) return cues;
  const std::string list = m[1];
  for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
    cues.push_back({(*it)[1], std::stoll((*it)[2])});
  return cues;
}

inline bool OnTheKit(const std::string& stage) {
  return !HeaderCues(fs::path(PELMORA_SOURCE_DIR) / "resources" / "GameScripts" / (stage + ".xml")).empty();
}

}  // namespace stagekit
