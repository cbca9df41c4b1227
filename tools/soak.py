#!/usr/bin/env python3
"""Plays random input over every scene of the game, under the sanitizers, for a given time.

Each run starts the headless game at a scene of the catalogue (the menus, the endings and every
level of every character), with a random frame delta, seed and stored character, and replays a
random script of key presses and holds, swipes, taps, clicks on the game's buttons and advert
closes; some runs let the autoplayer play as well. Every scene is played at least once, in a
random order, before any is played again. Beside them one long run goes on for the whole time
from the opening logo, and its memory is sampled: its peak, and the resident size after the
first tenth of the time and at the end, are printed.

A run fails when it does not end by itself with exit 0 and nothing but the game's own lines on
stderr: a crash, a sanitizer's report, a hang, an error.

  tools/soak.py [--time SECONDS] [--jobs J] [--bin PATH] [--seed S]

Exits 1 naming every failed run (its script is kept to replay), 0 when none failed.
"""

import argparse
import json
import os
import random
import re
import shutil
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


# Headless screens are the default window's size.
WIDTH, HEIGHT = 1280, 720
# What the game may say on stderr in play that is no fault: a click on a button the scene does
# not have (the script's clicks are drawn from every scene's buttons).
HARMLESS = re.compile(r"^lanerun: click: no button at ")


def catalogue():
    """The scene names of src/state/catalogue.cpp, the levels counted from the level table."""
    with open(os.path.join(ROOT, "data", "levels.json"), encoding="utf-8") as f:
        levels = len(json.load(f)["levels"])
    names = ["slogan", "aviso", "inicio", "inicioINTRO", "selectPERSON", "selectFASE", "final6", "final7"]
    names += [f"final{f}_{c}" for f in (2, 3, 4, 5) for c in range(1, 5)]
    names += [f"fase{n:02d}_{c}" for n in range(1, levels + 1) for c in range(1, 5)]
    return names


def button_paths():
    """The path of every object with a Button in the scene files and the level's template."""
    paths = set()

    def walk(objects, prefix):
        for o in objects:
            name = o.get("name")
            if not isinstance(name, str):
                continue
            path = prefix + name
            if any(c.get("type") == "Button" for c in o.get("components", []) if isinstance(c, dict)):
                paths.add(path)
            walk(o.get("children", []), path + "/")

    for folder in ("scenes", "templates"):
        for f in os.listdir(os.path.join(ROOT, "data", folder)):
            with open(os.path.join(ROOT, "data", folder, f), encoding="utf-8") as fh:
                doc = json.load(fh)
            walk(doc.get("objects", []), "")
            walk(doc.get("templates", []), "")
    return sorted(paths)


def game_keys(binary):
    """The keys a replay script may name, as the game lists them for an unknown one."""
    with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
        f.write("1 key unknown-key\n")
        f.flush()
        err = subprocess.run([binary, "--headless", "--frames", "1", "--input", f.name],
                             capture_output=True, text=True).stderr
    m = re.search(r"\(([^)]*)\)\s*$", err)
    if not m:
        sys.exit(f"soak: cannot learn the game's keys from: {err.strip()}")
    return [k.strip() for k in m.group(1).split(",")]


def script(rng, frames, keys, buttons):
    """A random replay script over the given frames."""
    lines = []
    f = 0
    while True:
        f += rng.choice((1, 1, 2, 5, 15, 40))
        if f >= frames:
            break
        kind = rng.random()
        if kind < 0.35:
            lines.append(f"{f} key {rng.choice(keys)}")
        elif kind < 0.45:
            lines.append(f"{f} hold {rng.choice(keys)} {rng.randint(1, 90)}")
        elif kind < 0.75:
            # A swipe or a tap: down, a few moves (none for a tap), up.
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
            lines.append(f"{f} down {x:.1f} {y:.1f}")
            for _ in range(rng.choice((0, 0, 1, 3, 8))):
                f += rng.choice((0, 1, 1, 2))
                x += rng.uniform(-400, 400)
                y += rng.uniform(-300, 300)
                lines.append(f"{f} move {x:.1f} {y:.1f}")
            f += rng.choice((0, 1, 2, 10))
            lines.append(f"{f} up")
        elif kind < 0.92:
            lines.append(f"{f} click {rng.choice(buttons)}")
        else:
            lines.append(f"{f} closead")
    return "\n".join(lines) + "\n"


