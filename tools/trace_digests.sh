#!/usr/bin/env bash
# Digests of the bot's traces: the whole story for each character and the first level's four
# scenes, each on a fresh store. Run it with the build before and after a change that must not
# alter play, and compare the two outputs line by line (the traces themselves are hundreds of MB).
# usage: tools/trace_digests.sh [BIN] [SEED]
set -euo pipefail
bin=${1:-build/src/lanerun}
seed=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # name, then the options of the run
  local name=$1; shift
  rm -rf "$work/store" "$work/t.jsonl"
  "$bin" --headless --autoplay --seed "$seed" --data-dir "$work/store" --trace "$work/t.jsonl" "$@" \
    >"$work/out" 2>&1 || { echo "$name: exit $?"; tail -3 "$work/out"; return; }
  echo "$name $(sha256sum <"$work/t.jsonl" | cut -c1-16) $(wc -l <"$work/t.jsonl") frames; $(tail -1 "$work/out")"
}
for c in 1 2 3 4; do
  run "story_$c" --bot-character "$c" --frames 200000
done
for c in 1 2 3 4; do
  run "fase01_$c" --scene "fase01_$c" --set "personagem=$c" --frames 9000
done
