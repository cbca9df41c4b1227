"""TERRA FIRME (data/districts/terra_firme.json): the dense neighbourhood on the river's edge.

A narrow street: on the left the stream, with wooden houses on stilts over its brown water
and plank walkways to the pavement; on the right houses of bare brick wall to wall, grilles
on the windows, water tanks and rebar on the roofs, a small grocery. Concrete poles carry
wires everywhere, across and along the street. Now and then a sound-system truck with its
wall of speakers and lights, a small white church. Pallets of bricks are the low obstacles,
washing lines the high ones, skips of rubble and heaps of building sand the walls, ditches
of muddy water the holes. Three lanes (x = -1.5, 1.5, 4.5).
"""

import math
import random

from common import comp, mesh, obj
from riverside import ChaseLayouts, canoe, water
from street import BLOCK, District, Street, use
from street_kit import GroundStrips

STREET = Street(lanes=(-1.5, 1.5, 4.5), asphalt=(0.3, 0.29, 0.28, 1), stripe=(0.82, 0.76, 0.5, 1),
                pavement=(0.6, 0.58, 0.55, 1), curb=(0.68, 0.67, 0.64, 1), pavement_width=1.4)
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)
BANK = LEFT - STREET.pavement_width  # where the pavement drops to the stream
FRONT = RIGHT + STREET.pavement_width  # the brick houses' fronts

IGARAPE = (0.4, 0.33, 0.22, 1)  # the stream's muddy water
LAMA = (0.36, 0.28, 0.2, 1)
TIJOLO = (0.7, 0.36, 0.23, 1)
REBOCO = (0.62, 0.62, 0.6, 1)  # the concrete frame between the bricks
CONCRETO = (0.68, 0.68, 0.66, 1)
FERRO = (0.18, 0.17, 0.17, 1)
FIO = (0.06, 0.06, 0.06, 1)
TABUA = (0.5, 0.38, 0.26, 1)
TELHA = (0.6, 0.6, 0.57, 1)  # fibre-cement sheets
CAIXA_DAGUA = (0.18, 0.38, 0.72, 1)
MADEIRAS = [(0.45, 0.62, 0.6, 1), (0.78, 0.55, 0.55, 1), (0.82, 0.72, 0.45, 1), (0.55, 0.42, 0.3, 1),
            (0.55, 0.6, 0.78, 1)]
PINTURAS = [(0.9, 0.85, 0.55, 1), (0.55, 0.75, 0.6, 1), (0.85, 0.6, 0.45, 1)]  # the odd plastered front
ROUPAS = [(0.9, 0.2, 0.2, 1), (0.2, 0.4, 0.85, 1), (0.95, 0.95, 0.9, 1), (0.95, 0.75, 0.15, 1), (0.3, 0.65, 0.35, 1),
          (0.25, 0.3, 0.5, 1)]

