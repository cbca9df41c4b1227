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
  export UBSAN_OPTIONS=print_stacktrace=1
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$jobs" -E '^Desktop')
  # Mesa's GL driver and the system's D-Bus keep allocations until the process ends, which
  # LeakSanitizer reports as ours; the window tests still run with every memory-error check.
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -R '^Desktop')
fi
