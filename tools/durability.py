#!/usr/bin/env python3
"""Kills the game at random moments, runs copies of it at once and holds its lock, and checks that its settings file survives.

Kills: each trial starts the headless game with the autoplayer, either inside a level (a level
picked at random, for a random character) or from the opening logo (the menus, the level
select, the levels and the scene changes between them), and kills it with SIGKILL after a
random time. Then:
  - SQLite's PRAGMA integrity_check must say "ok";
  - no level's stored result may have gone down (the store carries over from trial to trial,
    in a few chains run side by side, so a later kill could lose what an earlier run kept);
  - every win that the run's trace shows as played (the trace line of a frame is written after
    the frame, in which a win is committed) must be stored with at least its stars;
  - the next run must open the store without calling it damaged.

Copies, on a store that holds some progress already:
  - two copies: one is started on the main menu and left there (stopped once it has read the
    store) while the other wins the next level and more; then the first goes on to the level
    select, which marks the levels it remembers as open, and plays on;
  - eight copies: started together, each winning a different level and going on to the level
    select.
  Afterwards no level's result may be lower than before and every win in any copy's trace
  must be stored with at least its stars.

A held lock: the whole story played headless twice, on a free store and with another
connection holding an exclusive lock from the first scene to the end of the story. The time of
each is printed with their ratio (a figure, not a check); every win must be stored once the lock
is let go.

  tools/durability.py [--trials N] [--copies N] [--locked N] [--jobs J] [--bin PATH] [--seed S]
                      [--max-delay SECONDS]

Exits 1 naming every trial that failed, 0 when none did.
"""

import argparse
import json
import os
import random
import shutil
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


def level_table():
    with open(os.path.join(ROOT, "data", "levels.json"), encoding="utf-8") as f:
        return json.load(f)["levels"]


def level_keys():
    return {row["number"]: row["key"] for row in level_table()}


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


WIN_MARKS = tuple(f'"{k}":true'.encode() for k in WIN_FLAGS)


def wins_in_trace(path, keys):
    """(key, stored value at least) for every level won in the frames that reached the trace."""
    wins = []
    scene, armed = None, False
    with open(path, "rb") as f:
        for raw in f:
            if not raw.endswith(b"\n"):
                break  # the line the kill cut short
            # Only the lines of a win are read whole: traces run to tens of megabytes.
            at = raw.find(b'"scene":"') + 9
            name = raw[at:raw.find(b'"', at)].decode("utf-8")
            won = any(mark in raw for mark in WIN_MARKS)
            if name != scene:
                scene = name
                # A visit counts a win that starts in it, not flags left over from before.
                armed = not won
            if not (armed and name.startswith("fase") and won):
                continue
            armed = False
            frame = json.loads(raw)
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


def seed_store(path, values):
    """A settings file holding values, written as the game writes one."""
    con = sqlite3.connect(path)
    con.execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, ival INTEGER, sval TEXT)")
    con.executemany("INSERT OR REPLACE INTO settings (key, ival, sval) VALUES (?, ?, NULL)", values.items())
    con.commit()
    con.close()


def said_wrong(err):
    # A copy that could not save lost what it played.
    return any(w in err for w in ("damaged", "could not save", "AddressSanitizer", "runtime error"))


