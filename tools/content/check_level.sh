#!/bin/bash
# Plays a level scene with the autoplayer for the four characters and ten seeds, then once
# with no input, and prints how each run ended, the level's stored value and, for the
# no-input run, its wall time and peak memory.
#   tools/content/check_level.sh [lanerun binary] [scene family, e.g. fase01] [level key]
set -u
BIN=${1:-build/src/lanerun}
FAMILY=${2:-fase01}
KEY=${3:-ICOARACI}
SCENE=${FAMILY}_3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

last() {  # field of the trace's last line
  tail -1 "$1" | python3 -c "import json,sys; d=json.loads(sys.stdin.read()); print(d['$2'])"
}

won=0
for c in 1 2 3 4; do
  for s in 1 2 3 4 5 6 7 8 9 10; do
    d=$WORK/c$c-s$s
    mkdir -p "$d"
    settings=$("$BIN" --headless --scene "$SCENE" --autoplay --frames 9000 --seed $s --set personagem=$c \
      --data-dir "$d" --trace "$d/t.jsonl" --print-settings | tail -1)
    v=$(last "$d/t.jsonl" fase.atvVITORIA)
    stored=$(echo "$settings" | python3 -c "import json,sys; print(json.loads(sys.stdin.read()).get('$KEY', 0))")
    echo "personagem=$c seed=$s fase.atvVITORIA=$v $KEY=$stored"
    [ "$v" = "True" ] && [ "$stored" -ge 2 ] && won=$((won + 1))
  done
done
echo "won: $won of 40"

d=$WORK/idle
mkdir -p "$d"
/usr/bin/time -v "$BIN" --headless --scene "$SCENE" --set personagem=3 --autoplay --frames 9000 --trace "$d/t.jsonl" --print-settings \
  --data-dir "$d" 2>"$d/time.txt" >/dev/null
echo "autoplay run: $(grep -E 'Elapsed' "$d/time.txt" | sed 's/.*: //') wall, $(grep 'Maximum resident' "$d/time.txt" | sed 's/.*: //') kB peak"
rm -rf "$d" && mkdir -p "$d"
/usr/bin/time -v "$BIN" --headless --scene "$SCENE" --set personagem=3 --frames 9000 --trace "$d/t.jsonl" --print-settings \
  --data-dir "$d" 2>"$d/time.txt" >/dev/null
echo "no input: fase.atvDERROTA=$(last "$d/t.jsonl" fase.atvDERROTA)," \
  "$(grep -E 'Elapsed' "$d/time.txt" | sed 's/.*: //') wall, $(grep 'Maximum resident' "$d/time.txt" | sed 's/.*: //') kB peak"