# The ten segments' lane content (see District.lane_object in street.py for the kinds). From 17
# on, and to 7.25 of the next, is the strike ground (riverside.strike_ground): no items there, and
# walls and holes in the left lane alone.
LAYOUTS = [
    # 0: rua da passagem
    [(4, 1, "w", 3.2), (6, 2, "m"), (7.25, 3, "w", 3.2), (9, 2, "b"), (9, 2, "M"), (11, 0, "u"), (12.5, 2, "m"),
     (15.5, 1, "m"), (17.5, 1, "m")],
    # 1: palafitas
    [(6, 1, "m"), (7.25, 2, "w", 1.6), (8, 1, "m"), (9, 4, "u"), (11, 1, "a"), (13, 1, "m"), (13.5, 3, "w", 3.2),
     (16, 1, "w", 5), (16.5, 2, "m"), (18.5, 2, "m"), (22.5, 1, "h", 3)],
    # 2: fios cruzados
    [(5, 1, "b"), (6, 3, "m"), (9, 3, "a"), (11, 1, "w", 5), (11, 3, "m"), (14, 3, "w", 1.6), (14.5, 2, "m"),
     (16, 0, "u"), (16.5, 2, "m"), (18.5, 2, "m")],
    # 3: aparelhagem
    [(5, 1, "w", 5), (5, 3, "s"), (6, 2, "m"), (8, 2, "a"), (10, 2, "m"), (13, 2, "w", 3.2), (13.5, 3, "m"),
     (15, 1, "h", 3), (15.5, 3, "m"), (17.5, 3, "m"), (18, 4, "u")],
    # 4: igrejinha
    [(6, 1, "m"), (8, 3, "w", 5), (9, 1, "b"), (9, 1, "M"), (12, 0, "u"), (12.5, 1, "m"), (15.5, 1, "w", 5),
     (16, 2, "m"), (18, 2, "m")],
    # 5: varais
    [(5, 1, "w", 3.2), (5, 2, "a"), (6, 3, "m"), (8, 3, "a"), (10, 3, "m"), (11, 1, "h", 3), (13, 3, "w", 3.2),
     (13.5, 2, "m"), (14, 4, "u"), (16, 2, "a"), (18, 2, "m"), (24, 0, "u")],
    # 6: obra parada
    [(4, 1, "w", 5), (6, 2, "m"), (8, 0, "u"), (10, 2, "b"), (10, 2, "M"), (12, 1, "h", 3), (13, 2, "m"),
     (16.5, 3, "m"), (18.5, 3, "m")],
    # 7: taberna
    [(5, 3, "b"), (6, 1, "m"), (7.25, 2, "w", 1.6), (8.5, 1, "a"), (10.5, 1, "m"), (12, 3, "w", 5),
     (13.5, 1, "w", 3.2), (14, 2, "m"), (16, 2, "m"), (19, 1, "h", 3), (20, 4, "u")],
    # 8: estivas
    [(5, 1, "h", 3), (6, 3, "m"), (9, 3, "b"), (9, 3, "M"), (10, 0, "u"), (12.5, 3, "m"), (14, 1, "h", 3),
     (16, 2, "m"), (18, 2, "m")],
    # 9: canal do Tucunduba
    [(5, 1, "h", 3), (6, 2, "m"), (7.25, 3, "w", 1.6), (8, 2, "m"), (11, 2, "a"), (12, 1, "s"), (13, 2, "m"),
     (16, 4, "u"), (16.5, 3, "m"), (18, 1, "w", 5), (18.5, 3, "m"), (26, 0, "u")],
]

NAMES = ["rua da passagem", "palafitas", "fios cruzados", "aparelhagem", "igrejinha", "varais", "obra parada",
         "taberna", "estivas", "canal do Tucunduba"]


# --- The pieces on the lanes.


def tijolos():
    """Low obstacle: two pallets of bricks, knee high."""
    kids = []
    for i, x in enumerate((-0.65, 0.65)):
        kids += [mesh("palete%d" % i, "box", TABUA, (x, 0.06, 0), (1.2, 0.12, 0.9)),
                 mesh("pilha%d" % i, "box", TIJOLO, (x, 0.37 + 0.04 * i, 0), (1.1, 0.5 + 0.08 * i, 0.8))]
        for j in range(2):
            kids.append(mesh("junta%d_%d" % (i, j), "box", REBOCO, (x, 0.27 + j * 0.2, 0), (1.12, 0.025, 0.82)))
    return obj("tijolos", children=kids)


def varal():
    """High obstacle: a washing line strung across the street between two poles; slid under."""
    kids = [mesh("vara1", "cylinder", (0.65, 0.6, 0.4, 1), (-1.45, 1.1, 0), (0.08, 2.2, 0.08)),
            mesh("vara2", "cylinder", (0.65, 0.6, 0.4, 1), (1.45, 1.1, 0), (0.08, 2.2, 0.08)),
            mesh("corda", "box", (0.9, 0.9, 0.85, 1), (0, 2.0, 0), (2.9, 0.03, 0.03))]
    shapes = [(0.5, 0.55), (0.35, 0.8), (0.6, 0.45), (0.4, 0.7), (0.55, 0.6)]
    for i, (w, h) in enumerate(shapes):
        kids.append(mesh("roupa%d" % i, "box", ROUPAS[i], (-1.1 + i * 0.55, 2.0 - h / 2, 0), (w, h, 0.03)))
    return obj("varal", children=kids)