class Copies:
    """Copies of the game at once on one store: none may lower or lose another's progress."""

    def __init__(self, args, table, work):
        self.args, self.table, self.work = args, table, work
        self.keys = {row["number"]: row["key"] for row in table}
        self.failures = []
        self.wins_checked = 0
        self.trials = {"two copies": 0, "eight copies": 0}

    def prior(self, rng):
        """Some levels won in the order they open, with random stars: the store before."""
        won = rng.randint(0, len(self.table) - 2)
        return {row["key"]: rng.choice((2, 3, 4)) for row in self.table[:won]}, won

    def game(self, store_dir, trace, rng, *options):
        return [self.args.bin, "--headless", "--autoplay", "--data-dir", store_dir, "--trace", trace,
                "--seed", str(rng.randrange(1 << 31)), *options]

    def check(self, label, store, before, traces, errs):
        for err in errs:
            if said_wrong(err):
                self.failures.append(f"{label}: a copy said: {err.strip()}")
        verdict, after = read_store(store)
        if verdict != "ok":
            self.failures.append(f"{label}: integrity_check: {verdict}")
            return
        for key, value in before.items():
            if after.get(key, 0) < value:
                self.failures.append(f"{label}: {key} was stored as {value}, now {after.get(key)}")
        for name, trace in traces:
            for key, value, frame in wins_in_trace(trace, self.keys):
                self.wins_checked += 1
                if after.get(key, 0) < value:
                    self.failures.append(f"{label}: {key} won by {name} in frame {frame} (value {value}), "
                                         f"stored {after.get(key)}")

    def two(self, number, rng):
        """A copy left at the menu while another wins; then the first goes on."""
        d = os.path.join(self.work, f"two{number}")
        os.makedirs(d)
        store = os.path.join(d, "settings.db")
        before, won = self.prior(rng)
        seed_store(store, {**before, "aviso": 2})
        ta, tb = os.path.join(d, "a.jsonl"), os.path.join(d, "b.jsonl")
        ca, cb = rng.randint(1, 4), rng.randint(1, 4)
        # The first copy's trace is a FIFO: having read the store, the copy waits to open it
        # until this script reads it, and so holds its view of the store while the other plays.
        fifo = os.path.join(d, "a.fifo")
        os.mkfifo(fifo)
        # It either stops on the level select, once it has marked the levels it remembers as
        # open (the menu and the character select take some 900 frames), or plays on, a
        # level the other copy won among them.
        frames_a = rng.choice((1000, 30000))
        a = subprocess.Popen(self.game(d, fifo, rng, "--scene", "inicioINTRO", "--bot-character", str(ca),
                                       "--frames", str(frames_a)),
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        started = time.time()
        while a.poll() is None and time.time() - started < 60:
            try:
                with open(f"/proc/{a.pid}/wchan") as w:
                    if w.read().strip() == "wait_for_partner":
                        break
            except OSError:
                pass
            time.sleep(0.001)
        b = subprocess.run(self.game(d, tb, rng, "--scene", f"fase{won + 1:02d}_{cb}", "--set", f"personagem={cb}",
                                     "--bot-character", str(cb), "--frames", "10000"),
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=300)
        with open(fifo, "rb") as src, open(ta, "wb") as dst:
            shutil.copyfileobj(src, dst, 1 << 20)
        _, err_a = a.communicate(timeout=300)
        label = (f"two copies, trial {number} ({won} levels won before; the menu's copy as character {ca}, "
                 f"{frames_a} frames)")
        self.check(label, store, before, [("the copy that played", tb), ("the copy left at the menu", ta)],
                   [b.stderr.decode("utf-8", "replace"), err_a.decode("utf-8", "replace")])
        self.trials["two copies"] += 1

    def eight(self, number, rng):
        """Eight copies started together, each winning a different level."""
        d = os.path.join(self.work, f"eight{number}")
        os.makedirs(d)
        store = os.path.join(d, "settings.db")
        before, _ = self.prior(rng)
        seed_store(store, {**before, "aviso": 2})
        levels = rng.sample(sorted(self.keys), 8)
        runs = []
        for i, level in enumerate(levels):
            c = rng.randint(1, 4)
            trace = os.path.join(d, f"copy{i}.jsonl")
            cmd = self.game(d, trace, rng, "--scene", f"fase{level:02d}_{c}", "--set", f"personagem={c}",
                            "--bot-character", str(c), "--frames", "9000")
            runs.append((f"the copy on {self.keys[level]}", trace,
                         subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)))
        errs = [p.communicate(timeout=300)[1].decode("utf-8", "replace") for _, _, p in runs]
        label = f"eight copies, trial {number} (levels {', '.join(str(n) for n in levels)})"
        self.check(label, store, before, [(name, trace) for name, trace, _ in runs], errs)
        self.trials["eight copies"] += 1


