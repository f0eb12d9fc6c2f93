/*
 * Edits the info.plist in a given folder by loading it, changing the top dictionary and writing it
 * back. Both public methods find the file with PlistFile, parse it with Load, look up entries with
 * ValueOf and finish with Save; when TopDict finds no dictionary they return without writing. A
 * plist dictionary is a flat run of key and value elements, so a value is found by its place right
 * after its key.
 */
#include "library/Builder/XCodeInfoPlistEditor.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/Log.h"

namespace Quarvo::Builder {
namespace {
namespace fs = std::filesystem;

std::string Lower(std::string s) {
  // tolower needs a value in the unsigned char range; passing a negative char would be undefined
  // behaviour.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "info.plist" itself, else the first entry named so in any case.
fs::path PlistFile(const std::string& folder) {
  const fs::path exact = fs::path(folder) / "info.plist";
  if (fs::exists(exact)) return exact;
  std::error_code ec;
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (Lower(e.path().filename().string()) == "info.plist") found.push_back(e.path());
  // Directory order is unspecified, so sorting makes the choice the same on each run.
  std::sort(found.begin(), found.end());
  if (found.empty()) throw std::runtime_error("no info.plist in " + folder);
  return found.front();
}

pugi::xml_node TopDict(pugi::xml_document& doc) {
  for (pugi::xml_node n : doc.children("plist")) {
    const auto children = n.children();
    if (std::distance(children.begin(), children.end()) != 1) continue;
    if (std::string(n.first_child().name()) == "dict") return n.first_child();
  }
  return {};
}

// The element following the "key" whose text is `key`.
pugi::xml_node ValueOf(pugi::xml_node dict, const std::string& key) {
  // Only direct children are searched, and next_sibling reaches the value because the parse flags
  // in Load keep neither comments nor whitespace-only text.
  for (pugi::xml_node k : dict.children("key"))
    if (key == k.text().get()) return k.next_sibling();
  return {};
}

void Load(pugi::xml_document& doc, const fs::path& file) {
  // parse_default drops the doctype; without the extra flag it would be missing from the saved
  // file and Save would have nothing to replace.
  const auto r = doc.load_file(file.c_str(), pugi::parse_default | pugi::parse_doctype);
  if (!r) throw std::runtime_error("cannot read " + file.string() + ": " + r.description());
}

void Save(pugi::xml_document& doc, const fs::path& file) {
  if (!doc.save_file(file.c_str(), "\t")) throw std::runtime_error("cannot write " + file.string());
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  const size_t at = text.find("<!DOCTYPE plist PUBLIC");
  if (at == std::string::npos || at == 0) return;
  const size_t end = text.find('>', at);
  if (end == std::string::npos) return;
  // The replaced span includes the closing bracket: with at = 22 and end = 130, it is 109
  // characters long.
  text.replace(at, end + 1 - at, XCodeInfoPlistEditor::PLIST_DOCTYPE);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void AppendKeyString(pugi::xml_node dict, const std::string& key, const std::string& value) {
  dict.append_child("key").text().set(key.c_str());
  dict.append_child("string").text().set(value.c_str());
}
}  // namespace

void XCodeInfoPlistEditor::SetStringValue(const std::string& path, const std::string& key, const std::string& value) {
  const fs::path file = PlistFile(path);
  pugi::xml_document doc;
  Load(doc, file);
  pugi::xml_node dict = TopDict(doc);
  if (!dict) return;
  pugi::xml_node v = ValueOf(dict, key);
  if (v) {
    // An existing value of another type is left as it is.
    if (std::string(v.name()) == "string") v.text().set(value.c_str());
  } else {
    AppendKeyString(dict, key, value);
  }
  Save(doc, file);
}

void XCodeInfoPlistEditor::SetURLScheme(const std::string& path, const std::string& urlScheme) {
  const fs::path file = PlistFile(path);
  pugi::xml_document doc;
  Load(doc, file);
  pugi::xml_node dict = TopDict(doc);
  if (!dict) return;
  const pugi::xml_node id = ValueOf(dict, "CFBundleIdentifier");
  // The bundle identifier names the URL entry, so without it the file is not changed.
  if (!id || std::string(id.name()) != "string" || std::string(id.text().get()).empty()) {
    eng::Log::Warning("XCodeInfoPlistEditor: " + file.string() + " has no CFBundleIdentifier; URL scheme not set");
    return;
  }
  const std::string bundleId = id.text().get();
  pugi::xml_node types = ValueOf(dict, "CFBundleURLTypes");
  if (!types || std::string(types.name()) != "array") {
    dict.append_child("key").text().set("CFBundleURLTypes");
    types = dict.append_child("array");
  }
  for (pugi::xml_node entry : types.children("dict")) {
    const pugi::xml_node name = ValueOf(entry, "CFBundleURLName");
    if (name && bundleId == name.text().get()) {
      // Removing the old entry for this bundle makes a repeated call replace the scheme, not add a
      // second entry. The break is needed because the loop's current node is gone.
      types.remove_child(entry);
      break;
    }
  }
  pugi::xml_node entry = types.append_child("dict");
  AppendKeyString(entry, "CFBundleURLName", bundleId);
  entry.append_child("key").text().set("CFBundleURLSchemes");
  entry.append_child("array").append_child("string").text().set(urlScheme.c_str());
  Save(doc, file);
}

}  // namespace Quarvo::Builder
