// The stage kit's shared pieces for the catalogue tests: the catalogue's stage names, the cues a stage's
// header names, and the stages not yet made with the kit.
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

// Stages made before the kit; each leaves this list when it is redone with the kit.
inline bool NotYetOnTheKit(const std::string& stage) {
  static const std::vector<std::string> before = {
    "0002",
    "0003",
    "0004",
    "0005",
    "0006",
    "0007",
    "0008",
    "0009",
    "0010",
    "0011",
    "0012",
    "0013",
    "0014",
    "0015",
    "0016",
    "0017",
    "0018",
    "0019",
    "0020",
    "0021",
    "0022",
    "0023",
    "0024",
    "0025",
    "0026",
    "0027",
    "0028",
    "0029",
    "0030",
    "0031",
    "0032",
    "0033",
    "0034",
    "0035",
    "0036",
    "0037",
    "0038",
    "0039",
    "0040",
    "0041",
    "0042",
    "0043",
    "0044",
    "0045",
    "0046",
    "0047",
    "0048",
    "0049",
    "0050",
    "0051",
    "0052",
    "0053",
    "0054",
    "0055",
    "0056",
    "0057",
    "0058",
    "0059",
    "0060",
    "0061",
    "0062",
    "0063",
    "0064",
    "0065",
    "0066",
    "0067",
    "0068",
    "0069",
    "0070",
    "0071",
    "0072",
    "0073",
    "0074",
    "0075",
    "0076",
    "0077",
    "0078",
    "0079",
    "0080",
    "0081",
    "0082",
    "0083",
    "0084",
    "0085",
    "0086",
    "0087",
    "0088",
    "0089",
    "0090",
    "0091",
    "0092",
    "0093",
    "0094",
    "0095",
    "0096",
    "0097",
    "0098",
    "0099",
    "0100",
  };
  return std::find(before.begin(), before.end(), stage) != before.end();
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

}  // namespace stagekit
