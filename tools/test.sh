#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; makes the Debian package and tries it
# installed; builds the game once more without the window backend (nothing but the backend
# may need SDL or GL); builds the web version and runs its browser test; then the same tests
# under AddressSanitizer and UBSan, random play over every scene and play over mutated data
# files under them. Between them the hostile passes: SIGKILL at random moments against the
# settings file, copies of the game at once on it and another program holding its lock, and
# the libFuzzer targets (clang and libFuzzer installed for them). It ends with a table of its
# passes: ran, skipped (and why) or failed, with times.
#
# With CI=true a pass skipped because something it needs is not installed is a failure (the
# bootstrap must install it); only an unreachable registry may skip the browser test.
# LANERUN_SKIP_WEB=1 skips the web pass, LANERUN_SKIP_SANITIZE=1 the sanitized one;
# LANERUN_DURABILITY_TRIALS (default 40), LANERUN_DURABILITY_COPIES (default 20),
# LANERUN_FUZZ_TIME (seconds per target, default 60; 0 skips), LANERUN_SOAK_TIME and
# LANERUN_MUTATE_TIME (seconds, default 60 and 45; 0 skips) size them.
set -uo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
ci=0
[ "${CI:-}" = true ] && ci=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the passes and their table

names=() results=() times=()
declare -A passed=()  # the passes that ran and passed: what later passes may build on
failures=0

# A pass calls this to say it did not run: skip KIND REASON. KIND is chosen (an option said
# so), missing (something is not installed) or unreachable (a registry could not be reached).
skip() {
  printf '%s\t%s\n' "$1" "$2" >"$work/skip"
  exit 77
}

# pass NAME "NEEDS..." FUNCTION: runs the function in a shell of its own that stops at the
# first failing command, after the passes it needs have passed.
pass() {
  local name=$1 needs=$2 fn=$3 n start rc kind why result
  for n in $needs; do
    if [ -z "${passed[$n]:-}" ]; then
      names+=("$name") results+=("skipped ($n did not run)") times+=("-")
      return
    fi
  done
  echo "=== $name"
  rm -f "$work/skip"
  start=$SECONDS
  (set -e; "$fn")
  rc=$?
  if [ $rc = 0 ]; then
    result=ran
    [ ! -f "$work/note" ] || result="ran ($(cat "$work/note"))"
    passed[$name]=1
  elif [ $rc = 77 ] && [ -f "$work/skip" ]; then
    IFS=$'\t' read -r kind why <"$work/skip"
    result="skipped ($why)"
    if [ "$kind" = missing ] && [ $ci = 1 ]; then
      result="FAILED: skipped under CI=true ($why)"
      failures=$((failures + 1))
    fi
    echo "$name: $result"
  else
    result="FAILED (exit $rc)"
    failures=$((failures + 1))
  fi
  rm -f "$work/note"
  names+=("$name") results+=("$result") times+=("$(printf '%d:%02d' $(((SECONDS - start) / 60)) $(((SECONDS - start) % 60)))")
}

# A short word on what a pass did, for its row of the table.
note() { echo "$*" >"$work/note"; }

# ctest, then a note of how many tests ran; a test that skipped itself (a tool it needs is not
# installed) fails the pass under CI=true.
run_tests() {
  ctest "$@" 2>&1 | tee "$work/ctest.log"
  local total skipped
  total=$(sed -n 's/.*tests passed, [0-9]* tests failed out of \([0-9]*\).*/\1/p' "$work/ctest.log")
  skipped=$(grep -c '(Skipped)$' "$work/ctest.log" || true)
  if [ "$skipped" != 0 ] && [ $ci = 1 ]; then
    echo "under CI=true every test runs: $skipped skipped themselves (see above)"
    return 1
  fi
  if [ "$skipped" = 0 ]; then note "$total tests"; else note "$total tests, $skipped skipped"; fi
}

# --- what each pass does

bootstrap() { bash tools/bootstrap.sh; }

build() {
  cmake --preset release >/dev/null
  cmake --build --preset release -j"$jobs"
}

tests() { run_tests --preset release -j"$jobs"; }

# The Debian package, unpacked into a scratch root and run there as an installed game.
package() { bash tools/package.sh --test; }

