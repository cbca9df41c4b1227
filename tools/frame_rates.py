#!/usr/bin/env python3
"""Plays every level with the autoplayer at several frame rates and prints a table of wins.

Each run is one level scene played headless from its start, for one character, one seed and
one fixed frame delta (--dt 1/RATE). The run's trace is read as it is written; the run ends at
the level's result (a final level counts as won once its finale or ending is on, as the story's
progress lines count it) and the game is stopped there. What cost the runner on the way is
listed as hits: a low or high obstacle's reaction, a crash (wall, hole, slide into an
obstacle, jump into one) or a catch, with the second and the place along the street.

This is a measurement, not a test: it prints what it saw and always exits 0 when the runs ran.

  tools/frame_rates.py [--bin build/src/lanerun] [--levels 1,2] [--rates 15,30,60,120]
                       [--seeds 1,2,3] [--characters 1,2,3,4] [--jobs 4] [--json out.json]
                       [--compare before.json]
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "data" / "levels.json"
# A level is over well within this much game time; a run that lasts longer is reported as
# unfinished rather than waited for.
MAX_SECONDS = 240


def levels():
    rows = json.loads(TABLE.read_text(encoding="utf-8"))["levels"]
    return {r["number"]: r for r in rows}


def play(binary, level, character, rate, seed):
    """One run: its outcome, stars, seconds in the level and the hits on the way."""
    scene = "fase%02d_%d" % (level, character)
    with tempfile.TemporaryDirectory(prefix="lanerun-rates-") as work:
        fifo = os.path.join(work, "trace")
        os.mkfifo(fifo)
        cmd = [binary, "--headless", "--autoplay", "--scene", scene, "--set", "personagem=%d" % character,
               "--seed", str(seed), "--dt", repr(1.0 / rate), "--frames", str(MAX_SECONDS * rate),
               "--data-dir", os.path.join(work, "store"), "--trace", fifo]
        proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        result = {"level": level, "character": character, "rate": rate, "seed": seed,
                  "outcome": "unfinished", "stars": 0, "seconds": 0.0, "hits": []}
        try:
            with open(fifo, encoding="utf-8") as trace:
                result.update(read(trace, scene, rate))
        finally:
            proc.kill()
            _, err = proc.communicate()
        if result["outcome"] == "unfinished" and proc.returncode not in (0, -9):
            said = err.decode(errors="replace").strip().splitlines()
            result["outcome"] = "failed (%d): %s" % (proc.returncode, said[-1] if said else "no message")
        return result


def read(trace, scene, rate):
    """Follows a trace until the level's result; returns what it found."""
    hits = []
    last = None
    frames = 0
    for line in trace:
        d = json.loads(line)
        if d["scene"] != scene:
            if frames:
                break  # left the level: the result came before
            continue
        frames += 1
        seconds = frames / rate
        if last is not None and frames > 2:
            where = "z %.1f lane %d" % (d["player.posicao_player"][2], d["player.posicao"])
            if d["player.tempo_animacao_danoBAIXO"] > last["player.tempo_animacao_danoBAIXO"] + 0.1:
                hits.append((round(seconds, 2), "low", where))
            if d["player.tempo_animacao_danoALTO"] > last["player.tempo_animacao_danoALTO"] + 0.1:
                hits.append((round(seconds, 2), "high", where))
            if d["player.parede"] and not last["player.parede"]:
                hits.append((round(seconds, 2), "crash", where))
            if not d["player.itens"] and last["player.itens"]:
                hits.append((round(seconds, 2), "missed item", where))
        last = d
        # The first frames still show the last scene's flags.
        if frames <= 2:
            continue
        won = d["fase.atvVITORIA"] or d["fase.atvVITORIA_FINAL"] or d["instanciarPLANO.atv_final"]
        if won:
            return {"outcome": "won", "stars": d["player.pontuacao"], "seconds": round(seconds, 1), "hits": hits}
        if d["fase.atvDERROTA"]:
            return {"outcome": "lost", "stars": 0, "seconds": round(seconds, 1), "hits": hits}
    return {"seconds": round(frames / rate, 1), "hits": hits}


