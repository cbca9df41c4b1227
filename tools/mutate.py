#!/usr/bin/env python3
"""Plays every scene of the game over mutated data files, under the sanitizers, for a given time.

Each run picks a scene of the catalogue, copies the game's data and changes one or two of the
files that scene reads (its scene file, what it extends and includes, the level table, the clip
libraries, the configuration), each by one to three mutations of the parsed document that know
its structure: a value of another type, a key dropped or given twice, an element copied or a
subtree moved inside itself, a huge array or text, a deep nesting, a number that is not finite
or at a type's edge, a reference broken (a path, a template, a file, a variable, a class, a
picture, a sound, a clip), or the file cut short. Then it plays a few hundred frames of the
scene, with the autoplayer in some runs.

A run passes when the game plays on (exit 0, nothing on stderr but the game's own one-line
notices) or refuses the data in one line naming a data file (exit 2). Anything else is a finding:
a crash, a sanitizer's report, a hang, another exit status, an error of several lines or one
naming no file. A finding keeps its data (the whole folder, the mutated files in place), what was
mutated where, its command line and its stderr in build-mutate/findings/.

  tools/mutate.py [--time SECONDS] [--jobs J] [--bin PATH] [--seed S] [--frames N]

Exits 1 naming every finding, 0 when there is none.
"""

import argparse
import copy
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
import traceback

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def usable_cpus():
    """The CPUs this process may run on (taskset, a container's cpuset), not the machine's count."""
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:  # a system without affinity masks
        return os.cpu_count() or 2


DATA = os.path.join(ROOT, "data")
# The game's one-line notices on stderr, which are no fault: a click the data left without its
# button, adverts turned off by a bad unit, a stored value set aside. A failed check of the
# engine's is a fault, whatever it prints.
NOTICE = re.compile(r"^lanerun: (?!programming error)")
# A refusal names the data file at fault.
REFUSAL = re.compile(r"^lanerun: .*\.json\b")
# Keys whose texts name something else: a template, a file, a class, a part, a thing made in code.
NAMING_KEYS = {"use", "include", "extends", "file", "prefix", "library", "type", "district", "key", "deps",
               "mesh", "clip", "sprite", "texture", "picture", "defaultClip", "part", "name", "tag"}


def catalogue():
    """The scene names of src/state/catalogue.cpp, the levels counted from the level table."""
    with open(os.path.join(DATA, "levels.json"), encoding="utf-8") as f:
        levels = len(json.load(f)["levels"])
    names = ["slogan", "aviso", "inicio", "inicioINTRO", "selectPERSON", "selectFASE", "final6", "final7"]
    names += [f"final{f}_{c}" for f in (2, 3, 4, 5) for c in range(1, 5)]
    names += [f"fase{n:02d}_{c}" for n in range(1, levels + 1) for c in range(1, 5)]
    return names


def read(rel):
    with open(os.path.join(DATA, rel), encoding="utf-8") as f:
        return json.load(f)


def reached(rel, character, seen):
    """rel and every file it extends, includes or takes clips from, as the loader reaches them."""
    rel = rel.replace("${character}", str(character))
    if rel in seen or not os.path.isfile(os.path.join(DATA, rel)):
        return
    seen.add(rel)
    doc = read(rel)
    if not isinstance(doc, dict):
        return
    names = [doc["extends"]] if isinstance(doc.get("extends"), str) else []
    for inc in doc.get("include", []):
        names.append(inc if isinstance(inc, str) else inc.get("file", ""))
    for n in names:
        reached(n, character, seen)

    def libraries(v):
        if isinstance(v, dict):
            if isinstance(v.get("library"), str):
                reached(f"animations/{v['library']}.json", character, seen)
            for x in v.values():
                libraries(x)
        elif isinstance(v, list):
            for x in v:
                libraries(x)

    libraries(doc)


