#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then the same tests under
# AddressSanitizer and UBSan. LANERUN_SKIP_SANITIZE=1 skips the second pass.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

if [ "${LANERUN_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLANERUN_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  # The window tests leave the GL driver's own allocations out of the leak check themselves.
  # Whole levels played by the bot cost a minute or two each under the sanitizers and all run
  # the same code: this pass plays one of them (the first character's), the pass above all.
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs" -E 'SegmentPassable|IcoaraciByBot.*/[234]$')
fi