class Soak:
    def __init__(self, args):
        self.args = args
        self.keys = game_keys(args.bin)
        self.buttons = button_paths()
        self.scenes = catalogue()
        self.work = tempfile.mkdtemp(prefix="lanerun-soak-")
        self.lock = threading.Lock()
        self.todo = []
        self.played = {}
        self.frames = 0
        self.runs = 0
        self.failures = []
        self.deadline = time.time() + args.time
        self.rng = random.Random(args.seed)

    def next_scene(self):
        with self.lock:
            if not self.todo:
                self.todo = self.scenes[:]
                self.rng.shuffle(self.todo)
            return self.todo.pop(), self.rng.randrange(1 << 62)

    def command(self, rng, scene, frames, folder):
        path = os.path.join(folder, "input.txt")
        with open(path, "w") as f:
            # A script for a million frames is a few megabytes, well inside the game's bound on
            # a script's size; past them the autoplayer plays alone.
            f.write(script(rng, min(frames, 1_000_000), self.keys, self.buttons))
        # A frame delta from a fast phone's to a stalled one's, drawn evenly on a log scale.
        dt = 10 ** rng.uniform(-2.7, -0.7)
        cmd = [self.args.bin, "--headless", "--scene", scene, "--frames", str(frames), "--dt", f"{dt:.5f}",
               "--seed", str(rng.randrange(1 << 31)), "--data-dir", os.path.join(folder, "store"),
               "--input", path]
        character = rng.choice((1, 2, 3, 4, 1, 2, 3, 4, 0))
        if character:
            cmd += ["--set", f"personagem={character}"]
        if rng.random() < 0.3:
            cmd += ["--autoplay", "--bot-character", str(rng.randint(1, 4))]
        return cmd

    def check(self, label, cmd, folder, code, err):
        lines = [l for l in err.splitlines() if l.strip() and not HARMLESS.match(l)]
        if code == 0 and not lines:
            shutil.rmtree(folder)
            return True
        with open(os.path.join(folder, "command.txt"), "w") as f:
            f.write(" ".join(cmd) + "\n")
        with open(os.path.join(folder, "stderr.txt"), "w") as f:
            f.write(err)
        first = next((l for l in lines if "ERROR" in l or "runtime error" in l), lines[0] if lines else "")
        with self.lock:
            self.failures.append(f"{label}: exit {code}: {first[:300]} (kept in {folder})")
        return False

    def worker(self, index):
        n = 0
        while time.time() < self.deadline:
            scene, seed = self.next_scene()
            rng = random.Random(seed)
            frames = rng.randint(60, self.args.max_frames)
            folder = os.path.join(self.work, f"w{index}-{n}-{scene}")
            os.makedirs(folder)
            cmd = self.command(rng, scene, frames, folder)
            try:
                p = subprocess.run(cmd, capture_output=True, text=True, errors="replace",
                                   # A hang, not a slow run: the sanitized build plays
                                   # a level at 30 frames a second or more, a loaded
                                   # machine a few times slower.
                                   timeout=max(300, frames / 4))
                code, err = p.returncode, p.stderr
            except subprocess.TimeoutExpired as e:
                code, err = "timeout", (e.stderr or b"").decode("utf-8", "replace") if isinstance(e.stderr, bytes) else (e.stderr or "")
            self.check(f"{scene} ({frames} frames)", cmd, folder, code, err)
            with self.lock:
                self.played[scene] = self.played.get(scene, 0) + 1
                self.frames += frames
                self.runs += 1
            n += 1

    def long_run(self):
        """From the opening logo for the whole time, random input over the autoplayer's play."""
        rng = random.Random(self.args.seed + 1)
        folder = os.path.join(self.work, "long")
        os.makedirs(folder)
        # More frames than the time allows at any pace; stopped when the time is up (the short
        # runs end by themselves, so the leak check runs there).
        frames = self.args.time * 5000
        cmd = self.command(rng, "slogan", frames, folder)
        cmd = [c for c in cmd if c != "--autoplay"] + ["--autoplay"]
        errf = open(os.path.join(folder, "stderr.txt"), "w+")
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=errf)
        samples = []
        started = time.time()
        stopped = False
        while True:
            # wait4 rather than poll: it gives the run's peak memory (ru_maxrss) as it reaps it.
            pid, status, usage = os.wait4(p.pid, os.WNOHANG)
            if pid:
                break
            if time.time() > self.deadline and not stopped:
                p.terminate()
                stopped = True
            try:
                with open(f"/proc/{p.pid}/status") as f:
                    status_text = f.read()
                samples.append((time.time() - started, int(re.search(r"VmRSS:\s+(\d+)", status_text).group(1))))
            except (OSError, AttributeError):
                pass
            time.sleep(0.5)
        p.returncode = code = os.waitstatus_to_exitcode(status)
        if stopped and code == -15:
            code = 0
        errf.seek(0)
        err = errf.read()
        errf.close()
        self.check("the long run from the opening logo", cmd, folder, code, err)
        self.long = (time.time() - started, frames, usage.ru_maxrss, samples)

    def report(self):
        seconds, frames, peak, samples = self.long
        tenth = next((rss for t, rss in samples if t >= seconds / 10), samples[0][1] if samples else 0)
        last = samples[-1][1] if samples else 0
        missing = [s for s in self.scenes if s not in self.played]
        print(f"soak: {self.args.time} s (seed {self.args.seed}): {self.runs} runs, {self.frames} frames, "
              f"{len(self.played)} of {len(self.scenes)} scenes played, {len(self.failures)} failures")
        print(f"soak: the long run from the opening logo: {seconds:.0f} s, peak memory {peak / 1024:.0f} MB, "
              f"resident {tenth / 1024:.0f} MB after a tenth of its time and {last / 1024:.0f} MB at its end")
        if missing:
            print("  not played (too little time): " + ", ".join(missing))
        for f in self.failures:
            print("  " + f)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--time", type=int, default=60, help="seconds (default 60)")
    ap.add_argument("--jobs", type=int, default=max(1, min(12, usable_cpus() - 1)))
    ap.add_argument("--bin", default=os.path.join(ROOT, "build-asan", "src", "lanerun"))
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--max-frames", type=int, default=300, help="longest of the short runs (default 300)")
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"soak: no game at {args.bin} (build it first, or give --bin)")
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    soak = Soak(args)
    threads = [threading.Thread(target=soak.worker, args=(i,)) for i in range(max(1, args.jobs - 1))]
    threads.append(threading.Thread(target=soak.long_run))
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    soak.report()
    if not soak.failures:
        shutil.rmtree(soak.work)
    sys.exit(1 if soak.failures else 0)


if __name__ == "__main__":
    main()