def entulho(length):
    """Wall: a skip of rubble parked in the lane; a short one is a heap of building sand with a
    wheelbarrow against it."""
    if length < 2.5:
        return [mesh("areia", "sphere", (0.8, 0.68, 0.45, 1), (0, 0.5, 0), (2.5, 1.9, length + 0.2)),
                mesh("pa", "box", FERRO, (0.5, 1.2, 0), (0.05, 1.2, 0.12), rot=(0, 0, -25)),
                mesh("carrinho", "box", (0.85, 0.35, 0.1, 1), (-1.0, 0.55, -length / 2 - 0.2), (0.6, 0.35, 0.8)),
                mesh("roda", "wheel", FERRO, (-1.0, 0.25, -length / 2 - 0.75), (0.5, 0.5, 0.5))]
    kids = [mesh("cacamba", "box", (0.95, 0.62, 0.1, 1), (0, 0.8, 0), (2.5, 1.5, length)),
            mesh("borda", "box", (0.8, 0.5, 0.08, 1), (0, 1.57, 0), (2.6, 0.08, length + 0.1)),
            mesh("faixa", "box", (0.1, 0.1, 0.1, 1), (0, 0.8, -length / 2 - 0.01), (2.2, 0.25, 0.02))]
    for i in range(int(length // 1.6)):
        z = -length / 2 + 0.8 + i * 1.6
        kids += [mesh("entulho%d" % i, "sphere", (0.55, 0.52, 0.5, 1), (0.2 * (i % 2), 1.7, z), (2.2, 0.9, 1.7)),
                 mesh("tijolo%d" % i, "box", TIJOLO, (-0.5, 2.05, z + 0.3), (0.5, 0.2, 0.3), rot=(20, 30, 0))]
    return kids


def vala(length):
    """Hole: a ditch dug across the lane, muddy water in it, sandbags along its edges."""
    kids = [mesh("fundo", "box", (0.16, 0.12, 0.09, 1), (0, -0.45, 0), (2.9, 0.1, length)),
            mesh("agua", "plane", (0.38, 0.3, 0.2, 1), (0, -0.3, 0), (2.8, 1, length - 0.3)),
            mesh("lama1", "box", LAMA, (0, 0.06, -length / 2 - 0.25), (2.8, 0.12, 0.5)),
            mesh("lama2", "box", LAMA, (0, 0.06, length / 2 + 0.25), (2.8, 0.12, 0.5))]
    for i in range(3):
        kids.append(mesh("saco%d" % i, "capsule", (0.72, 0.68, 0.55, 1), (-0.9 + i * 0.9, 0.2, -length / 2 - 0.35),
                         (0.35, 0.4, 0.85), rot=(0, 90, 90)))
    return kids


def sofa_velho():
    brown = (0.42, 0.28, 0.18, 1)
    return [mesh("assento", "box", brown, (0, 0.3, 0), (1.8, 0.35, 0.8)),
            mesh("encosto", "box", brown, (0, 0.7, 0.35), (1.8, 0.6, 0.2), rot=(-8, 0, 0)),
            mesh("bracoE", "box", brown, (-0.85, 0.5, 0), (0.2, 0.45, 0.8)),
            mesh("bracoD", "box", brown, (0.85, 0.5, 0), (0.2, 0.45, 0.8)),
            mesh("rasgo", "box", (0.85, 0.8, 0.6, 1), (-0.3, 0.48, -0.1), (0.5, 0.02, 0.35))]


# --- Beside the street. Nothing here has a collider.


def igarape():
    """The left side of a block: the pavement's edge dropping to the stream's mud and water."""
    return obj("igarape", children=[
        mesh("barranco", "box", LAMA, (BANK - 0.6, -0.5, 0), (1.4, 1.2, BLOCK), rot=(0, 0, -30)),
        mesh("lama", "box", LAMA, (BANK - 3.0, -1.05, 0), (4, 0.1, BLOCK)),
        water(IGARAPE, -30, 46, y=-1.0, name="agua"),
        mesh("lixo1", "box", (0.85, 0.85, 0.8, 1), (BANK - 2.5, -0.95, -2), (0.3, 0.2, 0.4), rot=(0, 30, 0)),
        mesh("lixo2", "sphere", (0.3, 0.5, 0.8, 1), (BANK - 4.5, -0.97, 3), (0.35, 0.2, 0.35))])


def palafita(name, width):
    """A wooden house on stilts over the stream (its boards, part "tabuas", coloured where it
    stands), its floor above the water, a plank walkway down to the pavement; its door faces
    the street (+x)."""
    depth, h, floor = 4.0, 2.6, 0.6
    x0 = BANK - 1.5 - depth / 2  # centre, across
    face = x0 + depth / 2 + 0.02
    kids = [mesh("tabuas", "box", MADEIRAS[0], (x0, floor + h / 2, 0), (depth, h, width)),
            mesh("assoalho", "box", TABUA, (x0 + 0.3, floor - 0.05, 0), (depth + 0.6, 0.12, width + 0.2)),
            mesh("telhado", "box", TELHA, (x0, floor + h + 0.3, 0), (depth + 0.8, 0.08, width + 0.5), rot=(0, 0, 10)),
            mesh("porta", "box", (0.3, 0.22, 0.15, 1), (face, floor + 0.95, -width / 4), (0.05, 1.9, 0.8)),
            mesh("janela", "box", (0.2, 0.45, 0.5, 1), (face, floor + 1.5, width / 4), (0.05, 0.8, 0.9)),
            mesh("estiva", "box", TABUA, (BANK - 0.75, 0.38, -width / 4), (1.7, 0.08, 0.8), rot=(0, 0, 14))]
    for i, (dx, dz) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1), (0, -1), (0, 1)]):
        kids.append(mesh("estaca%d" % i, "cylinder", (0.35, 0.26, 0.18, 1),
                         (x0 + dx * (depth / 2 - 0.1) + (0.3 if dx > 0 else 0), -0.25, dz * (width / 2 - 0.2)),
                         (0.16, 1.7, 0.16)))
    return obj(name, children=kids)


