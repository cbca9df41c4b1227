#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) into build-fuzz/ and runs
# each for a bounded time over a corpus seeded from the game's own data.
#   tools/fuzz/run.sh [--time SECONDS] [--jobs N] [TARGET...]
# TARGET is scene, levels, config or replay (all four when none is named); they run side by side.
# LANERUN_FUZZ_TIME gives the default time (60 s). The corpus grows in build-fuzz/corpus/TARGET
# and is kept between runs; an input that crashes, leaks, hangs or runs out of memory is written
# to build-fuzz/findings/TARGET/ and the script exits 1 naming it. What it needs (clang and its
# libFuzzer) it installs through tools/bootstrap.sh --fuzz; it exits 3 when they cannot be had
# here (not root, no package source), so a caller can say the pass was skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${LANERUN_FUZZ_TIME:-60}
jobs=$(nproc)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --time=*) seconds=${1#*=}; shift ;;
    --jobs) jobs=${2:-}; shift $(($# > 1 ? 2 : 1)) ;;
    --jobs=*) jobs=${1#*=}; shift ;;
    scene|levels|config|replay) targets+=("$1"); shift ;;
    *) echo "tools/fuzz/run.sh: unknown argument $1 (--time SECONDS, --jobs N, scene, levels, config, replay)" >&2; exit 2 ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(scene levels config replay)
case "$seconds" in ''|*[!0-9]*) echo "tools/fuzz/run.sh: --time takes whole seconds, not $seconds" >&2; exit 2 ;; esac
case "$jobs" in ''|0|*[!0-9]*) echo "tools/fuzz/run.sh: --jobs takes a whole number of at least 1, not $jobs" >&2; exit 2 ;; esac

if ! why=$(bash tools/bootstrap.sh --fuzz 2>&1); then
  echo "fuzz pass skipped: clang and libFuzzer cannot be installed here:"
  echo "$why" | sed 's/^/  /'
  exit 3
fi
[ -z "$why" ] || echo "$why"
if ! command -v clang++ >/dev/null; then
  echo "fuzz pass skipped: no clang++ on the PATH, though its package is installed"
  exit 3
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "fuzz pass skipped: this clang has no libFuzzer (libclang-rt-dev)"
  exit 3
fi

cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j"$jobs" $(printf -- '--target fuzz_%s ' "${targets[@]}") >build-fuzz/build.log 2>&1; then
  tail -40 build-fuzz/build.log
  exit 1
fi

# Seeds: every document the loader reads for a scene, the shipped level table and
# configuration, and replay scripts with every kind of event.
seed() {
  local dir=build-fuzz/corpus/$1; shift
  mkdir -p "$dir"
  for f in "$@"; do cp -n "$f" "$dir/$(basename "$(dirname "$f")")_$(basename "$f")"; done
}
seed scene data/scenes/*.json data/templates/*.json data/districts/*.json data/showcase/*.json data/characters/*.json data/animations/*.json
seed levels data/levels.json
seed config data/config.json
mkdir -p build-fuzz/corpus/replay
printf '0 key Left\n3 hold Space 4\n5 down 10 20\n6 move 40 20\n7 up\n9 click Canvas/botao\n12 closead\n' \
  >build-fuzz/corpus/replay/seed_all.txt
printf '# a comment\n1 key Right\n2 key Up\n2 key Down\n100 hold Escape 30\n' >build-fuzz/corpus/replay/seed_keys.txt

# A dictionary of the words the data uses (every key, every component type, the names "use"
# and "include" point at), so that mutations speak the loader's language.
python3 - >build-fuzz/data.dict <<'PY'
import json, pathlib
words = set()
def walk(v):
    if isinstance(v, dict):
        for k, x in v.items():
            words.add(k)
            if k in ("type", "use", "include", "library", "extends") and isinstance(x, str):
                words.add(x)
            walk(x)
    elif isinstance(v, list):
        for x in v:
            walk(x)
for f in sorted(pathlib.Path("data").rglob("*.json")):
    walk(json.loads(f.read_text(encoding="utf-8")))
for w in sorted(words):
    print(json.dumps(json.dumps(w)))
PY

status=0
pids=()
for t in "${targets[@]}"; do
  mkdir -p "build-fuzz/findings/$t"
  # -timeout: one input that takes seconds is a hang; -rss_limit_mb: one that takes gigabytes
  # exhausts memory. The largest district is 135 kB, so inputs may grow to 256 kB.
  (cd "build-fuzz/findings/$t" &&
    ../../tools/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=262144 -print_final_stats=1 $([ "$t" = replay ] || echo -dict=../../data.dict) \
      ../../corpus/"$t" >../"$t".log 2>&1) &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    stats=$(grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' \
      "build-fuzz/findings/$t.log" | sed 's/^stat:://' | tr -s ' \n' ' ')
    echo "fuzz $t: ${seconds} s, no finding; $stats corpus $(ls "build-fuzz/corpus/$t" | wc -l) inputs"
  else
    status=1
    echo "fuzz $t: FINDING; see build-fuzz/findings/$t.log:"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "build-fuzz/findings/$t.log" | sed 's/^/  /'
    # The input itself, into the log: a CI machine's findings folder is thrown away with it.
    # Base64 of its first 4 KiB; the fuzz target reads it back from a file with
    # base64 -d >input && build-fuzz/tools/fuzz/fuzz_$t input.
    sed -n 's/.*Test unit written to //p' "build-fuzz/findings/$t.log" | while read -r unit; do
      f=build-fuzz/findings/$t/$unit
      [ -f "$f" ] || continue
      size=$(stat -c %s "$f")
      echo "  input $unit, $size bytes$([ "$size" -le 4096 ] || echo ", the first 4096 of them"), base64:"
      head -c 4096 "$f" | base64 -w 76 | sed 's/^/    /'
    done
  fi
done
exit $status
