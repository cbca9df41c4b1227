#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; builds the game once more without the
# window backend (nothing but the backend may need SDL or GL); builds the web version and runs
# its browser test, when its packages can be installed; then the same tests under
# AddressSanitizer and UBSan, random play over every scene and play over mutated data files
# under them. Between them the hostile passes: SIGKILL at random moments against the settings
# file, copies of the game at once on it and another program holding its lock, and the
# libFuzzer targets (clang and libFuzzer installed for them). LANERUN_SKIP_WEB=1 skips the web
# pass, LANERUN_SKIP_SANITIZE=1 the sanitized one; LANERUN_DURABILITY_TRIALS (default 40),
# LANERUN_DURABILITY_COPIES (default 20), LANERUN_FUZZ_TIME (seconds per target, default 60; 0
# skips), LANERUN_SOAK_TIME and LANERUN_MUTATE_TIME (seconds, default 60 and 45; 0 skips) size
# them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

# The game without the window backend, where SDL and GL are never looked for: the core, the
# rules, the game and the headless backend build with nothing of either.
cmake -S . -B build-headless -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANERUN_DESKTOP=OFF -DLANERUN_TESTS=OFF >/dev/null
cmake --build build-headless -j"$jobs" --target lanerun
build-headless/src/lanerun --headless --scene fase01_1 --set personagem=1 --frames 60 --data-dir build-headless/settings

# Kills at random moments of levels and scene changes, copies of the game at once on one store,
# and the story with another program holding the store's lock: the settings file stays whole
# and keeps every win.
python3 tools/durability.py --trials "${LANERUN_DURABILITY_TRIALS:-40}" --copies "${LANERUN_DURABILITY_COPIES:-20}" \
  --bin build/src/lanerun

# Each reader of outside text fuzzed for a bounded time (clang's libFuzzer).
if [ "${LANERUN_FUZZ_TIME:-60}" = 0 ]; then
  echo "fuzz pass skipped: LANERUN_FUZZ_TIME=0"
else
  fuzz=0
  bash tools/fuzz/run.sh --time "${LANERUN_FUZZ_TIME:-60}" || fuzz=$?
  # 3: no clang or no libFuzzer here, which the script has said.
  [ "$fuzz" = 0 ] || [ "$fuzz" = 3 ] || exit "$fuzz"
fi

# The web build (Emscripten) and the browser test (headless Chromium), when their packages
# can be had here; said plainly when they cannot.
if [ "${LANERUN_SKIP_WEB:-0}" = 1 ]; then
  echo "browser test skipped: LANERUN_SKIP_WEB=1"
elif ! why=$(bash tools/bootstrap.sh --web 2>&1); then
  echo "browser test skipped: the web build's packages (Emscripten, Chromium) cannot be installed here:"
  echo "$why" | sed 's/^/  /'
else
  [ -z "$why" ] || echo "$why"
  bash tools/web.sh --test
fi

if [ "${LANERUN_SKIP_SANITIZE:-0}" != 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLANERUN_SANITIZE=ON >/dev/null
  cmake --build build-asan -j"$jobs"
  # The window tests leave the GL driver's own allocations out of the leak check themselves.
  # Whole levels played by the bot cost a minute or two each under the sanitizers and all run
  # the same code: this pass plays one of them (the first character's), the pass above all;
  # the whole story, a minute of play above, would take most of an hour here.
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j"$jobs" -E 'SegmentPassable|IcoaraciByBot.*/[234]$|^Story\.')
  # Random input over every scene of the catalogue, under the sanitizers.
  if [ "${LANERUN_SOAK_TIME:-60}" = 0 ]; then
    echo "soak skipped: LANERUN_SOAK_TIME=0"
  else
    python3 tools/soak.py --time "${LANERUN_SOAK_TIME:-60}" --bin build-asan/src/lanerun
  fi
  # Every scene over mutated copies of the data files it reads, under the sanitizers.
  if [ "${LANERUN_MUTATE_TIME:-45}" = 0 ]; then
    echo "mutation pass skipped: LANERUN_MUTATE_TIME=0"
  else
    python3 tools/mutate.py --time "${LANERUN_MUTATE_TIME:-45}" --bin build-asan/src/lanerun
  fi
fi
