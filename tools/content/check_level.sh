#!/bin/bash
# Plays a level scene with the autoplayer for the four characters and ten seeds, then once
# with no input, and prints how each run ended, the level's stored value and, for the
# no-input run, its wall time and peak memory. How a run ended is read from the trace's last
# frame in the level's own scene: after a win the autoplayer goes on to the next level.
# A final level (kind final_chase or last in the level table) is won into an ending, not a
# result screen, and stores nothing: there a run counts as won when its trace reaches the
# level's target with three stars.
#   tools/content/check_level.sh [lanerun binary] [scene family, e.g. fase01] [level key]
set -u
BIN=${1:-build/src/lanerun}
FAMILY=${2:-fase01}
KEY=${3:-ICOARACI}
SCENE=${FAMILY}_3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

TABLE=$(dirname "$0")/../../data/levels.json

last() {  # field of the trace's last line in the level's scene
  python3 - "$1" "$2" "$SCENE" <<'PY'
import json, sys
value = None
for line in open(sys.argv[1]):
    d = json.loads(line)
    if d["scene"] == sys.argv[3]:
        value = d[sys.argv[2]]
print(value)
PY
}

# final TARGET, or nothing for a level that ends on its result screen.
final=$(python3 - "$TABLE" "$KEY" <<'PY'
import json, sys
for row in json.load(open(sys.argv[1], encoding="utf-8"))["levels"]:
    if row["key"] == sys.argv[2] and row.get("kind") in ("final_chase", "last"):
        print(row["target"])
PY
)

reached() {  # stars when the trace first reached the target in the level's scene, else 0
  python3 - "$1" "$final" "$SCENE" <<'PY'
import json, sys
for line in open(sys.argv[1]):
    d = json.loads(line)
    if d["scene"] == sys.argv[3] and d["player.mangas"] >= int(sys.argv[2]):
        print(d["player.pontuacao"])
        break
else:
    print(0)
PY
}

won=0
for c in 1 2 3 4; do
  for s in 1 2 3 4 5 6 7 8 9 10; do
    d=$WORK/c$c-s$s
    mkdir -p "$d"
    settings=$("$BIN" --headless --scene "$SCENE" --autoplay --frames 9000 --seed $s --set personagem=$c \
      --data-dir "$d" --trace "$d/t.jsonl" --print-settings | tail -1)
    if [ -n "$final" ]; then
      stars=$(reached "$d/t.jsonl")
      echo "personagem=$c seed=$s target $final reached with stars=$stars"
      [ "$stars" -eq 3 ] && won=$((won + 1))
      continue
    fi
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