def table(results, rows, rates):
    """Wins per level and rate, then the lost runs and where their hits were."""
    out = []
    head = "%-20s" % "level" + "".join("%14s" % ("%d fps" % r) for r in rates)
    out.append(head)
    out.append("-" * len(head))
    total = {r: [0, 0] for r in rates}
    for number in sorted({x["level"] for x in results}):
        cells = []
        for r in rates:
            runs = [x for x in results if x["level"] == number and x["rate"] == r]
            won = [x for x in runs if x["outcome"] == "won"]
            hits = sum(len(x["hits"]) for x in runs)
            total[r][0] += len(won)
            total[r][1] += len(runs)
            cells.append("%14s" % ("%d/%d h%d" % (len(won), len(runs), hits)))
        out.append("%-20s" % ("%d %s" % (number, rows[number]["key"]))[:20] + "".join(cells))
    out.append("-" * len(head))
    out.append("%-20s" % "all" + "".join("%14s" % ("%d/%d" % tuple(total[r])) for r in rates))
    out.append("")
    out.append("(won/runs, and hN: the hits of all those runs: lives lost, crashes and missed items)")
    lost = [x for x in results if x["outcome"] != "won"]
    if lost:
        out.append("")
        out.append("runs not won:")
    for x in sorted(lost, key=lambda x: (x["level"], x["rate"], x["character"], x["seed"])):
        hits = "; ".join("%.2fs %s (%s)" % h for h in x["hits"][:6])
        more = " ..." if len(x["hits"]) > 6 else ""
        out.append("  level %d, %d fps, character %d, seed %d: %s after %.1f s; %s%s" %
                   (x["level"], x["rate"], x["character"], x["seed"], x["outcome"], x["seconds"], hits or "no hit", more))
    return "\n".join(out)


def compare(before, after, rates):
    """Per level and rate, wins before -> after."""
    out = ["", "before -> after (wins):"]
    key = lambda x: (x["level"], x["rate"])
    b, a = {}, {}
    for src, dst in ((before, b), (after, a)):
        for x in src:
            dst.setdefault(key(x), [0, 0])
            dst[key(x)][1] += 1
            dst[key(x)][0] += x["outcome"] == "won"
    for number in sorted({x["level"] for x in after}):
        cells = []
        for r in rates:
            bw = b.get((number, r), [0, 0])
            aw = a.get((number, r), [0, 0])
            cells.append("%14s" % ("%d -> %d" % (bw[0], aw[0])))
        out.append("%-20s" % ("level %d" % number) + "".join(cells))
    return "\n".join(out)


def numbers(text):
    return [int(v) for v in text.split(",") if v]


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin", default=str(ROOT / "build" / "src" / "lanerun"))
    p.add_argument("--levels", default="1,2,3,4,5,6,7,8,9,10,11,12")
    p.add_argument("--rates", default="15,30,60,120")
    p.add_argument("--seeds", default="1,2,3")
    p.add_argument("--characters", default="1,2,3,4")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--json", help="write every run's result here")
    p.add_argument("--compare", help="a --json file of an earlier run, to print wins before and after")
    a = p.parse_args()
    rows = levels()
    rates = numbers(a.rates)
    runs = [(l, c, r, s) for l in numbers(a.levels) for r in rates for c in numbers(a.characters)
            for s in numbers(a.seeds)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        futures = [pool.submit(play, a.bin, *run) for run in runs]
        for n, f in enumerate(concurrent.futures.as_completed(futures), 1):
            results.append(f.result())
            print("\r%d/%d runs" % (n, len(runs)), end="", file=sys.stderr, flush=True)
    print(file=sys.stderr)
    print(table(results, rows, rates))
    if a.compare:
        print(compare(json.loads(pathlib.Path(a.compare).read_text()), results, rates))
    if a.json:
        pathlib.Path(a.json).write_text(json.dumps(results, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
