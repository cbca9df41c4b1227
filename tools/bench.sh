#!/bin/bash
# The performance figures of docs/PERFORMANCE.md in one run. This machine's speed changes from
# minute to minute, so the steady figures are instruction counts from callgrind, which do not,
# and times are the best of several runs. With REF naming another build folder (the branch's
# base, say), every figure is also measured for it in the same run, turn about, with the ratio.
# Last, the phone page's frame rate against a clear-only page and its longest tasks.
#   BUILD=build REF=/path/to/base/build tools/bench.sh
# PARTS picks some of headless, window and page (all three unless given), e.g. PARTS=window.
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
PARTS=${PARTS:-headless,window,page}
want() { [[ ",$PARTS," == *",$1,"* ]]; }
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
if want headless; then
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

fi

# The window against its floor, in one display (one Xvfb, Mesa llvmpipe, 1280x720): the game's
# bench (each frame of the game followed in the same window by the one-triangle reference and a
# bare clear) and the bare window program (the same window drawing only the reference), run turn
# about ROUNDS times; the medians of each figure, the start and the memory against the bare
# program's. The allocation counter is preloaded into the game where it was built.
ROUNDS=${ROUNDS:-3}
# One script for the whole series, so that every run shares the one display: ROUNDS times each
# build's game and then the bare program, their "bench_" lines kept in OUT.N (N the build's
# place) as "game ..." and "bare ...", the bare program's copied to every build's file.
cat >"$work/rounds.sh" <<'SH'
out=$1 rounds=$2 work=$3 bare=$4
shift 4
for _ in $(seq "$rounds"); do
  i=0
  for b in "$@"; do
    counter=$b/bench/liblanerun_alloc_counter.so
    [ -f "$counter" ] || counter=
    d=$(mktemp -d -p "$work")
    env ${counter:+LD_PRELOAD=$counter} "$b/src/lanerun" --scene fase01_2 --set personagem=2 --autoplay --seed 3 \
      --bench-frames 600 --data-dir "$d" 2>/dev/null | grep '^bench_' | sed 's/^/game /' >>"$out.$i"
    i=$((i + 1))
  done
  "$bare" 600 2>/dev/null | grep '^bench_' | sed 's/^/bare /' >"$work/bare.txt"
  i=0
  for b in "$@"; do cat "$work/bare.txt" >>"$out.$i"; i=$((i + 1)); done
done
SH
want window && echo "== window: fase01_2 under Xvfb (Mesa llvmpipe, 1280x720), --bench-frames 600 beside the bare window, $ROUNDS rounds, turn about"
bare=$BUILD/bench/lanerun_bare_window  # the one floor for every build
if ! want window; then
  :
elif ! command -v xvfb-run >/dev/null; then
  echo "bench: no xvfb-run: window figures skipped"
elif [ ! -x "$bare" ]; then
  echo "bench: no $bare: window figures skipped"
else
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' \
    bash "$work/rounds.sh" "$work/window" "$ROUNDS" "$work" "$bare" "${builds[@]}"
  i=0
  for b in "${builds[@]}"; do
    echo "-- $b"
    python3 - "$work/window.$i" <<'PY'
import sys
runs = {}
for line in open(sys.argv[1]):
    who, kv = line.split(" ", 1)
    k, v = kv.split(":", 1)
    try:
        runs.setdefault((who, k.strip()), []).append(float(v))
    except ValueError:
        pass  # the size
def med(who, k):
    v = sorted(runs.get((who, k), []))
    return v[len(v) // 2] if v else None
def show(label, value, fmt="%.2f"):
    print("%-62s %s" % (label, "-" if value is None else fmt % value))
print("median of %d rounds" % len(runs.get(("game", "bench_frame_median_ms"), [])))
g, bare = med("game", "bench_frame_median_ms"), med("bare", "bench_frame_median_ms")
show("game frame, median (ms)", g, "%.3f")
show("reference in the same window, median (ms)", med("game", "bench_reference_median_ms"), "%.3f")
show("game frame / reference, same window, turn about", med("game", "bench_frame_over_reference"))
show("game frame / bare clear, same window, turn about", med("game", "bench_frame_over_bare"))
show("bare window program, frame median (ms)", bare, "%.3f")
show("game frame / bare window program", g / bare if g and bare else None)
ff, bff = med("game", "bench_first_frame_ms"), med("bare", "bench_first_frame_ms")
show("exec to the first frame shown (ms)", ff, "%.1f")
show("bare window program, exec to the first frame (ms)", bff, "%.1f")
show("first frame, game - bare (ms)", ff - bff if ff is not None and bff is not None else None, "%+.1f")
rss, brss = med("game", "bench_peak_rss_mb"), med("bare", "bench_peak_rss_mb")
show("peak resident memory (MB)", rss, "%.1f")
show("bare window program, peak resident memory (MB)", brss, "%.1f")
show("peak memory, game - bare (MB)", rss - brss if rss is not None and brss is not None else None, "%+.1f")
show("allocations a frame, window (renderer, driver, display)", med("game", "bench_window_allocs_per_frame"))
show("allocations a frame, the reference's (driver, display)", med("game", "bench_reference_allocs_per_frame"))
show("allocations a frame, the game's", med("game", "bench_game_allocs_per_frame"))
show("triangles, last frame", med("game", "bench_last_frame_triangles"), "%.0f")
PY
    i=$((i + 1))
  done
fi

# The phone page: its level against a clear-only page in the same headless Chromium, and the
# longest tasks of its thread (tools/web/bench.mjs; tools/web.sh --build makes the page and
# tools/web.sh --test installs Playwright).
want page || exit 0
echo "== phone page: ${WEB_SITE:-build-web/site} in headless Chromium (tools/web/bench.mjs)"
if [ -f "${WEB_SITE:-build-web/site}/index.html" ] && [ -d tools/web/node_modules/playwright-core ] && command -v chromium >/dev/null; then
  node tools/web/bench.mjs "${WEB_SITE:-build-web/site}"
else
  echo "bench: no web build, no Playwright or no chromium (tools/web.sh --test makes them): phone page figures skipped"
fi