def far_stilts():
    """The stilt houses further out over the stream, seen between the near ones."""
    kids = []
    for i, (z, w, c) in enumerate([(-3.2, 3.2, 1), (0.4, 2.8, 3), (3.6, 3.4, 4)]):
        kids += [mesh("casa%d" % i, "box", MADEIRAS[c], (-15, 1.9, z), (3.5, 2.6, w)),
                 mesh("teto%d" % i, "box", TELHA, (-15, 3.35, z), (4.0, 0.08, w + 0.4), rot=(0, 0, -8)),
                 mesh("pernas%d" % i, "box", (0.3, 0.22, 0.15, 1), (-15, -0.1, z), (3.0, 1.6, w - 0.4))]
    kids.append(mesh("ponte", "box", TABUA, (-10.5, 0.3, 1.9), (5.5, 0.08, 0.7)))
    return obj("palafitas_ao_fundo", children=kids)


def brick_house(name, width, storeys, shop):
    """A house of bare brick, its front at -x: concrete beams at every floor, grilled windows,
    rebar waiting on the roof for the next storey, a blue water tank; a shop's rolled steel door
    below if shop. Its front (part "frente") is plastered and painted in some."""
    h = 2.7 * storeys
    depth = 6.0
    face = -depth / 2 - 0.02
    kids = [mesh("frente", "box", TIJOLO, (0, h / 2, 0), (depth, h, width))]
    for s in range(storeys + 1):
        kids.append(mesh("viga%d" % s, "box", REBOCO, (face, min(s * 2.7, h - 0.1), 0), (0.08, 0.22, width + 0.02)))
    for s in range(storeys):
        y = 1.5 + s * 2.7
        if s == 0 and shop:
            kids += [mesh("porta_aco", "box", (0.55, 0.56, 0.58, 1), (face, 1.2, 0), (0.06, 2.2, width - 0.8)),
                     mesh("letreiro", "box", (0.95, 0.92, 0.85, 1), (face - 0.03, 2.45, 0), (0.04, 0.4, width - 1.0))]
            continue
        z = width / 4 if s == 0 else 0
        kids += [mesh("janela%d" % s, "box", (0.16, 0.18, 0.2, 1), (face, y, z), (0.05, 1.1, 1.0)),
                 mesh("grade%d" % s, "box", FERRO, (face - 0.06, y, z), (0.03, 1.2, 1.1))]
        if s == 0:
            kids.append(mesh("porta", "box", (0.4, 0.3, 0.25, 1), (face, 1.05, -width / 4), (0.05, 2.1, 0.85)))
    kids += [mesh("caixa_dagua", "cylinder", CAIXA_DAGUA, (1.0, h + 0.5, width / 5), (1.2, 1.0, 1.2)),
             mesh("tampa", "cylinder", CAIXA_DAGUA, (1.0, h + 1.05, width / 5), (1.0, 0.1, 1.0))]
    for i, (x, z) in enumerate([(face + 0.15, -width / 2 + 0.15), (face + 0.15, width / 2 - 0.15)]):
        kids.append(mesh("vergalhao%d" % i, "cylinder", (0.35, 0.2, 0.15, 1), (x, h + 0.5, z), (0.05, 1.0, 0.05)))
    return obj(name, children=kids)