def files_of(scene):
    """The data files a scene reads, as src/game/content.cpp composes it."""
    seen = {"config.json"}
    m = re.fullmatch(r"fase(\d\d)_(\d)", scene)
    if m:
        number, character = int(m.group(1)), int(m.group(2))
        row = next(r for r in read("levels.json")["levels"] if r["number"] == number)
        seen.add("levels.json")
        for rel in ("templates/level.json", f"districts/{row['district']}.json"):
            reached(rel, character, seen)
        if row.get("kind", "plain") != "plain":
            reached("templates/perseguicao.json", character, seen)
        return sorted(seen)
    if scene == "selectFASE":
        seen.add("levels.json")
    own = f"scenes/{scene}.json"
    character = 1
    if not os.path.isfile(os.path.join(DATA, own)):
        own, character = f"scenes/{scene.rsplit('_', 1)[0]}.json", int(scene.rsplit("_", 1)[1])
    reached(own, character, seen)
    return sorted(seen)


# ---- mutations of a parsed document ----------------------------------------------------------

# Values a mutation chooses among: a document made huge by an earlier one is not walked whole.
MAX_NODES = 200_000


def nodes(doc):
    """The values of the document with the way to each: (parent, key or index, path, value)."""
    out = []
    stack = [(None, None, "", doc)]
    while stack and len(out) < MAX_NODES:
        parent, key, path, v = stack.pop()
        out.append((parent, key, path, v))
        if isinstance(v, dict):
            for k, x in v.items():
                stack.append((v, k, f"{path}/{k}", x))
        elif isinstance(v, list):
            for i, x in enumerate(v):
                stack.append((v, i, f"{path}/{i}", x))
    return out


# The most text a mutation writes: twice the game's bound on a data file, past which it refuses
# the file unread.
MAX_TEXT = 16 << 20


def show(v, most=40):
    """v as JSON text (its start, for the note of what was mutated)."""
    return json.dumps(v, default=lambda r: r.text)[:most]


class Raw:
    """A piece of text written into the document as it is (a number JSON cannot say otherwise)."""

    def __init__(self, text):
        self.text = text


EXTREMES = [0, -0.0, -1, 1e-45, 1e-300, 3.4e38, 3.5e38, -3.5e38, 1e308, 2 ** 31 - 1, 2 ** 31, -2 ** 31 - 1,
            2 ** 63, 2 ** 64, -2 ** 63 - 1, 10 ** 30, Raw("1e400"), Raw("-1e400"), Raw("NaN"), Raw("Infinity"),
            Raw("123456789012345678901234567890"), 0.5, 1e5, -1e5]
BROKEN = ["", "x", "..", "../config.json", "/etc/passwd", "~", "~/nada", "./nada", ".", "nada/nada", "${nada}",
          "${", "}", "a" * 5000, "a/" * 500, "\u0000", "\ud800", "ção/\u202e", "Canvas", "player", "Main Camera"]


def set_value(doc, parent, key, value):
    if parent is None:
        return value
    parent[key] = value
    return doc


