#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing
# (dpkg-dev, desktop-file-utils, appstream and man-db make and check the Debian package; clang
# and its sanitizer runtimes build the sanitized tests).
# As root it installs them; otherwise it prints the one command to run.
#   tools/bootstrap.sh          the desktop and headless builds and their tests
#   tools/bootstrap.sh --web    also the web build (Emscripten) and its browser test (Chromium)
#   tools/bootstrap.sh --fuzz   the fuzz targets' build: the headless build's and clang with libFuzzer
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsqlite3-dev nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libstb-dev libgl-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libegl-mesa0 python3
  dpkg-dev desktop-file-utils appstream man-db
  clang libclang-rt-dev
)
if [ "${1:-}" = "--web" ]; then
  # Emscripten's tools run on Node.js and need acorn; the test drives Debian's Chromium from
  # Node.js with npm's playwright-core and serves the page with Python.
  packages=(cmake make nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core emscripten node-acorn chromium python3)
  # A Node.js from elsewhere (one that brings its own npm) is used as it is.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
elif [ "${1:-}" = "--fuzz" ]; then
  # libclang-rt-dev brings the runtime of the default clang's -fsanitize=fuzzer, which clang
  # only recommends.
  packages=(cmake make pkg-config libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core
    clang libclang-rt-dev)
elif [ $# -gt 0 ]; then
  echo "tools/bootstrap.sh: unknown option $1 (--web, --fuzz, or nothing)" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "lanerun needs these packages; run:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
