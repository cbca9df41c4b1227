#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to lanerun.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lanerun
exec build/src/lanerun "$@"
