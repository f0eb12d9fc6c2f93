// zoscript dump FILE        the parsed script as one JSON object
// zoscript check FILE...    what makes the scripts stall at run time; exit 1 on any problem
// zoscript tags             the tag table: every tag, its attributes, their types and defaults
// Option: --resources DIR (repeatable, searched before the game's resources).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelmoraApp.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/zoscript/ZoScriptCheck.h"
#include "tools/zoscript/ZoScriptDump.h"

namespace {

int Usage() {
  std::cerr << "usage: zoscript [--resources DIR]... dump FILE\n"
               "       zoscript [--resources DIR]... check FILE...\n"
               "       zoscript tags\n";
  return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> dirs, args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--resources" && i + 1 < argc) dirs.push_back(argv[++i]);
    else args.push_back(a);
  }
  if (args.empty()) return Usage();
  for (const auto& d : PelmoraApp().resourceDirs) dirs.push_back(d);
  eng::Resources::SetSearchPaths(dirs);
  eng::Log::SetEcho(false);

  const std::string verb = args[0];
  if (verb == "dump") {
    if (args.size() != 2) return Usage();
    std::string text;
    if (!ReadFile(args[1], text)) {
      std::cerr << "zoscript: cannot read " << args[1] << "\n";
      return 1;
    }
    std::cout << ZoDumpScript(args[1], text).dump(2) << "\n";
    return 0;
  }
  if (verb == "tags") {
    if (args.size() != 1) return Usage();
    std::cout << ZoTagTable().dump(2) << "\n";
    return 0;
  }
  if (verb == "check") {
    int problems = 0;
    for (size_t i = 1; i < args.size(); ++i) {
      std::string text;
      if (!ReadFile(args[i], text)) {
        std::cout << args[i] << ": error: cannot read the file\n";
        ++problems;
        continue;
      }
      for (const auto& p : ZoCheckScript(args[i], text)) {
        std::cout << p.file << ":" << p.line << ": error: " << p.message << "\n";
        ++problems;
      }
    }
    if (args.size() == 1) std::cout << "zoscript: no scripts to check\n";
    return problems ? 1 : 0;
  }
  return Usage();
}
