#!/usr/bin/env python3
"""Writes the generated content files: the level template, the characters, ICOARACI and the clips.

Run from anywhere: python3 tools/content/build.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
DATA = os.path.join(HERE, "..", "..", "data")

import animations  # noqa: E402
import characters  # noqa: E402
import icoaraci  # noqa: E402
import level  # noqa: E402
from common import generated, write  # noqa: E402


def outputs():
    """(path under data/, the Python it comes from, the document) for every generated file."""
    yield "templates/level.json", "level.py", level.document()
    yield "characters/characters.json", "characters.py", characters.document()
    yield "characters/corredor.json", "level.py", level.runner_document()
    for n in range(1, 5):
        yield "characters/personagem%d.json" % n, "level.py", level.character_vars(n)
    yield "districts/icoaraci.json", "icoaraci.py", icoaraci.document()
    for name, library in animations.LIBRARIES.items():
        yield "animations/%s.json" % name, "animations.py", library()


for rel, source, doc in outputs():
    write(os.path.join(DATA, rel), generated(doc, source))
print("wrote level.json, characters.json, corredor.json, personagem1..4.json, icoaraci.json, animations/*.json")
