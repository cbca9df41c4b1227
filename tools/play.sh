#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to lanerun.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target lanerun
exec build/src/lanerun "$@"
