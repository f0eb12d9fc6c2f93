// Writes resource bundles (the format of library/PageFlow/AssetBundle.h) from a spec:
//   {"platform": "Linux", "resources": "DIR",
//    "bundles": [{"name": "Chars", "assets": ["Sheets/chars", "Crate"], "dependencies": ["Common"]}]}
// Each bundle goes to OUT/<name in lower case>; the manifest bundle OUT/<platform> lists every bundle's full
// dependency list, dependencies of dependencies first, each once. An asset is found in the resource folder
// by its path plus one of the extensions of the kinds bundles carry.
#pragma once
#include <string>

namespace bundler {

// False with `error` set for a bad spec, a missing asset, an unknown dependency or a dependency cycle.
bool Build(const std::string& specFile, const std::string& outDir, std::string& error);

}  // namespace bundler
