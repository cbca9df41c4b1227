"""What stands on a Belém pavement in more than one district: people, small groups of them,
vendors' stalls and the concrete poles that carry the wires.

Each function builds a template object for District.prop; the colours come in as arguments,
so every district keeps its own palette. A group draws its people from a random.Random seeded
by its own name, never from a block's numbers, so a prop is the same wherever it stands.
Nothing here has a collider or a behaviour that touches the runner.
"""

import random

from common import mesh, obj
from street import BLOCK, use

PELES = [(0.45, 0.3, 0.2, 1), (0.62, 0.44, 0.3, 1), (0.78, 0.6, 0.45, 1), (0.33, 0.22, 0.15, 1),
         (0.7, 0.52, 0.38, 1)]
CALCAS = [(0.15, 0.2, 0.35, 1), (0.12, 0.12, 0.14, 1), (0.55, 0.5, 0.42, 1), (0.25, 0.3, 0.45, 1)]
CONCRETO = (0.7, 0.69, 0.66, 1)
FIO = (0.06, 0.06, 0.07, 1)


def person_parts(prefix, x, z, shirt, trousers, skin, tall=1.0):
    """The three meshes of a person standing at (x, z), feet on the ground, about 1.7 tall."""
    return [mesh(prefix + "calca", "box", trousers, (x, 0.42 * tall, z), (0.34, 0.84 * tall, 0.22)),
            mesh(prefix + "camisa", "box", shirt, (x, 1.12 * tall, z), (0.46, 0.58 * tall, 0.27)),
            mesh(prefix + "cabeca", "sphere", skin, (x, 1.58 * tall, z), (0.26, 0.3, 0.27))]


def person(name, shirt, seed=0):
    """A person as a template of its own, trousers, skin and height drawn from seed; groups
    place it by "use", so a crowd costs a line a head."""
    r = random.Random(seed)
    return obj(name, children=person_parts("", 0, 0, shirt, r.choice(CALCAS), r.choice(PELES),
                                           tall=round(r.uniform(0.92, 1.06), 2)))


def group(name, spots, people, extra=None):
    """People standing at spots [(x, z), ...], each one of the person templates named in
    people; extra(i, x, z, r) may add what person i holds (a flag, a bag)."""
    r = random.Random(name)
    kids = []
    for i, (x, z) in enumerate(spots):
        kids.append(use(r.choice(people), (x, 0, z), name="p%d" % i))
        if extra:
            kids += extra(i, x, z, r)
    return obj(name, children=kids)


def queue(name, n, people, gap=0.75, extra=None):
    """n people in a line along z, a little out of step, as people wait in a line."""
    r = random.Random(name + "/fila")
    spots = [(round(r.uniform(-0.12, 0.12), 2), round(i * gap - (n - 1) * gap / 2, 2)) for i in range(n)]
    return group(name, spots, people, extra)


def stall(name, awning, counter, goods, depth=2.2, width=1.5):
    """A vendor's stall, its open side to the street (-x): four poles, a counter, an awning
    with a hanging edge, and goods (meshes placed from the counter's top, y 0.9)."""
    kids = []
    for i, (sx, sz) in enumerate(((-1, -1), (-1, 1), (1, -1), (1, 1))):
        kids.append(mesh("haste%d" % i, "cylinder", (0.3, 0.3, 0.32, 1), (sx * width / 2, 1.05, sz * depth / 2),
                         (0.06, 2.1, 0.06)))
    kids.append(mesh("balcao", "box", counter, (0, 0.45, 0), (width - 0.2, 0.9, depth - 0.1)))
    kids.append(mesh("toldo", "box", awning, (0, 2.12, 0), (width + 0.3, 0.06, depth + 0.3), rot=(0, 0, -8)))
    kids.append(mesh("babado", "box", awning, (-width / 2 - 0.15, 1.95, 0), (0.04, 0.3, depth + 0.3)))
    for g in goods:
        g = dict(g)
        g["position"] = [g["position"][0], round(g["position"][1] + 0.9, 3), g["position"][2]]
        kids.append(g)
    return obj(name, children=kids)


def pole(name, height=8.0, arm=1.8, wires=3, transformer=None):
    """A concrete pole with its cross-arm; the wires run along the street the whole block (a
    pole stands at the same place in every block, so they join up from block to block)."""
    kids = [mesh("poste", "box", CONCRETO, (0, height / 2, 0), (0.26, height, 0.26)),
            mesh("cruzeta", "box", CONCRETO, (0, height - 0.4, 0), (arm, 0.14, 0.14))]
    for i in range(wires):
        x = -arm / 2 + 0.1 + i * (arm - 0.2) / max(wires - 1, 1)
        kids.append(mesh("fio%d" % i, "box", FIO, (x, height - 0.3, 0), (0.03, 0.03, BLOCK)))
    if transformer:
        kids.append(mesh("transformador", "cylinder", transformer, (0.35, height - 1.6, 0), (0.55, 0.9, 0.55)))
    return obj(name, children=kids)
