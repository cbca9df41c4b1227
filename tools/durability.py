#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments and checks that its settings file survives.

Each trial starts the headless game with the autoplayer, either inside a level (a level picked
at random, for a random character) or from the opening logo (the menus, the level select, the
levels and the scene changes between them), and kills it after a random time. Then:
  - SQLite's PRAGMA integrity_check must say "ok";
  - no level's stored result may have gone down (the store carries over from trial to trial,
    in a few chains run side by side, so a later kill could lose what an earlier run kept);
  - every win that the run's trace shows as played (the trace line of a frame is written after
    the frame, in which a win is committed) must be stored with at least its stars;
  - the next run must open the store without calling it damaged.

  tools/durability.py [--trials N] [--jobs J] [--bin PATH] [--seed S] [--max-delay SECONDS]

Exits 1 naming every trial that failed, 0 when none did.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def usable_cpus():
    """The CPUs this process may run on (taskset, a container's cpuset), not the machine's count."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # a system without affinity masks
        return os.cpu_count() or 2


WIN_FLAGS = ("fase.atvVITORIA", "fase.atvVITORIA_FINAL", "instanciarPLANO.atv_final")
# The stored value of a win by its stars (state/keys.hpp: one star 2, three stars 4).
STARS_VALUE = {1: 2, 2: 3, 3: 4}


def level_keys():
    with open(os.path.join(ROOT, "data", "levels.json"), encoding="utf-8") as f:
        return {row["number"]: row["key"] for row in json.load(f)["levels"]}


def read_store(path):
    """The integrity check's verdict and the stored integers, read as SQLite reads them."""
    if not os.path.exists(path):
        return "ok", {}
    # Read-write: a kill in the middle of a write leaves a hot journal, which whoever opens the
    # file next rolls back, as the game's next run would.
    con = sqlite3.connect(path, timeout=5)
    try:
        verdict = "; ".join(r[0] for r in con.execute("PRAGMA integrity_check"))
        values = {k: v for k, v in con.execute("SELECT key, ival FROM settings WHERE ival IS NOT NULL")}
    except sqlite3.DatabaseError as e:
        return f"unreadable: {e}", {}
    finally:
        con.close()
    return verdict, values


def wins_in_trace(path, keys):
    """(key, stored value at least) for every level won in the frames that reached the trace."""
    wins = []
    scene, armed = None, False
    with open(path, "rb") as f:
        for raw in f:
            if not raw.endswith(b"\n"):
                break  # the line the kill cut short
            frame = json.loads(raw)
            name = frame["scene"]
            if name != scene:
                scene = name
                # A visit counts a win that starts in it, not flags left over from before.
                armed = not any(frame.get(k) for k in WIN_FLAGS)
            if not (armed and name.startswith("fase") and any(frame.get(k) for k in WIN_FLAGS)):
                continue
            armed = False
            stars = frame.get("player.pontuacao", 0)
            if stars in STARS_VALUE:
                wins.append((keys[int(name[4:6])], STARS_VALUE[stars], frame["frame"]))
    return wins


class TraceWatch:
    """Follows a trace as the game writes it: has a level been won, how many scene changes."""

    def __init__(self, path):
        self.path, self.offset, self.rest = path, 0, b""
        self.won, self.changes, self.scene = False, 0, None

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            scene = line[line.find(b'"scene":') : line.find(b'","dt"')]
            if scene != self.scene:
                if self.scene is not None:
                    self.changes += 1
                self.scene = scene
            if b'"fase.atvVITORIA":true' in line or b'"fase.atvVITORIA_FINAL":true' in line:
                self.won = True


