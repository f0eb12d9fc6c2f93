#!/usr/bin/env bash
# Set-up, build, play and test on Debian 12.
#   tools/dev.sh play [game args]   install what is missing, build, start the game
#   tools/dev.sh test               install what is missing, build, run every test
#   tools/dev.sh build              install what is missing, build
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
build="${PELMORA_BUILD_DIR:-$here/build}"

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev
  libopenal-dev libsndfile1-dev
  libpugixml-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin fonts-wqy-microhei fonts-wqy-zenhei sox
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

do_build() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE="${PELMORA_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

cmd="${1:-play}"; shift || true
case "$cmd" in
  play)  install_missing; do_build; exec "$build/pelmora" "$@" ;;
  test)  install_missing; do_build; cd "$build"; exec ctest --output-on-failure -j"$(nproc)" "$@" ;;
  build) install_missing; do_build ;;
  *) echo "usage: tools/dev.sh play|test|build" >&2; exit 2 ;;
esac
