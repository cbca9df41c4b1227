#!/bin/bash
# The performance figures of docs/PERFORMANCE.md in one run. This machine's speed changes from
# minute to minute, so the steady figures are instruction counts from callgrind, which do not,
# and times are the best of several runs. With REF naming another build folder (the branch's
# base, say), every figure is also measured for it in the same run, turn about, with the ratio.
# Last, the phone page's frame rate against a clear-only page and its longest tasks.
#   BUILD=build REF=/path/to/base/build tools/bench.sh
# BUILD and REF are Release or RelWithDebInfo builds (lanerun, and lanerun_engine_bench where
# Google Benchmark is installed). Needs valgrind; hyperfine and strace where present.
set -u
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
REF=${REF:-}
N=2400  # marginal frames: frames N -> 2N, so start-up and the level's load cancel
[ -x "$BUILD/src/lanerun" ] || { echo "bench: no $BUILD/src/lanerun; build first" >&2; exit 1; }
[ -z "$REF" ] || [ -x "$REF/src/lanerun" ] || { echo "bench: no $REF/src/lanerun" >&2; exit 1; }
builds=("$BUILD")
[ -n "$REF" ] && builds+=("$REF")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
LEVEL=(--headless --scene fase01_3 --set personagem=3 --autoplay --seed 3)

# Prints "figure: value" for the build, and for the reference with the ratio when there is one.
# Each measure is a function of the binary that prints one number.
row() {
  local label=$1 unit=$2 fn=$3 a b
  a=$("$fn" "$BUILD/src/lanerun")
  if [ -n "$REF" ]; then
    b=$("$fn" "$REF/src/lanerun")
    awk -v l="$label" -v u="$unit" -v a="$a" -v b="$b" \
      'BEGIN { printf "%-58s %12s %s   reference %12s   ratio %.3f\n", l, a, u, b, (b > 0 ? a / b : 0) }'
  else
    printf "%-58s %12s %s\n" "$label" "$a" "$unit"
  fi
}