def pole():
    """A concrete pole on the right pavement: crossarm, transformer, and the wires it carries,
    across the street to the stilt houses and along it to the next pole."""
    kids = [mesh("poste", "box", CONCRETO, (0, 4.0, 0), (0.25, 8.0, 0.35)),
            mesh("cruzeta", "box", CONCRETO, (-0.4, 7.4, 0), (1.6, 0.12, 0.12)),
            mesh("transformador", "cylinder", (0.45, 0.47, 0.5, 1), (0.35, 6.2, 0), (0.6, 0.9, 0.6)),
            mesh("gato", "sphere", FIO, (-0.2, 6.4, 0.2), (0.5, 0.35, 0.5))]
    # Across: sagging in two pieces to the houses on the left, the first over the lanes to
    # beyond the left lane (higher than the camera rises over a jumping runner), the second
    # down to the houses.
    joint = LEFT + 0.4 - (RIGHT + 0.8)  # where the two pieces meet, from the pole
    for i, (dz, y0, sag) in enumerate([(-0.3, 7.35, 0.9), (0.2, 7.0, 0.75), (0.6, 6.7, 0.6)]):
        a_len, b_len, b_drop = -joint, 7.4, 0.78
        kids += [mesh("fioA%d" % i, "box", FIO, (joint / 2, y0 - sag / 2, dz), (a_len, 0.04, 0.04),
                      rot=(0, 0, round(math.degrees(math.atan2(sag, a_len)), 2))),
                 mesh("fioB%d" % i, "box", FIO, (joint - b_len / 2, y0 - sag - b_drop / 2, dz + 0.3),
                      (b_len, 0.04, 0.04), rot=(0, 0, round(math.degrees(math.atan2(b_drop, b_len)), 2)))]
    # Along: to the next pole, a block further.
    for i, y in enumerate((7.3, 7.0, 6.6, 6.3)):
        kids.append(mesh("fioL%d" % i, "box", FIO, (-0.8 + i * 0.4, y - 0.25, BLOCK / 2), (0.04, 0.04, BLOCK)))
    return obj("poste_fios", children=kids)