def story_wins(lines):
    """(key, stored value at least) for every "KEY: won with N stars" line of the story."""
    wins = []
    for line in lines:
        line = line.strip()
        if ": won with " in line:
            key, rest = line.split(": won with ", 1)
            wins.append((key, STARS_VALUE[int(rest.split()[0])]))
    return wins


def locked_run(args, work, index):
    """The story on a free store, then with a lock held from its first scene to its end.

    Returns (free seconds, locked seconds, what the locked run said on stderr, failures)."""
    seed = str(args.seed + index)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    failures = []

    def play(d, hold):
        store = os.path.join(d, "settings.db")
        started = time.time()
        p = subprocess.Popen([args.bin, "--data-dir", d, "--seed", seed], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=env)
        holder, lines = None, []
        for line in p.stdout:
            lines.append(line)
            if hold and holder is None and line.startswith("scene "):
                holder = sqlite3.connect(store, timeout=30, isolation_level=None)
                holder.execute("BEGIN EXCLUSIVE")
            if holder is not None and line.startswith("story:"):
                holder.execute("ROLLBACK")
                holder.close()
                holder = None
        if holder is not None:
            holder.close()
        err = p.stderr.read()
        p.wait()
        return time.time() - started, lines, err, p.returncode

    free_dir, locked_dir = os.path.join(work, f"free{index}"), os.path.join(work, f"locked{index}")
    os.makedirs(free_dir)
    os.makedirs(locked_dir)
    free, _, _, code = play(free_dir, False)
    if code != 0:
        failures.append(f"held lock, run {index}: the free run exited {code}")
    locked, lines, err, code = play(locked_dir, True)
    if code != 0:
        failures.append(f"held lock, run {index}: the locked run exited {code}: {err.strip()}")
    _, stored = read_store(os.path.join(locked_dir, "settings.db"))
    wins = story_wins(lines)
    if not wins:
        failures.append(f"held lock, run {index}: the story won no level")
    for key, value in wins:
        if stored.get(key, 0) < value:
            failures.append(f"held lock, run {index}: {key} won (value {value}), stored {stored.get(key)} after the "
                            f"lock was let go")
    return free, locked, len(wins), err.strip(), failures


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--trials", type=int, default=40, help="kills")
    ap.add_argument("--copies", type=int, default=20, help="trials of two copies, and as many of eight")
    ap.add_argument("--locked", type=int, default=1, help="runs of the story with and without a held lock")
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
    copies = Copies(args, level_table(), work)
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

    copied = time.time()
    rng = random.Random(args.seed)
    for n in range(args.copies):
        copies.two(n, rng)
        copies.eight(n, rng)
    failures += copies.failures
    if args.copies:
        print(f"durability: copies at once (seed {args.seed}) in {time.time() - copied:.0f} s: "
              f"{copies.trials['two copies']} trials of two, {copies.trials['eight copies']} of eight, "
              f"{copies.wins_checked} wins seen in their traces, {len(copies.failures)} failures")

    for n in range(args.locked):
        free, locked, won, said, lost = locked_run(args, work, n)
        failures += lost
        print(f"durability: held lock, run {n + 1}: the story took {free:.2f} s on a free store and {locked:.2f} s "
              f"with the lock held from its first scene to its end (x{locked / free:.2f}); {won} wins, "
              f"{'all stored' if not lost else 'not all stored'} once the lock was let go")
        if said:
            print("  the game said: " + said.replace("\n", "\n  the game said: "))

    for f in failures:
        print("  " + f)
    if not failures:
        shutil.rmtree(work)
    else:
        print(f"  the chains' files are kept in {work}")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