# Instructions of frames 1..n of the level, as callgrind counts them.
instructions() {
  local bin=$1 n=$2 d
  d=$(mktemp -d -p "$work")
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$bin" "${LEVEL[@]}" --frames "$n" --data-dir "$d" \
    2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
marginal_instructions() {
  local a b
  a=$(instructions "$1" $N)
  b=$(instructions "$1" $((2 * N)))
  echo $(((b - a) / N))
}

# Best of five wall times, in microseconds, of frames 1..n of the level.
best_time() {
  local bin=$1 n=$2 best="" s e t d
  for _ in 1 2 3 4 5; do
    d=$(mktemp -d -p "$work")
    s=$(date +%s%N)
    "$bin" "${LEVEL[@]}" --frames "$n" --data-dir "$d" >/dev/null
    e=$(date +%s%N)
    t=$(((e - s) / 1000))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  echo "$best"
}
marginal_time() {
  local a b
  a=$(best_time "$1" $N)
  b=$(best_time "$1" $((2 * N)))
  awk -v a="$a" -v b="$b" -v n=$N 'BEGIN { printf "%.2f", (b - a) / n }'
}

# Instructions of building the scene fase09_3 (the largest level), the build alone: the first
# build of a process (its data files read and parsed), and one of the engine bench's ten
# rebuilds with the files kept (the scene before it torn down), as a restart builds it.
build_instructions_cold() {
  local d
  d=$(mktemp -d -p "$work")
  valgrind --tool=callgrind --callgrind-out-file="$work/cgb.out" --collect-atstart=no \
    --toggle-collect='game::Content::build*' "$1" --headless --scene fase09_3 --set personagem=3 --frames 1 \
    --data-dir "$d" 2>&1 >/dev/null | awk '/Collected/ { print $4 }'
}
build_instructions_warm() {
  local bench
  bench=$(dirname "$1")/../bench/lanerun_engine_bench
  [ -x "$bench" ] || { echo 0; return; }
  valgrind --tool=callgrind --callgrind-out-file="$work/cgw.out" --collect-atstart=no \
    --toggle-collect='game::Session::start*' "$bench" --benchmark_filter='BM_LevelScene/9/' 2>&1 >/dev/null |
    awk '/Collected/ { print int($4 / 10) }'
}

# The whole process with --frames 1 and an existing store, fastest of 11, in milliseconds.
startup() {
  local d best="" s e t
  d=$(mktemp -d -p "$work")
  "$1" --headless --frames 1 --data-dir "$d" >/dev/null
  if command -v hyperfine >/dev/null; then
    hyperfine -N -w 1 -r 11 --export-json "$work/h.json" "$1 --headless --frames 1 --data-dir $d" >/dev/null 2>&1
    python3 -c "import json,sys; print('%.2f' % (json.load(open(sys.argv[1]))['results'][0]['min'] * 1e3))" "$work/h.json"
    return
  fi
  for _ in $(seq 11); do
    s=$(date +%s%N)
    "$1" --headless --frames 1 --data-dir "$d" >/dev/null
    e=$(date +%s%N)
    t=$(((e - s) / 1000))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
  done
  awk -v t="$best" 'BEGIN { printf "%.2f", t / 1000 }'
}

# fdatasync and fsync calls on a fresh store before frame 0 ends (the trace's first line),
# "before/all".
fresh_syncs() {
  local d
  d=$(mktemp -d -p "$work")
  strace -f -e trace=fsync,fdatasync,write -o "$work/st.txt" "$1" --headless --scene fase01_3 --set personagem=3 \
    --frames 1 --data-dir "$d/store" --trace "$d/t.jsonl" >/dev/null 2>&1
  awk '/sync\(/ { all++; if (!traced) before++ } /write\(.*"\{\\"frame\\"/ { traced = 1 }
       END { printf "%d/%d", before, all }' "$work/st.txt"
}
fresh_syncs_before() { fresh_syncs "$1" | cut -d/ -f1; }
fresh_syncs_all() { fresh_syncs "$1" | cut -d/ -f2; }

# The whole story headless (no display): peak resident memory in KB, and seconds.
story() {
  local d
  d=$(mktemp -d -p "$work")
  env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -o "$work/story.txt" -f "%M %e" "$1" --data-dir "$d" >/dev/null 2>&1
  cat "$work/story.txt"
}
story_kb() { story "$1" | cut -d' ' -f1; }
story_s() { story "$1" | cut -d' ' -f2; }

echo "== $BUILD${REF:+ against $REF}"
echo "-- headless level: ${LEVEL[*]}, marginal frames $N -> $((2 * N))"
row "instructions a frame (callgrind)" "" marginal_instructions
row "time a frame, best of 5 (us)" "" marginal_time
echo "-- start-up and scene builds"
row "start-up, --frames 1, existing store, fastest of 11 (ms)" "" startup
if command -v strace >/dev/null; then
  row "syncs on a fresh store before frame 0" "" fresh_syncs_before
  row "syncs on a fresh store, the whole run of one frame" "" fresh_syncs_all
fi
row "building fase09_3, files parsed, instructions (callgrind)" "" build_instructions_cold
row "building fase09_3, files kept, instructions (callgrind)" "" build_instructions_warm
echo "-- the whole story headless"
row "peak resident memory (KB)" "" story_kb
row "seconds" "" story_s

# The engine bench of each build: level frames with their allocations, and every level scene
# built (CPU time, median of 3).
for b in "${builds[@]}"; do
  bench=$b/bench/lanerun_engine_bench
  if [ ! -x "$bench" ]; then
    echo "bench: no $bench (Google Benchmark missing?): allocation and scene-build figures skipped for $b"
    continue
  fi
  echo "-- $bench"
  "$bench" --benchmark_filter='BM_Level/|BM_LevelScene|BM_Frame/|BM_FrameBodies|BM_TraceLine' \
    --benchmark_repetitions=3 --benchmark_format=json --benchmark_out="$work/b.json" --benchmark_out_format=json \
    >/dev/null 2>&1
  python3 - "$work/b.json" <<'PY'
import json, sys
runs = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        runs.setdefault(b["run_name"], []).append(b)
def median(name, key):
    v = sorted(r[key] for r in runs[name])
    return v[len(v) // 2]
def ms(name):
    b = runs[name][0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
    return median(name, "cpu_time") * scale
for auto in (0, 1):
    name = "BM_Level/autoplay:%d/iterations:2000" % auto
    if name not in runs:
        continue
    items = sorted(set(r.get("items", -1) for r in runs[name]))
    print("level frame, frames 61..2060, %s the autoplayer: %.2f us; allocations: %.2f a frame, worst frame %d, "
          "%d frames allocate (items %s in every repetition)" % (
              "with" if auto else "without", ms(name) * 1e3, median(name, "allocs/frame"),
              median(name, "worst frame allocs"), median(name, "frames allocating"),
              "/".join("%d" % i for i in items)))
scenes = [n for n in runs if n.startswith("BM_LevelScene/")]
if scenes:
    print("level scenes built (ms, allocations): " + ", ".join(
        "%s %.2f (%dk)" % (runs[n][0].get("label", n), ms(n), median(n, "allocs/frame") / 1000)
        for n in sorted(scenes, key=lambda n: int(n.split("/")[1]))))
if "BM_Frame/100" in runs:
    print("engine frame, N objects: " + ", ".join(
        "%d -> %.1f us (%.2f allocs)" % (n, ms("BM_Frame/%d" % n) * 1e3, median("BM_Frame/%d" % n, "allocs/frame"))
        for n in (100, 400, 1600)))
if "BM_FrameBodies/100" in runs:
    bodies = [(n, ms("BM_FrameBodies/%d" % n)) for n in (100, 400, 1600)]
    print("engine frame, N rigid bodies: " + ", ".join("%d -> %.3f ms" % b for b in bodies)
          + "; time per body x%.2f from 100 to 1600" % ((bodies[2][1] / 1600) / (bodies[0][1] / 100)))
if "BM_TraceLine" in runs:
    print("trace line: %.2f us, %.2f allocations" % (ms("BM_TraceLine") * 1e3, median("BM_TraceLine", "allocs/frame")))
PY
done

echo "== window: fase01_2 under Xvfb (Mesa llvmpipe), --bench-frames 600"
if command -v xvfb-run >/dev/null; then
  d=$(mktemp -d -p "$work")
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' \
    /usr/bin/time -f "window peak RSS: %M KB" \
    "$BUILD/src/lanerun" --scene fase01_2 --set personagem=2 --autoplay --seed 3 --bench-frames 600 --data-dir "$d" 2>&1 |
    grep -E '^(bench|window)'
else
  echo "bench: no xvfb-run: window figures skipped"
fi

# The phone page: its level against a clear-only page in the same headless Chromium, and the
# longest tasks of its thread (tools/web/bench.mjs; tools/web.sh --build makes the page and
# tools/web.sh --test installs Playwright).
echo "== phone page: ${WEB_SITE:-build-web/site} in headless Chromium (tools/web/bench.mjs)"
if [ -f "${WEB_SITE:-build-web/site}/index.html" ] && [ -d tools/web/node_modules/playwright-core ] && command -v chromium >/dev/null; then
  node tools/web/bench.mjs "${WEB_SITE:-build-web/site}"
else
  echo "bench: no web build, no Playwright or no chromium (tools/web.sh --test makes them): phone page figures skipped"
fi