def speaker():
    black = (0.07, 0.07, 0.08, 1)
    return obj("caixa_de_som", children=[
        mesh("caixa", "box", black, (0, 0, 0), (1.6, 0.95, 1.5)),
        mesh("cone", "cylinder", (0.35, 0.35, 0.38, 1), (-0.81, 0, 0), (0.75, 0.04, 0.75), rot=(0, 0, 90))])


def party_truck(box):
    """The sound-system truck: a wall of speakers (the prop box) on its bed facing the street,
    the DJ's booth on top with its lights running through the colours, a siren light flashing."""
    black = (0.07, 0.07, 0.08, 1)
    kids = [mesh("chassi", "box", (0.2, 0.2, 0.22, 1), (0, 0.9, 0), (2.6, 0.5, 8.0)),
            mesh("cabine", "box", (0.9, 0.9, 0.92, 1), (0, 1.9, 4.5), (2.6, 2.0, 2.0)),
            mesh("parabrisa", "box", (0.2, 0.3, 0.4, 1), (0, 2.2, 5.51), (2.3, 0.9, 0.02))]
    for i, z in enumerate((-3, -1.5, 4.5)):
        for side in (-1, 1):
            kids.append(mesh("roda%d%s" % (i, "ED"[side > 0]), "wheel", black, (side * 1.25, 0.5, z), (1.0, 1.0, 1.0)))
    for row in range(3):
        for col in range(4):
            kids.append(use(box, (0, 1.7 + row * 1.0, -3.0 + col * 1.6), name="caixa%d_%d" % (row, col)))
    kids += [mesh("cabine_dj", "box", (0.15, 0.15, 0.3, 1), (0, 5.2, -0.6), (2.2, 1.0, 3.0)),
             obj("painel", (-1.12, 5.2, -0.6), comps=[
                 comp("MeshRenderer", mesh="box", color=[1, 0, 0, 1]),
                 comp("luz_som", luz=".", velocidade=2.5, cor=[1, 0, 0, 1])], scale=(0.05, 0.7, 2.6)),
             obj("farol", (0, 6.0, -0.6), comps=[comp("cirene", lol="./luz")], children=[
                 mesh("luz", "sphere", (1, 1, 0.6, 1), (0, 0, 0), (0.5, 0.5, 0.5))])]
    for i, z in enumerate((-3.4, 2.2)):
        kids.append(obj("lampada%d" % i, (-0.9, 4.5, z), comps=[
            comp("MeshRenderer", mesh="sphere", color=[0, 0, 1, 1]),
            comp("luz_som", luz=".", velocidade=1.8, cor=[0, 0, 1, 1])], scale=(0.35, 0.35, 0.35)))
    return obj("aparelhagem", children=kids)


def church():
    """The small church: a whitewashed nave with its gable to the street, a bell tower beside it
    with a cross, a blue door and a round window."""
    white = (0.95, 0.94, 0.9, 1)
    blue = (0.25, 0.45, 0.75, 1)
    face = -3.02
    return obj("igrejinha", children=[
        mesh("nave", "box", white, (0, 2.5, 0), (6.0, 5.0, 4.4)),
        mesh("telhado", "roof", (0.62, 0.32, 0.2, 1), (0, 5.0, 0), (6.4, 2.2, 4.8), rot=(0, 90, 0)),
        mesh("frontao", "roof", white, (face + 0.2, 5.0, 0), (0.3, 2.2, 4.4), rot=(0, 90, 0)),
        mesh("porta", "box", blue, (face, 1.3, 0), (0.06, 2.6, 1.4)),
        mesh("rosacea", "cylinder", blue, (face, 4.0, 0), (0.9, 0.06, 0.9), rot=(0, 0, 90)),
        mesh("torre", "box", white, (face + 1.0, 3.8, 2.9), (1.6, 7.6, 1.6)),
        mesh("sino", "box", (0.2, 0.2, 0.22, 1), (face + 0.2, 6.5, 2.9), (0.05, 1.0, 0.8)),
        mesh("coruchéu", "cone", (0.62, 0.32, 0.2, 1), (face + 1.0, 8.3, 2.9), (1.8, 1.4, 1.8)),
        mesh("cruz", "box", (0.85, 0.75, 0.3, 1), (face + 1.0, 9.5, 2.9), (0.08, 1.0, 0.08)),
        mesh("braco_cruz", "box", (0.85, 0.75, 0.3, 1), (face + 1.0, 9.7, 2.9), (0.08, 0.08, 0.55)),
        mesh("degrau", "box", CONCRETO, (face - 0.4, 0.1, 0), (0.8, 0.2, 2.0))])


