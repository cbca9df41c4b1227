#!/usr/bin/env python3
"""Writes the generated content files under data/: the level template, the characters, the
runner, the clip libraries and every district the level table names (a row's include
"districts/<name>.json" is built by the page districts/<name>.py).

    python3 tools/content/build.py              # writes data/
    python3 tools/content/build.py --out DIR    # writes DIR/ instead
    python3 tools/content/build.py --check      # builds into a temporary folder and compares with data/
"""

import argparse
import importlib
import json
import os
import sys
import tempfile

# The check runs from the test suite: leave no compiled files in the source tree.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

import animations  # noqa: E402
import characters  # noqa: E402
import chase  # noqa: E402
import endings  # noqa: E402
import frontend  # noqa: E402
import layout_route  # noqa: E402
import level  # noqa: E402
import showcase  # noqa: E402
from common import MARK, generated, write  # noqa: E402


def districts(table_path):
    """The district files the level table names, in the table's order: (file, page)."""
    with open(table_path, encoding="utf-8") as f:
        table = json.load(f)
    seen = []
    for row in table["levels"]:
        name = row.get("district")
        if not name or name in seen:
            continue
        if not os.path.exists(os.path.join(HERE, "districts", name + ".py")):
            sys.exit("%s: level %s, %s names the district %s, but there is no page tools/content/districts/%s.py" % (
                table_path, row.get("number"), row.get("key"), name, name))
        seen.append(name)
        yield "districts/%s.json" % name, name


def tuning():
    """data/tuning.json: the figures the content is made to, worked out from the game's rules
    (data/rules.json), for the tests that hold them against the game."""
    return {"about": "What the content is tuned to, worked out from data/rules.json: the snake body's calm "
                     "(intervalo), which makes an attack cycle last whole segments of running, the strike "
                     "ground, where in a segment every strike falls, and the reaches the route check of "
                     "the layouts works with.",
            "chase": chase.tuning(), "route": layout_route.tuning()}


def outputs(table_path):
    """(path under data/, the Python it comes from, the document) for every generated file."""
    yield "templates/level.json", "level.py", level.document()
    yield "templates/comuns.json", "level.py", level.shared_document()
    yield "characters/characters.json", "characters.py", characters.document()
    yield "characters/corredor.json", "level.py", level.runner_document()
    yield "templates/perseguicao.json", "chase.py", chase.document()
    yield "tuning.json", "chase.py and layout_route.py", tuning()
    for n in range(1, 5):
        yield "characters/personagem%d.json" % n, "level.py", level.character_vars(n)
    for rel, name in districts(table_path):
        page = importlib.import_module("districts." + name)
        district = page.DISTRICT.document()
        yield rel, "districts/%s.py" % name, district
        yield showcase.view_file(name), "districts/%s.py and showcase.py" % name, showcase.view_document(district)
    for rel, doc in frontend.documents():
        yield rel, "frontend.py", doc
    for rel, doc in endings.documents():
        yield rel, "endings.py", doc
    yield "scenes/final7.json", "showcase.py", showcase.document(table_path)
    for name, library in animations.LIBRARIES.items():
        yield "animations/%s.json" % name, "animations.py", library()


def build(out):
    written = []
    for rel, source, doc in outputs(os.path.join(DATA, "levels.json")):
        write(os.path.join(out, rel), generated(doc, source))
        written.append(rel)
    return written


def generated_files(root):
    """Files under root that say they were generated here."""
    for folder, _, files in os.walk(root):
        for f in sorted(files):
            if f.endswith(".json"):
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8") as fh:
                    if MARK in fh.read(400):
                        yield os.path.relpath(path, root)


def check():
    """Builds into a temporary folder; every generated file must be in data/ as built, and
    every file in data/ that says it was generated must still be built."""
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        written = build(tmp)
        for rel in written:
            committed = os.path.join(DATA, rel)
            if not os.path.exists(committed):
                problems.append("data/%s: missing (build.py writes it)" % rel)
                continue
            with open(committed, "rb") as a, open(os.path.join(tmp, rel), "rb") as b:
                if a.read() != b.read():
                    problems.append("data/%s: differs from what build.py writes" % rel)
        for rel in generated_files(DATA):
            if rel not in written:
                problems.append("data/%s: says it is generated, but build.py no longer writes it" % rel)
    for p in problems:
        print(p)
    if problems:
        print("%d of the generated files are not as tools/content/build.py writes them; "
              "run python3 tools/content/build.py and commit data/ with the Python" % len(problems))
        return 1
    print("data/ holds the %d generated files as tools/content/build.py writes them" % len(written))
    return 0


def main():
    ap = argparse.ArgumentParser(description="Writes the generated content files under data/.")
    ap.add_argument("--out", help="write the files under this folder instead of data/")
    ap.add_argument("--check", action="store_true", help="compare data/ with a fresh build; exit 1 naming each file")
    args = ap.parse_args()
    if args.check:
        return check()
    written = build(args.out or DATA)
    print("wrote %d files under %s" % (len(written), args.out or "data/"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
