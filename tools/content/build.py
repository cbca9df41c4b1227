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
from common import write  # noqa: E402

write(os.path.join(DATA, "templates", "level.json"), level.document())
os.makedirs(os.path.join(DATA, "characters"), exist_ok=True)
write(os.path.join(DATA, "characters", "characters.json"), characters.document())
write(os.path.join(DATA, "characters", "corredor.json"), level.runner_document())
for n in range(1, 5):
    write(os.path.join(DATA, "characters", "personagem%d.json" % n), level.character_vars(n))
os.makedirs(os.path.join(DATA, "districts"), exist_ok=True)
write(os.path.join(DATA, "districts", "icoaraci.json"), icoaraci.document())
for name, library in animations.LIBRARIES.items():
    write(os.path.join(DATA, "animations", name + ".json"), library())
print("wrote level.json, characters.json, corredor.json, personagem1..4.json, icoaraci.json, animations/*.json")