def moto_taxi():
    """A parked motorbike with its rider in a numbered vest."""
    return obj("mototaxi", children=[
        mesh("roda1", "wheel", FERRO, (0, 0.32, 0.65), (0.15, 0.65, 0.65), rot=(0, 90, 0)),
        mesh("roda2", "wheel", FERRO, (0, 0.32, -0.65), (0.15, 0.65, 0.65), rot=(0, 90, 0)),
        mesh("quadro", "box", (0.8, 0.1, 0.1, 1), (0, 0.6, 0), (0.3, 0.35, 1.2)),
        mesh("guidao", "box", FERRO, (0, 1.0, 0.55), (0.7, 0.05, 0.05)),
        mesh("piloto", "capsule", (0.95, 0.6, 0.1, 1), (0, 1.25, -0.1), (0.45, 0.5, 0.35)),
        mesh("capacete", "sphere", (0.9, 0.9, 0.9, 1), (0, 1.85, -0.05), (0.32, 0.32, 0.35))])


FRONTS = 5  # variants of a block's right side
STILTS = 4  # and of its left side


class TerraFirme(ChaseLayouts, GroundStrips, District):
    about = "TERRA FIRME: the dense neighbourhood on the river's edge."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the street ending at the stream"
    vars = {"ceu": [0.68, 0.72, 0.76, 1], "neblina": 12, "neblina_fim": 50}

    def low_obstacle(self):
        return tijolos()

    def high_obstacle(self):
        return varal()

    def wall(self, length):
        return entulho(length)

    def hole(self, length):
        return vala(length)

    def sofa(self):
        return sofa_velho()

    def truck(self):
        return self.prop("aparelhagem", lambda: party_truck(self.prop("caixa_de_som", speaker)))

    def casario(self, n):
        """Variant n of the right side of a block: brick houses wall to wall."""
        r = random.Random(n * 17 + 3)
        kids = []
        z = -BLOCK / 2
        for width in r.choice([(3, 4, 3), (4, 3, 3), (3, 3, 4), (4, 3, 3)]):
            storeys = r.choice([1, 2, 2, 3])
            shop = storeys == 2 and r.random() < 0.4
            name = "casa_tijolo%d_%g%s" % (storeys, width, "_loja" if shop else "")
            colour = r.choice(PINTURAS) if r.random() < 0.3 else None
            kids.append(use(self.prop(name, lambda: brick_house(name, width, storeys, shop)),
                            (FRONT + 3.0, 0, z + width / 2),
                            set={"frente#MeshRenderer": {"color": list(colour)}} if colour else None))
            z += width
        return obj("casario%d" % n, children=kids)

    def palafitas(self, n):
        """Variant n of the left side: two or three stilt houses over the stream."""
        r = random.Random(n * 23 + 5)
        kids = []
        z = -BLOCK / 2 + 0.3
        for width, gap in r.choice([((4, 1.2), (3.5, 0)), ((3, 1.0), (3.5, 1.4)), ((4.5, 1.6), (3, 0))]):
            colour = r.choice(MADEIRAS)
            name = "palafita%g" % width
            kids.append(use(self.prop(name, lambda: palafita(name, width)), (0, 0, z + width / 2),
                            set=None if colour == MADEIRAS[0] else {"tabuas#MeshRenderer": {"color": list(colour)}}))
            z += width + gap
        kids.append(use(self.prop("palafitas_ao_fundo", far_stilts)))
        return obj("palafitas%d" % n, children=kids)

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        b.add(use(self.prop("igarape", igarape)))
        n = r.randrange(STILTS)
        b.add(use(self.prop("palafitas%d" % n, lambda: self.palafitas(n)), scale=(1, 1, r.choice([1, -1]))))
        # Where no vulture of the layouts stands.
        b.add(use(self.prop("poste_fios", pole), (RIGHT + 0.8, 0.15, -3.0)))
        if theme == 3 and k == 1:
            b.add(use(self.truck(), (FRONT + 2.2, 0.15, 0)))
            b.add(use(self.prop("muro_quadra", self.lot_wall), (FRONT + 6.0, 0, 0)))
        elif theme == 4 and k == 1:
            b.add(use(self.prop("igrejinha", church), (FRONT + 3.6, 0.15, 0)))
            for z in (-3.5, 3.5):
                b.add(use(self.prop("casa_tijolo2_3", lambda: brick_house("casa_tijolo2_3", 3, 2, False)),
                          (FRONT + 3.0, 0, z)))
        else:
            n = r.randrange(FRONTS)
            b.add(use(self.prop("casario%d" % n, lambda: self.casario(n)), scale=(1, 1, r.choice([1, -1]))))
        if theme in (1, 8, 9) or r.random() < 0.3:
            b.add(use(self.prop("canoa", lambda: canoe("canoa", (0.3, 0.5, 0.4, 1))),
                      (BANK - 6 - r.random() * 6, -1.2, r.uniform(-3, 3)), (0, r.choice([0, 180]), 0),
                      comps=[comp("deslocar", vel=round(r.uniform(0.8, 1.8), 2))]))
        if theme in (7, 0) and k == 2:
            b.add(use(self.prop("mototaxi", moto_taxi), (RIGHT + 0.7, 0.15, r.uniform(-3, 3))))
        if theme == 5:
            b.add(use(self.prop("varal_quintal", self.yard_line), (BANK - 1.5, 3.5, r.uniform(-2, 2))))

    @staticmethod
    def lot_wall():
        """The open lot the truck plays in: its floor and the wall behind it."""
        return obj("muro_quadra", children=[
            mesh("piso", "box", CONCRETO, (-3.3, 0.05, 0), (6.6, 0.1, BLOCK)),
            mesh("muro", "box", REBOCO, (0, 1.2, 0), (0.3, 2.4, BLOCK)),
            mesh("pichacao", "box", (0.3, 0.6, 0.85, 1), (-0.17, 1.3, 1), (0.02, 0.9, 3))])

    @staticmethod
    def yard_line():
        """Washing on a line between two stilt houses, over the water."""
        kids = [mesh("corda", "box", (0.9, 0.9, 0.85, 1), (0, 0, 0), (0.03, 0.03, 4))]
        for i in range(5):
            kids.append(mesh("roupa%d" % i, "box", ROUPAS[i], (0, -0.3, -1.6 + i * 0.8), (0.03, 0.55, 0.5)))
        return obj("varal_quintal", children=kids)

    def runway(self, before, blocks):
        """The party: the sound-system truck at the start, its lights going."""
        kids = blocks[1].kids
        kids[:] = [o for o in kids if not o.get("use", "").startswith("casario")]
        kids.append(use(self.truck(), (FRONT + 2.2, 0.15, 0)))
        kids.append(use(self.prop("muro_quadra", self.lot_wall), (FRONT + 6.0, 0, 0)))

    def street_end(self):
        """The street ends at the stream: a plank bridge and the water."""
        return [self.ground(look=[mesh("ponte", "box", TABUA, (0, -0.1, 0), (STREET.width, 0.2, BLOCK))]),
                water(IGARAPE, 0, 80, length=50, y=-1.0, name="agua_final")]


DISTRICT = TerraFirme()