def mutate(doc, rng, text_names):
    """One mutation of doc: (the new document, what was done). The document is changed in place
    where it can be; the root itself may be replaced."""
    all_nodes = nodes(doc)
    kind = rng.choice(["retype", "retype", "drop", "duplicate", "copy", "nest", "huge", "number", "number",
                       "reference", "reference", "reference", "swap"])
    if kind == "number":
        numbers = [n for n in all_nodes if isinstance(n[3], (int, float)) and not isinstance(n[3], bool)]
        if numbers:
            parent, key, path, _ = rng.choice(numbers)
            v = rng.choice(EXTREMES)
            return set_value(doc, parent, key, v), f"{path}: number {v.text if isinstance(v, Raw) else v!r}"
        kind = "retype"
    if kind == "reference":
        texts = [n for n in all_nodes if isinstance(n[3], str)]
        named = [n for n in texts if n[1] in NAMING_KEYS or isinstance(n[1], int) or "/" in n[3]]
        pool = named if named and rng.random() < 0.7 else texts
        if pool:
            parent, key, path, old = rng.choice(pool)
            r = rng.random()
            if r < 0.3:
                v = old + rng.choice(["x", "/x", " ", "#", "/..", "_9"])
            elif r < 0.5 and text_names:
                v = rng.choice(text_names)  # another name the data uses, in the wrong place
            else:
                v = rng.choice(BROKEN)
            return set_value(doc, parent, key, v), f"{path}: text {old[:40]!r} -> {v[:40]!r}"
        kind = "retype"
    if kind == "drop":
        objects = [n for n in all_nodes if isinstance(n[3], dict) and n[3]]
        if objects:
            parent, key, path, o = rng.choice(objects)
            k = rng.choice(list(o))
            del o[k]
            return doc, f"{path}: key {k!r} dropped"
        kind = "retype"
    if kind == "duplicate":
        objects = [n for n in all_nodes if isinstance(n[3], dict) and n[3]]
        if objects:
            parent, key, path, o = rng.choice(objects)
            k = rng.choice(list(o))
            # Written twice: the second a copy of another of the object's values.
            o[duplicate(k)] = o[rng.choice(list(o))]
            return doc, f"{path}: key {k!r} given twice"
        kind = "retype"
    if kind == "copy":
        arrays = [n for n in all_nodes if isinstance(n[3], list) and n[3]]
        if arrays:
            parent, key, path, a = rng.choice(arrays)
            i = rng.randrange(len(a))
            a.insert(rng.randrange(len(a) + 1), copy.deepcopy(a[i]))
            return doc, f"{path}/{i}: copied into its array"
        kind = "retype"
    if kind == "nest":
        # A subtree inside a copy of itself, over and over: deep objects, long chains. Written
        # as text, since a document that deep is past what a writer's recursion reaches.
        inner = [n for n in all_nodes if isinstance(n[3], (dict, list)) and n[0] is not None]
        if inner:
            parent, key, path, v = rng.choice(inner)
            if isinstance(v, dict):
                into = rng.choice(["children", "objects", "components", "templates", "set",
                                   key if isinstance(key, str) else "x"])
                rest = show({k: x for k, x in v.items() if k != into}, None)
                opening, closing = rest[:-1] + (", " if len(rest) > 2 else "") + json.dumps(into) + ": [", "]}"
            else:
                opening, closing = "[", "]"
            depth = min(rng.choice([2, 10, 70, 300, 3000]), max(2, MAX_TEXT // (len(opening) + 1)))
            inside = show(v, None)
            return set_value(doc, parent, key, Raw(opening * depth + inside + closing * depth)), \
                f"{path}: nested {depth} deep in itself"
        kind = "retype"
    if kind == "huge":
        parent, key, path, v = rng.choice(all_nodes)
        n = rng.choice([1000, 100_000, 1_000_000])
        # Written as text: a million copies as objects would take gigabytes here.
        if isinstance(v, str) or not isinstance(v, list) and rng.random() < 0.5:
            part = v if isinstance(v, str) and v else "x"
            n = min(n, max(1, MAX_TEXT // len(part)))
            big = part * n
        else:
            element = show(v[0] if isinstance(v, list) and v else v, None)
            n = min(n, max(1, MAX_TEXT // (len(element) + 1)))
            big = Raw("[" + ",".join([element] * n) + "]")
        return set_value(doc, parent, key, big), f"{path}: made {n} times as big"
    if kind == "swap":
        arrays = [n for n in all_nodes if isinstance(n[3], list) and len(n[3]) > 1]
        if arrays:
            parent, key, path, a = rng.choice(arrays)
            i, j = rng.sample(range(len(a)), 2)
            a[i], a[j] = a[j], a[i]
            return doc, f"{path}: elements {i} and {j} swapped"
    # retype
    parent, key, path, v = rng.choice(all_nodes)
    choices = [None, True, False, 0, -1, 1.5, "", "0", [], {}, [v], {"x": v}]
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        choices.append(str(v))
    new = rng.choice([c for c in choices if type(c) is not type(v)] or [None])
    return set_value(doc, parent, key, new), f"{path}: {type(v).__name__} -> {show(new)}"


_duplicates = iter(range(1 << 62))


def duplicate(key):
    """A key to write a second time in its object (JSON text allows it; the game must refuse it):
    a marked copy of its name, unmarked when the document is written."""
    return f"\u0001dup{next(_duplicates)}\u0001{key}"


def write(doc, path, rng, cut):
    """The document as JSON text, with its raw pieces and repeated keys, cut short when asked."""
    raws = {}

    def encode(v):
        if isinstance(v, Raw):
            token = f"\u0002raw{len(raws)}\u0002"
            raws[json.dumps(token)] = v.text
            return token
        if isinstance(v, dict):
            return {k: encode(x) for k, x in v.items()}
        if isinstance(v, list):
            return [encode(x) for x in v]
        return v

    text = json.dumps(encode(doc), ensure_ascii=rng.random() < 0.5, indent=rng.choice([None, 1, 2]))
    for token, raw in raws.items():
        text = text.replace(token, raw)
    # A copy of a marked key is marked again: unmark until none is left.
    while True:
        unmarked = re.sub(r'"\\u0001dup\d+\\u0001', '"', text)
        if unmarked == text:
            break
        text = unmarked
    data = text.encode("utf-8", "surrogatepass")
    if cut:
        data = data[: rng.randrange(len(data) + 1)]
    with open(path, "wb") as f:
        f.write(data)


def strings_of(doc):
    out = set()
    for _, key, _, v in nodes(doc):
        if isinstance(v, str) and len(v) < 80:
            out.add(v)
        if isinstance(key, str):
            out.add(key)
    return sorted(out)


# ---- the runs ---------------------------------------------------------------------------------

class Pass:
    def __init__(self, args):
        self.args = args
        self.scenes = catalogue()
        self.files = {s: files_of(s) for s in self.scenes}
        self.work = tempfile.mkdtemp(prefix="lanerun-mutate-")
        self.findings_dir = os.path.join(ROOT, "build-mutate", "findings")
        self.lock = threading.Lock()
        self.deadline = time.time() + args.time
        self.rng = random.Random(args.seed)
        self.todo = []
        self.runs = self.played = self.refused = self.named = 0
        self.findings = []
        self.broken = []
        self.elsewhere = []  # refusals naming a file that was not mutated, with what was

    def next_run(self):
        with self.lock:
            if not self.todo:
                self.todo = self.scenes[:]
                self.rng.shuffle(self.todo)
            return self.todo.pop(), self.rng.randrange(1 << 62)

    def prepare(self, rng, scene, folder):
        """The data with one or two of the scene's files mutated; what was done, per file."""
        content = os.path.join(folder, "content")
        shutil.copytree(DATA, content)
        done = []
        for rel in rng.sample(self.files[scene], min(len(self.files[scene]), rng.choice([1, 1, 1, 2]))):
            doc = read(rel)
            names = strings_of(doc)
            what = []
            cut = rng.random() < 0.1
            for _ in range(rng.choice([1, 1, 2, 3])):
                doc, step = mutate(doc, rng, names)
                what.append(step)
            if cut:
                what.append("cut short")
            write(doc, os.path.join(content, rel), rng, cut)
            done.append((rel, what))
        return content, done

    def judge(self, code, err, done):
        """None when the run passed, else why it is a finding."""
        lines = [l for l in err.splitlines() if l.strip()]
        if code == 0 and all(NOTICE.match(l) for l in lines):
            with self.lock:
                self.played += 1
            return None
        if code == 2 and lines and REFUSAL.match(lines[-1]) and all(NOTICE.match(l) for l in lines):
            with self.lock:
                self.refused += 1
                if any(rel in lines[-1] for rel, _ in done):
                    self.named += 1
                else:
                    self.elsewhere.append((lines[-1], done))
            return None
        if code == 2 and lines and all(NOTICE.match(l) for l in lines):
            return "refused without naming a data file"
        if code == 2:
            return "refused with more than one line of its own"
        if code == "timeout":
            return "timed out"
        return f"killed by signal {-code}" if code < 0 else f"exit {code}"

    def worker(self, index):
        try:
            self.runs_of(index)
        except Exception:
            # The pass's own fault: said, and the pass fails, rather than a worker gone quietly.
            with self.lock:
                self.broken.append(traceback.format_exc())

    def runs_of(self, index):
        n = 0
        while time.time() < self.deadline:
            scene, seed = self.next_run()
            rng = random.Random(seed)
            folder = os.path.join(self.work, f"w{index}-{n}-{scene}")
            os.makedirs(folder)
            content, done = self.prepare(rng, scene, folder)
            character = rng.randint(1, 4)
            cmd = [self.args.bin, "--headless", "--content", content, "--scene", scene, "--frames",
                   str(rng.randint(30, self.args.frames)), "--seed", str(rng.randrange(1 << 31)), "--data-dir",
                   os.path.join(folder, "store"), "--set", f"personagem={character}"]
            if rng.random() < 0.3:
                cmd += ["--autoplay", "--bot-character", str(character)]
            try:
                # A hang, not a slow run: the sanitized build loads the largest level in a few
                # seconds, and whatever a file holds the loader's bounds keep it to that.
                p = subprocess.run(cmd, capture_output=True, text=True, errors="replace", timeout=120)
                code, err = p.returncode, p.stderr
            except subprocess.TimeoutExpired as e:
                code, err = "timeout", e.stderr.decode("utf-8", "replace") if isinstance(e.stderr, bytes) else ""
            why = self.judge(code, err, done)
            if why:
                self.keep(folder, scene, cmd, err, done, why)
            else:
                shutil.rmtree(folder)
            with self.lock:
                self.runs += 1
            n += 1

    def keep(self, folder, scene, cmd, err, done, why):
        with self.lock:
            os.makedirs(self.findings_dir, exist_ok=True)
            kept = os.path.join(self.findings_dir, f"{self.args.seed}-{len(self.findings) + 1}-{scene}")
            shutil.rmtree(kept, ignore_errors=True)
            shutil.move(folder, kept)
            cmd = [c.replace(folder, kept) for c in cmd]
            with open(os.path.join(kept, "command.txt"), "w") as f:
                f.write(" ".join(f"'{c}'" if " " in c else c for c in cmd) + "\n")
            with open(os.path.join(kept, "stderr.txt"), "w") as f:
                f.write(err)
            with open(os.path.join(kept, "mutations.txt"), "w") as f:
                for rel, what in done:
                    f.write(f"{rel}:\n" + "".join(f"  {w}\n" for w in what))
            first = next((l for l in err.splitlines() if "ERROR" in l or "runtime error" in l),
                         err.strip().splitlines()[0] if err.strip() else "")
            self.findings.append(f"{scene}: {why}: {first[:300]} (kept in {kept})")

    def report(self):
        print(f"mutate: {self.args.time} s (seed {self.args.seed}): {self.runs} runs, {self.played} played on, "
              f"{self.refused} refused in one line ({self.named} naming a mutated file), "
              f"{len(self.findings)} findings")
        for f in self.findings:
            print("  " + f)
        if self.args.verbose:
            for line, done in self.elsewhere:
                print(f"  named another file: {line[:300]}\n    after " +
                      "; ".join(f"{rel}: {', '.join(w)}" for rel, w in done)[:400])
        for b in self.broken:
            print("mutate: a worker stopped on the pass's own error:\n" + b)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--time", type=int, default=60, help="seconds (default 60)")
    ap.add_argument("--jobs", type=int, default=max(1, min(8, usable_cpus() - 1)))
    ap.add_argument("--bin", default=os.path.join(ROOT, "build-asan", "src", "lanerun"))
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--frames", type=int, default=240, help="most frames a run plays (default 240)")
    ap.add_argument("--verbose", action="store_true", help="also list the refusals naming a file not mutated")
    args = ap.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"mutate: no game at {args.bin} (build it first, or give --bin)")
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    p = Pass(args)
    threads = [threading.Thread(target=p.worker, args=(i,)) for i in range(args.jobs)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    p.report()
    shutil.rmtree(p.work, ignore_errors=True)
    sys.exit(1 if p.findings or p.broken else 0)


if __name__ == "__main__":
    main()
