#!/bin/bash
# The performance figures in one run: the headless level (real-time factor and time a frame,
# with and without the trace), allocations a frame, the physics with N bodies, a trace line,
# the window's frame figures from --bench-frames under Xvfb (peak RSS measured around it), and
# the phone page's frame rate against a clear-only page and its longest tasks (headless Chromium).
# Timings are the best of three runs; other work on the machine makes them noisy.
#   BUILD=build tools/bench.sh     (a Release or RelWithDebInfo build of lanerun and its bench)
set -u
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
GAME=$BUILD/src/lanerun
BENCH=$BUILD/bench/lanerun_engine_bench
FRAMES=9000
[ -x "$GAME" ] || { echo "bench: no $GAME; build first" >&2; exit 1; }

# "wall cpu" nanoseconds of the best of three headless runs of the first level (best by
# wall time), extra options appended. CPU time (user and system) reads truer on a busy machine.
level_ns() {
  local best="" bestcpu="" d s e t tf cpu
  tf=$(mktemp)
  for _ in 1 2 3; do
    d=$(mktemp -d)
    s=$(date +%s%N)
    /usr/bin/time -o "$tf" -f "%U %S" "$GAME" --headless --scene fase01_3 --set personagem=3 --autoplay \
      --frames $FRAMES --seed 3 --data-dir "$d" "$@" >/dev/null || { echo "bench: the level run failed" >&2; exit 1; }
    e=$(date +%s%N)
    rm -rf "$d"
    t=$((e - s))
    cpu=$(awk '{printf "%.0f", ($1 + $2) * 1e9}' "$tf")
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    if [ -z "$bestcpu" ] || [ "$cpu" -lt "$bestcpu" ]; then bestcpu=$cpu; fi
  done
  rm -f "$tf"
  echo "$best $bestcpu"
}

echo "== headless: $GAME --headless --scene fase01_3 --set personagem=3 --autoplay --frames $FRAMES --seed 3"
plain=$(level_ns)
tracefile=$(mktemp)
traced=$(level_ns --trace "$tracefile")
rm -f "$tracefile"
awk -v p="$plain" -v t="$traced" -v n=$FRAMES 'BEGIN {
  split(p, P, " "); split(t, T, " ")
  game = n / 60.0
  printf "whole process, no trace:  %.0fx real time, %.1f us a frame (CPU time: %.0fx, %.1f us) (goal: 2000x, 8 us)\n",
    game / (P[1] / 1e9), P[1] / 1e3 / n, game / (P[2] / 1e9), P[2] / 1e3 / n
  printf "whole process, --trace:   %.0fx real time, %.1f us a frame (CPU time: %.0fx, %.1f us)\n",
    game / (T[1] / 1e9), T[1] / 1e3 / n, game / (T[2] / 1e9), T[2] / 1e3 / n
  printf "the trace adds:           %.1f us a frame (CPU time: %.1f us) (goal: 2 us)\n", (T[1] - P[1]) / 1e3 / n, (T[2] - P[2]) / 1e3 / n
}'
d=$(mktemp -d)
tf=$(mktemp)
/usr/bin/time -o "$tf" -f "start-up and one frame:   %e s wall, %U s user, %S s system (in the figures above)" \
  "$GAME" --headless --scene fase01_3 --set personagem=3 --autoplay --frames 1 --seed 3 --data-dir "$d" >/dev/null
cat "$tf"
rm -rf "$d" "$tf"

if [ -x "$BENCH" ]; then
  echo "== $BENCH (engine and level frames, CPU time, median of 3; allocations a frame)"
  json=$(mktemp)
  "$BENCH" --benchmark_filter='BM_Level|BM_Frame/|BM_FrameBodies|BM_TraceLine' --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json --benchmark_out="$json" \
    --benchmark_out_format=json >/dev/null 2>&1
  python3 - "$json" <<'PY'
import json, sys
rows = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        rows[b["run_name"]] = b
def us(name):
    # CPU time of the (single-threaded) frame: on a quiet machine the same as the wall time.
    b = rows[name]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale
def allocs(name):
    return rows[name].get("allocs/frame", float("nan"))
lv0, lv1 = "BM_Level/autoplay:0/iterations:2000", "BM_Level/autoplay:1/iterations:2000"
print("level frame (fase01_3, after the opening):  %.1f us without the autoplayer, %.1f us with it" % (us(lv0), us(lv1)))
print("allocations a frame in steady play:          %.1f (engine and rules), %.1f with the autoplayer (goal: 0)" % (allocs(lv0), allocs(lv1)))
print("engine frame, N objects (no game rules):     " + ", ".join(
    "%d -> %.1f us (%.2f allocs)" % (n, us("BM_Frame/%d" % n), allocs("BM_Frame/%d" % n)) for n in (100, 400, 1600)))
bodies = [(n, us("BM_FrameBodies/%d" % n)) for n in (100, 400, 1600)]
print("engine frame, N rigid bodies with colliders: " + ", ".join("%d -> %.3f ms" % (n, t / 1e3) for n, t in bodies)
      + "; time per body x%.2f from 100 to 1600 (goal: linear, x1)" % ((bodies[2][1] / 1600) / (bodies[0][1] / 100)))
print("trace line:                                  %.2f us, %.2f allocations" % (us("BM_TraceLine"), allocs("BM_TraceLine")))
PY
  rm -f "$json"
else
  echo "bench: no $BENCH (Google Benchmark missing?): allocation, N-body and trace-line figures skipped"
fi

echo "== window: fase01_2 under Xvfb (Mesa llvmpipe), --bench-frames 600"
if command -v xvfb-run >/dev/null; then
  d=$(mktemp -d)
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' \
    /usr/bin/time -f "window peak RSS: %M KB (goal: a bare SDL+GL window + 24 MB)" \
    "$GAME" --scene fase01_2 --set personagem=2 --autoplay --seed 3 --bench-frames 600 --data-dir "$d" 2>&1 |
    grep -E '^(bench|window)'
  rm -rf "$d"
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