# The game without the window backend, where SDL and GL are never looked for: the core, the
# rules, the game and the headless backend build with nothing of either.
# Without optimisation or debug info (the preset's other settings as they are): what matters here
# is what builds and plays, and -O0 -g0 builds in a little over half the time.
headless() {
  cmake --preset headless-only -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 >/dev/null
  cmake --build --preset headless-only -j"$jobs" --target lanerun
  build-headless/src/lanerun --headless --scene fase01_1 --set personagem=1 --frames 60 --data-dir build-headless/settings
}

# Kills at random moments of levels and scene changes, copies of the game at once on one store,
# and the story with another program holding the store's lock: the settings file stays whole
# and keeps every win.
durability() {
  python3 tools/durability.py --trials "${LANERUN_DURABILITY_TRIALS:-40}" --copies "${LANERUN_DURABILITY_COPIES:-20}" \
    --bin build/src/lanerun
}

# Each reader of outside text fuzzed for a bounded time (clang's libFuzzer).
fuzz() {
  [ "${LANERUN_FUZZ_TIME:-60}" != 0 ] || skip chosen "LANERUN_FUZZ_TIME=0"
  local rc=0
  bash tools/fuzz/run.sh --time "${LANERUN_FUZZ_TIME:-60}" | tee "$work/fuzz.log" || rc=$?
  # 3: no clang or no libFuzzer here, which the script has said.
  [ $rc != 3 ] || skip missing "$(grep -m1 'skipped' "$work/fuzz.log" | sed 's/^fuzz pass skipped: //')"
  return $rc
}

# The web build (Emscripten) and the browser test (headless Chromium).
web() {
  [ "${LANERUN_SKIP_WEB:-0}" != 1 ] || skip chosen "LANERUN_SKIP_WEB=1"
  local why rc=0
  if ! why=$(bash tools/bootstrap.sh --web 2>&1); then
    echo "$why"
    if grep -qiE 'temporary failure resolving|could not resolve|failed to fetch|unable to connect|network is unreachable' <<<"$why"; then
      skip unreachable "the Debian mirror is unreachable for the web build's packages"
    fi
    skip missing "the web build's packages (Emscripten, Chromium) cannot be installed here"
  fi
  [ -z "$why" ] || echo "$why"
  bash tools/web.sh --test || rc=$?
  # 3: npm's registry could not be reached for the test's driver, which the script has said.
  [ $rc != 3 ] || skip unreachable "npm's registry is unreachable for playwright-core"
  return $rc
}

asan() {
  [ "${LANERUN_SKIP_SANITIZE:-0}" != 1 ] || skip chosen "LANERUN_SKIP_SANITIZE=1"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j"$jobs"
  # The window tests leave the GL driver's own allocations out of the leak check themselves.
  # The slow tests (whole levels and the whole story by the bot, every segment of every
  # district) cost minutes each here and run the code the unsanitized pass has run: this pass
  # plays the first character's level and leaves the rest to that one.
  run_tests --preset asan -j"$jobs"
}

# Random input over every scene of the catalogue, under the sanitizers.
soak() {
  [ "${LANERUN_SOAK_TIME:-60}" != 0 ] || skip chosen "LANERUN_SOAK_TIME=0"
  python3 tools/soak.py --time "${LANERUN_SOAK_TIME:-60}" --bin build-asan/src/lanerun
}

# Every scene over mutated copies of the data files it reads, under the sanitizers.
mutate() {
  [ "${LANERUN_MUTATE_TIME:-45}" != 0 ] || skip chosen "LANERUN_MUTATE_TIME=0"
  python3 tools/mutate.py --time "${LANERUN_MUTATE_TIME:-45}" --bin build-asan/src/lanerun
}

pass bootstrap "" bootstrap
pass build "bootstrap" build
pass tests "build" tests
pass package "build" package
pass headless "bootstrap" headless
pass durability "build" durability
pass fuzz "bootstrap" fuzz
pass web "bootstrap" web
pass asan "bootstrap" asan
pass soak "asan" soak
pass mutate "asan" mutate

echo
printf '%-11s %-7s %s\n' pass time result
for i in "${!names[@]}"; do
  printf '%-11s %7s %s\n' "${names[$i]}" "${times[$i]}" "${results[$i]}"
done
if [ $failures = 0 ]; then
  echo "tools/test.sh: every pass that ran passed"
else
  echo "tools/test.sh: $failures pass(es) FAILED"
  exit 1
fi
