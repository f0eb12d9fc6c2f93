// bundler SPEC OUT_DIR: writes the bundles a spec names and the platform's manifest bundle.
#include <cstdio>
#include <string>

#include "tools/bundler/BundleWriter.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bundler SPEC OUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!bundler::Build(argv[1], argv[2], error)) {
    std::fprintf(stderr, "bundler: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
