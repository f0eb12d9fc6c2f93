#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the ctest suite there; any finding fails its test.
#   tools/sanitize.sh [ctest args]      e.g. tools/sanitize.sh -R TemplateTest
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
build="${PELMORA_ASAN_BUILD_DIR:-$here/build-asan}"
jobs="${PELMORA_JOBS:-$(nproc)}"

# float-cast-overflow is outside the "undefined" group: it is named for both.
checks="address,undefined,float-cast-overflow"
flags="-fsanitize=$checks -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Test discovery runs the test programs at build time, so the options hold for the build too. Nothing needs
# a leak suppression today (SDL runs on its dummy drivers in the tests).
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The benchmarks are not built here: ctest does not run them.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$checks" \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" -j"$jobs"
cd "$build"
exec ctest --output-on-failure -j"$jobs" "$@"