class Chain:
    """One settings file that trial after trial kills the game over."""

    def __init__(self, index, args, keys, work):
        self.index, self.args, self.keys = index, args, keys
        self.dir = os.path.join(work, f"chain{index}")
        self.store = os.path.join(self.dir, "settings.db")
        os.makedirs(self.dir)
        self.failures = []
        self.kills = 0
        self.wins_checked = 0

    def trial(self, number, rng):
        level_values = lambda values: {k: v for k, v in values.items() if k in self.keys.values()}
        _, before = read_store(self.store)
        before = level_values(before)
        trace = os.path.join(self.dir, "trace.jsonl")
        cmd = [self.args.bin, "--headless", "--autoplay", "--data-dir", self.dir, "--trace", trace,
               "--seed", str(rng.randrange(1 << 31))]
        mode = rng.choice(("at random", "after a win", "after a scene change"))
        if mode == "after a win" or (mode == "at random" and rng.random() < 0.5):
            character = rng.randint(1, 4)
            where = f"fase{rng.randint(1, len(self.keys)):02d}_{character}"
            cmd += ["--scene", where, "--set", f"personagem={character}", "--bot-character", str(character)]
        else:
            where = "the opening logo"
            cmd += ["--bot-character", str(rng.randint(1, 4))]
        # The moment: any, or just after the trace shows a win or the n-th scene change, where
        # what was just committed is most at risk.
        delay = rng.uniform(0.02, self.args.max_delay)
        changes = rng.randint(1, 6)
        after = rng.uniform(0, 0.03)
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        started = time.time()
        watch = TraceWatch(trace)
        while p.poll() is None:
            now = time.time() - started
            if mode == "at random":
                due = now >= delay
            else:
                watch.read()
                seen = watch.won if mode == "after a win" else watch.changes >= changes
                due = now >= 3 * self.args.max_delay
                if seen:
                    time.sleep(after)
                    due = True
            if due:
                p.send_signal(signal.SIGKILL)
                self.kills += 1
                delay = time.time() - started
                break
            time.sleep(0.002)
        p.wait()
        err = p.stderr.read().decode("utf-8", "replace")
        p.stderr.close()
        label = f"trial {number} (chain {self.index}, from {where}, killed {mode} after {delay:.2f} s)"
        if "damaged" in err or "AddressSanitizer" in err or "runtime error" in err:
            self.failures.append(f"{label}: the game said: {err.strip()}")
        verdict, after = read_store(self.store)
        if verdict != "ok":
            self.failures.append(f"{label}: integrity_check: {verdict}")
            return
        for key, value in before.items():
            if after.get(key, 0) < value:
                self.failures.append(f"{label}: {key} was stored as {value}, now {after.get(key)}")
        for key, value, frame in wins_in_trace(trace, self.keys):
            self.wins_checked += 1
            if after.get(key, 0) < value:
                self.failures.append(f"{label}: {key} won in frame {frame} (value {value}), stored {after.get(key)}")

    def finish(self):
        """The store after the last kill opens as a healthy one."""
        p = subprocess.run([self.args.bin, "--headless", "--frames", "1", "--data-dir", self.dir, "--print-settings"],
                           capture_output=True, text=True, timeout=60)
        if p.returncode != 0 or p.stderr.strip():
            self.failures.append(f"chain {self.index}: the run after the last kill: exit {p.returncode}: {p.stderr.strip()}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=40)
    ap.add_argument("--jobs", type=int, default=max(1, min(8, usable_cpus() // 2)))
    ap.add_argument("--bin", default=os.path.join(ROOT, "build", "src", "lanerun"))
    ap.add_argument("--seed", type=int, default=int(time.time()))
    # Headless, a level is won in a fraction of a second of wall time and the whole story plays
    # in a few seconds: kills within a second reach the menus, wins and scene changes, and keep
    # the trace each trial reads back small.
    ap.add_argument("--max-delay", type=float, default=1.0)
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"durability: no game at {args.bin} (build it first, or give --bin)")

    keys = level_keys()
    work = tempfile.mkdtemp(prefix="lanerun-durability-")
    chains = [Chain(i, args, keys, work) for i in range(min(args.jobs, args.trials))]
    started = time.time()

    def run(chain):
        rng = random.Random(args.seed * 1000 + chain.index)
        for n in range(chain.index, args.trials, len(chains)):
            chain.trial(n, rng)
        chain.finish()

    threads = [threading.Thread(target=run, args=(c,)) for c in chains]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    failures = [f for c in chains for f in c.failures]
    kills = sum(c.kills for c in chains)
    wins = sum(c.wins_checked for c in chains)
    levels_kept = [len([k for k in read_store(c.store)[1] if k in keys.values()]) for c in chains]
    print(f"durability: {args.trials} trials (seed {args.seed}) in {time.time() - started:.0f} s: {kills} killed, "
          f"{wins} wins seen in traces and found stored, levels won per chain {levels_kept}, "
          f"{len(failures)} failures")
    for f in failures:
        print("  " + f)
    if not failures:
        import shutil
        shutil.rmtree(work)
    else:
        print(f"  the chains' files are kept in {work}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
