"""VER O PESO (data/districts/ver_o_peso.json): the riverside market.

On the left the quay of the bay, with fishing boats moored and unloading, passenger boats
and canoes further out, and at times the iron market hall, blue and white under its four
little turrets. On the right the stalls under their tarpaulins (fish, açaí baskets, herbs
and bottled scents, fruit) in front of the old tiled houses of the boulevard, vultures on
their roofs and circling overhead. Ice boxes of fish are the low obstacles, a tarpaulin
strung across the street the high ones, stalls and handcarts of baskets the walls, and
gaps in the quay to the tide the holes. Three lanes (x = -1.5, 1.5, 4.5).
"""

import math
import random

from common import comp, mesh, obj
from riverside import StripGround, canoe, fishing_boat, passenger_boat, water
from street import BLOCK, District, Street, use

STREET = Street(lanes=(-1.5, 1.5, 4.5), asphalt=(0.4, 0.38, 0.36, 1), stripe=(0.93, 0.93, 0.9, 1),
                pavement=(0.74, 0.72, 0.67, 1), curb=(0.58, 0.58, 0.6, 1), pavement_width=3.8)
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)
QUAY = LEFT - STREET.pavement_width  # where the pavement meets the quay's edge
# The stalls stand back on the wide pavement, clear of the vultures by the curb.
STALL_X = 2.7

BAIA = (0.36, 0.44, 0.4, 1)  # the bay's brown-green water
BAY_Y = -0.75
DRAFT = BAY_Y - 0.2  # where a boat stands: its hull's bottom is its origin
FERRO = (0.52, 0.62, 0.74, 1)  # the market's painted iron
FERRO_ESCURO = (0.3, 0.38, 0.5, 1)
BRANCO = (0.96, 0.96, 0.94, 1)
ARDOSIA = (0.36, 0.4, 0.48, 1)  # the turrets' slate
GRANITO = (0.55, 0.54, 0.52, 1)
MADEIRA = (0.45, 0.3, 0.17, 1)
PALHA = (0.62, 0.47, 0.26, 1)  # woven baskets
ACAI = (0.22, 0.07, 0.2, 1)
ISOPOR = (0.97, 0.97, 0.97, 1)
PEIXE = (0.48, 0.52, 0.58, 1)
PELE = (0.45, 0.3, 0.2, 1)
LONAS = [(0.15, 0.38, 0.78, 1), (0.95, 0.5, 0.12, 1), (0.96, 0.8, 0.15, 1), (0.2, 0.6, 0.35, 1),
         (0.8, 0.2, 0.2, 1)]
AZULEJOS = [(0.34, 0.53, 0.74, 1), (0.92, 0.78, 0.42, 1), (0.88, 0.62, 0.6, 1), (0.94, 0.93, 0.88, 1),
            (0.55, 0.72, 0.58, 1)]
CASCOS = [((0.2, 0.45, 0.7, 1), (0.95, 0.8, 0.2, 1)), ((0.85, 0.25, 0.2, 1), (0.95, 0.95, 0.9, 1)),
          ((0.25, 0.55, 0.35, 1), (0.95, 0.6, 0.15, 1))]

# The ten segments' lane content (see District.lane_object in street.py for the kinds).
LAYOUTS = [
    # 0: pedra do peixe
    [(4, 2, "m"), (6, 2, "m"), (9, 2, "b"), (9, 2, "M"), (7, 1, "w", 5), (7.5, 3, "w", 3.2), (12.5, 2, "m"),
     (15.5, 3, "m"), (17.5, 3, "m"), (16.5, 2, "w", 5), (20, 3, "a"), (22, 3, "m"), (25, 2, "m"), (27, 2, "m"),
     (25.5, 3, "h", 3), (21, 1, "s"), (12, 0, "u")],
    # 1: feira do açaí
    [(4, 1, "m"), (6, 1, "m"), (8, 1, "m"), (4, 2, "w", 5), (9.5, 2, "h", 3), (11, 1, "a"), (13, 1, "m"),
     (15, 1, "m"), (18, 2, "m"), (20, 2, "m"), (22, 2, "m"), (18.5, 1, "w", 3.2), (25.5, 2, "w", 1.6),
     (12, 3, "b"), (9, 3, "p"), (16, 3, "w", 5), (25, 3, "m"), (27, 3, "m"), (16, 4, "u")],
    # 2: mercado de ferro
    [(4, 3, "m"), (6, 3, "m"), (9, 3, "b"), (9, 3, "M"), (12.5, 3, "m"), (5, 2, "w", 5), (15.5, 2, "m"),
     (17.5, 2, "m"), (16.5, 3, "w", 5), (20, 2, "a"), (22, 2, "m"), (25.5, 2, "h", 3), (6, 1, "w", 3.2),
     (14, 1, "w", 5), (25, 1, "m"), (27, 1, "m"), (25.5, 3, "s"), (18, 0, "u")],
    # 3: barracas de ervas
    [(4, 2, "m"), (6, 2, "m"), (8, 2, "m"), (11, 2, "a"), (13, 2, "m"), (5, 1, "w", 3.2), (8, 3, "w", 5),
     (16, 1, "m"), (18, 1, "m"), (17, 2, "h", 3), (21, 1, "b"), (21, 1, "M"), (26, 1, "w", 1.6), (25.5, 2, "m"),
     (27.5, 2, "m"), (16.5, 3, "s"), (20.5, 3, "p"), (24, 4, "u")],
    # 4: cais da doca
    [(4, 1, "m"), (6, 1, "m"), (5, 2, "h", 3), (9, 1, "b"), (9, 1, "M"), (12.5, 1, "m"), (8, 3, "w", 5),
     (16, 2, "m"), (18, 2, "a"), (20, 2, "m"), (17, 1, "w", 5), (16, 3, "h", 3), (24, 2, "w", 3.2),
     (23.5, 3, "m"), (25.5, 3, "m"), (27, 3, "m"), (8, 0, "u")],
    # 5: urubus no telhado
    [(4, 3, "m"), (6, 3, "m"), (8, 3, "m"), (10, 3, "a"), (12, 3, "m"), (5, 1, "a"), (6, 2, "s"),
     (15.5, 3, "w", 5), (15, 2, "m"), (17, 2, "m"), (20, 2, "b"), (20, 2, "M"), (25, 2, "w", 3.2),
     (14, 1, "w", 5), (24.5, 1, "m"), (26.5, 1, "m"), (22, 3, "p"), (10, 0, "u"), (20, 4, "u")],
    # 6: carregadores
    [(4, 2, "m"), (6, 2, "m"), (5, 3, "w", 3.2), (9, 2, "w", 5), (9.5, 1, "m"), (11.5, 1, "m"), (15, 1, "b"),
     (15, 1, "M"), (18, 1, "m"), (14, 3, "h", 3), (21, 1, "w", 5), (21.5, 2, "m"), (23.5, 2, "m"), (26, 2, "a"),
     (28, 2, "m"), (19.5, 3, "w", 3.2), (14, 4, "u")],
    # 7: boulevard
    [(4, 1, "m"), (6, 1, "m"), (9, 1, "a"), (11, 1, "m"), (5, 3, "b"), (6, 2, "w", 3.2), (14, 2, "m"),
     (16, 2, "m"), (19, 2, "b"), (19, 2, "M"), (26, 2, "s"), (15, 1, "w", 3.2), (14, 3, "w", 5), (23.5, 3, "m"),
     (25.5, 3, "m"), (27.5, 3, "m"), (18, 0, "u")],
    # 8: maré alta
    [(4, 2, "m"), (6, 2, "m"), (5, 1, "h", 3), (5, 3, "h", 3), (10, 2, "b"), (10, 2, "M"), (13.5, 2, "m"),
     (12, 1, "w", 3.2), (12, 3, "p"), (16.5, 3, "m"), (18.5, 3, "m"), (17.5, 2, "h", 3), (21.5, 3, "a"),
     (23.5, 3, "m"), (26.5, 2, "m"), (28, 2, "m"), (21, 1, "h", 3), (22, 4, "u")],
    # 9: relógio
    [(4, 3, "m"), (6, 3, "m"), (8, 3, "m"), (5, 2, "w", 5), (11, 3, "b"), (11, 3, "M"), (14.5, 3, "m"),
     (18.5, 3, "w", 3.2), (17.5, 2, "m"), (19.5, 2, "m"), (21.5, 2, "a"), (23.5, 2, "m"), (16, 1, "s"),
     (19, 1, "w", 3.2), (26.5, 1, "m"), (28, 1, "m"), (12, 0, "u"), (26, 4, "u")],
]

NAMES = ["pedra do peixe", "feira do açaí", "mercado de ferro", "barracas de ervas", "cais da doca",
         "urubus no telhado", "carregadores", "boulevard", "maré alta", "relógio"]


# --- The pieces on the lanes.


def caixas():
    """Low obstacle: three ice boxes of fish, knee high, tails showing under the lids."""
    kids = []
    for i, x in enumerate((-0.85, 0, 0.85)):
        h = 0.5 + 0.06 * (i % 2)
        kids += [mesh("caixa%d" % i, "box", ISOPOR, (x, h / 2, 0), (0.78, h, 0.6)),
                 mesh("tampa%d" % i, "box", (0.2, 0.45, 0.8, 1), (x, h + 0.03, 0), (0.8, 0.06, 0.62)),
                 mesh("rabo%d" % i, "wedge", PEIXE, (x + 0.2, h + 0.15, 0.1), (0.05, 0.22, 0.2), rot=(0, 0, 20))]
    return obj("caixas_peixe", children=kids)


def lona():
    """High obstacle: a stallholder's tarpaulin strung across the street at head height,
    dried fish hung along its edge; slid under."""
    kids = [mesh("vara1", "cylinder", MADEIRA, (-1.4, 1.15, 0), (0.09, 2.3, 0.09)),
            mesh("vara2", "cylinder", MADEIRA, (1.4, 1.15, 0), (0.09, 2.3, 0.09)),
            mesh("lona", "box", LONAS[0], (0, 2.1, 0), (3.0, 0.05, 1.3), rot=(8, 0, 0)),
            mesh("aba", "box", LONAS[0], (0, 1.75, -0.62), (3.0, 0.7, 0.04)),
            mesh("corda", "box", (0.85, 0.8, 0.6, 1), (0, 1.42, -0.66), (2.8, 0.03, 0.03))]
    for i in range(6):
        kids.append(mesh("seco%d" % i, "box", (0.76, 0.62, 0.4, 1), (-1.05 + i * 0.42, 1.3, -0.66), (0.1, 0.26, 0.04)))
    return obj("lona", children=kids)


def peixes():
    """A tray of fish on ice, four laid across it, their tails out."""
    kids = [mesh("gelo", "box", (0.88, 0.94, 0.97, 1), (0, 0.04, 0), (2.0, 0.08, 1.3))]
    for i, (x, z) in enumerate([(-0.5, -0.35), (0.5, -0.3), (-0.45, 0.3), (0.55, 0.35)]):
        kids += [mesh("peixe%d" % i, "sphere", PEIXE if i % 2 else (0.56, 0.5, 0.44, 1), (x, 0.14, z),
                      (0.8, 0.16, 0.3)),
                 mesh("cauda%d" % i, "wedge", PEIXE, (x + (0.45 if x > 0 else -0.45), 0.14, z), (0.05, 0.25, 0.2),
                      rot=(0, 90, 0))]
    return obj("peixes", children=kids)


def paneiro():
    """A woven basket heaped with açaí."""
    return obj("paneiro", children=[mesh("cesto", "cylinder", PALHA, (0, 0.3, 0), (0.6, 0.6, 0.6)),
                                    mesh("fruto", "sphere", ACAI, (0, 0.6, 0), (0.55, 0.22, 0.55))])


def banca(length, fish, basket):
    """Wall: a fish stall standing in the lane, fish on ice under a striped tarpaulin; a short
    one is a porter's handcart piled with açaí baskets (fish and basket: the props)."""
    if length < 2.5:
        kids = [mesh("plataforma", "box", MADEIRA, (0, 0.55, 0), (2.4, 0.12, length)),
                mesh("rodaE", "wheel", (0.1, 0.1, 0.1, 1), (-1.3, 0.35, 0), (0.9, 0.9, 0.9)),
                mesh("rodaD", "wheel", (0.1, 0.1, 0.1, 1), (1.3, 0.35, 0), (0.9, 0.9, 0.9)),
                mesh("varal", "box", MADEIRA, (0, 0.9, -length / 2 - 0.3), (2.0, 0.08, 0.08))]
        for x, y in [(-0.65, 0.6), (0, 0.6), (0.65, 0.6), (-0.33, 1.3), (0.33, 1.3)]:
            kids.append(use(basket, (x, y, 0)))
        return kids
    kids = [mesh("balcao", "box", (0.3, 0.45, 0.7, 1), (0, 0.5, 0), (2.4, 1.0, length)),
            mesh("toldo", "box", BRANCO, (0, 2.25, 0), (2.7, 0.06, length + 0.3))]
    for i in range(3):
        kids.append(mesh("listra%d" % i, "box", (0.15, 0.38, 0.78, 1), (-0.9 + i * 0.9, 2.26, 0),
                         (0.45, 0.07, length + 0.32)))
    for i, z in enumerate((-length / 2 + 0.2, length / 2 - 0.2)):
        kids += [mesh("poste%dE" % i, "cylinder", MADEIRA, (-1.25, 1.6, z), (0.08, 1.3, 0.08)),
                 mesh("poste%dD" % i, "cylinder", MADEIRA, (1.25, 1.6, z), (0.08, 1.3, 0.08))]
    trays = int(length // 1.4)
    for i in range(trays):
        kids.append(use(fish, (0, 1.0, (i - (trays - 1) / 2) * 1.4)))
    kids += [mesh("balanca", "cylinder", (0.8, 0.15, 0.12, 1), (0, 1.7, 0), (0.35, 0.08, 0.35)),
             mesh("gancho", "cylinder", (0.3, 0.3, 0.32, 1), (0, 1.95, 0), (0.03, 0.5, 0.03))]
    return kids


def mare(length):
    """Hole: a gap in the quay's paving down to the tide, its board ends broken off, a striped
    trestle in front."""
    return [mesh("fundo", "box", (0.07, 0.1, 0.09, 1), (0, -0.45, 0), (2.9, 0.1, length)),
            mesh("agua", "plane", (0.2, 0.3, 0.27, 1), (0, -0.32, 0), (2.8, 1, length - 0.2)),
            mesh("caroco", "sphere", ACAI, (0.6, -0.3, 0.3), (0.25, 0.08, 0.25)),
            mesh("tabua1", "box", MADEIRA, (-0.8, -0.08, -length / 2 + 0.1), (1.2, 0.12, 0.25), rot=(0, 8, 0)),
            mesh("tabua2", "box", MADEIRA, (0.7, -0.08, length / 2 - 0.1), (1.4, 0.12, 0.25), rot=(0, -6, 0)),
            mesh("cavalete", "box", (0.96, 0.8, 0.1, 1), (0, 0.7, -length / 2 - 0.5), (2.4, 0.22, 0.06)),
            mesh("faixa", "box", (0.1, 0.1, 0.1, 1), (0, 0.7, -length / 2 - 0.53), (0.5, 0.23, 0.02)),
            mesh("pernaE", "box", (0.3, 0.3, 0.3, 1), (-1.0, 0.35, -length / 2 - 0.5), (0.08, 0.7, 0.3)),
            mesh("pernaD", "box", (0.3, 0.3, 0.3, 1), (1.0, 0.35, -length / 2 - 0.5), (0.08, 0.7, 0.3))]


def sofa_azul():
    blue = (0.2, 0.32, 0.62, 1)
    return [mesh("assento", "box", blue, (0, 0.3, 0), (1.8, 0.35, 0.8)),
            mesh("encosto", "box", blue, (0, 0.72, 0.33), (1.8, 0.62, 0.22)),
            mesh("bracoE", "box", blue, (-0.85, 0.5, 0), (0.2, 0.42, 0.8)),
            mesh("bracoD", "box", blue, (0.85, 0.5, 0), (0.2, 0.42, 0.8)),
            mesh("almofada", "box", (0.95, 0.8, 0.25, 1), (0.4, 0.55, 0.1), (0.5, 0.3, 0.15), rot=(-15, 0, 0))]


# --- Beside the street. Nothing here has a collider.


def cais():
    """The quay along the left: its granite edge, bollards and the bay below."""
    return obj("cais", children=[
        mesh("borda", "box", GRANITO, (QUAY - 0.35, 0.05, 0), (0.7, 0.3, BLOCK)),
        mesh("paredao", "box", (0.42, 0.4, 0.38, 1), (QUAY - 0.65, -0.6, 0), (0.1, 1.1, BLOCK)),
        mesh("cabeco1", "cylinder", (0.15, 0.15, 0.16, 1), (QUAY - 0.4, 0.45, -2.5), (0.35, 0.5, 0.35)),
        mesh("cabeco2", "cylinder", (0.15, 0.15, 0.16, 1), (QUAY - 0.4, 0.45, 2.5), (0.35, 0.5, 0.35)),
        water(BAIA, -40, 66, y=BAY_Y, name="baia")])


def lamp():
    """A cast-iron lamp of the waterfront, two lanterns on a curled arm."""
    green = (0.16, 0.26, 0.22, 1)
    return obj("lampiao", children=[
        mesh("base", "cylinder", green, (0, 0.35, 0), (0.35, 0.7, 0.35)),
        mesh("haste", "cylinder", green, (0, 2.0, 0), (0.12, 3.4, 0.12)),
        mesh("braco", "box", green, (0, 3.5, 0), (1.3, 0.07, 0.07)),
        mesh("lanternaE", "sphere", (1, 0.96, 0.8, 1), (-0.6, 3.3, 0), (0.3, 0.4, 0.3)),
        mesh("lanternaD", "sphere", (1, 0.96, 0.8, 1), (0.6, 3.3, 0), (0.3, 0.4, 0.3)),
        mesh("ponta", "cone", green, (0, 3.85, 0), (0.16, 0.4, 0.16))])


def goods(kind, fish, basket):
    """What a stall sells, on its counter (top at y 0.95), along z."""
    if kind == "peixe":
        return [use(fish, (0, 0.95, -0.45), (0, 90, 0)), use(fish, (0, 0.95, 0.7), (0, 90, 0)),
                mesh("pirarucu", "box", (0.75, 0.35, 0.25, 1), (-0.85, 1.7, 0), (0.05, 0.9, 0.35))]
    if kind == "acai":
        return [use(basket, (0.3 if i % 2 else -0.3, 0.95, -0.7 + i * 0.7)) for i in range(3)]
    if kind == "ervas":
        colours = [(0.9, 0.3, 0.5, 1), (0.95, 0.7, 0.2, 1), (0.4, 0.3, 0.8, 1), (0.3, 0.7, 0.6, 1)]
        return [*[mesh("maco%d" % i, "cone", (0.25 + 0.05 * i, 0.55, 0.2, 1),
                       (-0.5 + (i % 2), 1.55, -0.6 + (i // 2) * 1.2), (0.3, 0.55, 0.3), rot=(180, 0, 0))
                  for i in range(4)],
                *[mesh("frasco%d" % i, "cylinder", colours[i], (-0.3 + (i % 2) * 0.6, 1.1, -0.5 + (i // 2) * 1.0),
                       (0.16, 0.3, 0.16)) for i in range(4)]]
    return [mesh("cacho", "capsule", (0.95, 0.85, 0.25, 1), (0, 1.12, -0.5), (0.5, 0.25, 0.9), rot=(0, 0, 90)),
            mesh("cupuacu1", "sphere", (0.5, 0.35, 0.2, 1), (-0.35, 1.12, 0.3), (0.35, 0.3, 0.3)),
            mesh("cupuacu2", "sphere", (0.5, 0.35, 0.2, 1), (0.35, 1.12, 0.4), (0.35, 0.3, 0.3)),
            mesh("tucuma", "sphere", (0.95, 0.55, 0.1, 1), (0, 1.1, 0.9), (0.5, 0.2, 0.4))]


def stall(kind, fish, basket):
    """A market stall on the right pavement: counter, goods, four poles and a tarpaulin (its
    colour set where it stands on the part "lona")."""
    kids = [mesh("balcao", "box", MADEIRA, (0, 0.48, 0), (1.9, 0.95, 2.3)),
            mesh("lona", "roof", LONAS[0], (0, 2.45, 0), (2.8, 0.8, 2.4), rot=(0, 90, 0))]
    for i, (x, z) in enumerate([(-1.1, -1.25), (-1.1, 1.25), (1.1, -1.25), (1.1, 1.25)]):
        kids.append(mesh("vara%d" % i, "cylinder", (0.6, 0.6, 0.62, 1), (x, 1.23, z), (0.06, 2.45, 0.06)))
    kids += goods(kind, fish, basket)
    shirt = {"peixe": (0.85, 0.85, 0.82, 1), "acai": (0.55, 0.2, 0.45, 1), "ervas": (0.95, 0.6, 0.2, 1)}
    kids += [mesh("feirante", "capsule", shirt.get(kind, (0.2, 0.5, 0.35, 1)), (0.6, 1.2, 0.6), (0.45, 0.55, 0.35)),
             mesh("cabeca", "sphere", PELE, (0.6, 1.85, 0.6), (0.28, 0.3, 0.28))]
    return obj("banca_" + kind, children=kids)


HOUSE_DEPTH = 5.0  # across, from its front on the street
STOREY = 3.0
# How the boulevard's fronts share a block: widths along the street adding up to a block.
FRONTS = 5  # variants of a block's right side
ROWS = [(5, 5), (2.5, 5, 2.5), (5, 2.5, 2.5), (2.5, 2.5, 5), (2.5, 2.5, 2.5, 2.5)]


def sobrado(name, width, storeys):
    """A tiled house of the boulevard, its front (part "fachada", coloured where it stands)
    facing the street at -x, tall windows framed in white, iron balconies upstairs."""
    h = 0.6 + STOREY * storeys
    face = -HOUSE_DEPTH / 2 - 0.02
    kids = [mesh("fachada", "box", AZULEJOS[0], (0, h / 2, 0), (HOUSE_DEPTH, h, width)),
            mesh("platibanda", "box", BRANCO, (face + 0.05, h + 0.35, 0), (0.2, 0.7, width)),
            mesh("cornija", "box", BRANCO, (face, h - 0.1, 0), (0.15, 0.2, width + 0.05)),
            mesh("porta", "box", (0.28, 0.2, 0.15, 1), (face, 1.2, 0), (0.06, 2.4, 0.9))]
    windows = 1 if width < 4 else 2
    for s in range(storeys):
        y = 1.7 + s * STOREY
        for i in range(windows):
            z = 0 if windows == 1 else (i - 0.5) * width / 2
            if s == 0 and windows == 1:
                continue
            kids.append(mesh("janela%d_%d" % (s, i), "box", (0.2, 0.32, 0.3, 1), (face, y, z), (0.06, 1.7, 0.75)))
            if s > 0:
                kids.append(mesh("sacada%d_%d" % (s, i), "box", (0.12, 0.2, 0.18, 1), (face - 0.25, y - 0.6, z),
                                 (0.5, 0.55, 1.1)))
    return obj(name, children=kids)


def turret():
    """One of the market's four corner turrets, its loophole towards +x."""
    return obj("torre_mercado", children=[
        mesh("torre", "cylinder", FERRO, (0, 3.6, 0), (1.5, 7.2, 1.5)),
        mesh("anel", "cylinder", BRANCO, (0, 6.0, 0), (1.6, 0.25, 1.6)),
        mesh("seteira", "box", FERRO_ESCURO, (0.2, 6.7, 0), (1.2, 0.6, 0.3)),
        mesh("cupula", "cone", ARDOSIA, (0, 8.4, 0), (1.7, 2.4, 1.7)),
        mesh("agulha", "cylinder", (0.2, 0.2, 0.22, 1), (0, 10.0, 0), (0.06, 0.9, 0.06))])


def opening():
    """A tall arched opening of the market's iron wall, facing +x."""
    return obj("vao_mercado", children=[
        mesh("vao", "box", FERRO_ESCURO, (0, 2.2, 0), (0.06, 3.2, 1.1)),
        mesh("arco", "sphere", FERRO_ESCURO, (0, 3.8, 0), (0.06, 1.0, 1.1)),
        mesh("bandeira", "box", BRANCO, (0.02, 4.6, 0), (0.06, 0.12, 1.3))])


def iron_market(tower, arch):
    """The iron market hall on the waterfront: painted iron walls between white pillars, a
    pitched roof with its lantern, a turret (the prop tower) with a pointed slate cap at each
    corner, arched openings (the prop arch) on the street side. About 10 along the street and
    12 across; its centre stands where it is placed."""
    length, across, h = 10.0, 12.0, 5.5
    kids = [mesh("base", "box", GRANITO, (0, 0.3, 0), (across + 0.4, 0.6, length + 0.4)),
            mesh("paredes", "box", FERRO, (0, h / 2, 0), (across, h, length)),
            mesh("friso", "box", BRANCO, (0, h + 0.15, 0), (across + 0.2, 0.3, length + 0.2)),
            mesh("telhado", "roof", (0.6, 0.66, 0.72, 1), (0, h + 0.3, 0), (across + 0.6, 4.0, length + 0.6),
                 rot=(0, 90, 0)),
            mesh("lanternim", "box", FERRO, (0, h + 2.4, 0), (2.0, 1.0, length - 2)),
            mesh("lanternim_teto", "roof", ARDOSIA, (0, h + 2.9, 0), (2.6, 1.2, length - 1.6), rot=(0, 90, 0))]
    # White pillars and the openings between them, on the side facing the street (+x).
    for i in range(5):
        z = -length / 2 + 1 + i * (length - 2) / 4
        kids.append(mesh("pilar%d" % i, "box", BRANCO, (across / 2 + 0.05, h / 2, z), (0.15, h, 0.35)))
        if i < 4:
            kids.append(use(arch, (across / 2 + 0.03, 0, z + (length - 2) / 8), name="vao%d" % i))
    for i, (x, z) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1)]):
        kids.append(use(tower, (x * across / 2, 0, z * length / 2), (0, 0 if x > 0 else 180, 0), name="torre%d" % i))
    return obj("mercado_de_ferro", children=kids)


def clock_tower():
    """The iron clock tower of the market square: a slender shaft, four faces, a little dome."""
    green = (0.24, 0.36, 0.34, 1)
    kids = [mesh("pedestal", "box", GRANITO, (0, 0.6, 0), (2.0, 1.2, 2.0)),
            mesh("coluna", "cylinder", green, (0, 5.0, 0), (0.8, 8.0, 0.8)),
            mesh("caixa", "box", green, (0, 9.8, 0), (1.8, 1.8, 1.8)),
            mesh("cupula", "sphere", green, (0, 10.9, 0), (1.7, 1.3, 1.7)),
            mesh("agulha", "cone", (0.85, 0.7, 0.25, 1), (0, 11.9, 0), (0.3, 1.0, 0.3))]
    for i, (x, z) in enumerate([(-1, 0), (1, 0), (0, -1), (0, 1)]):
        kids.append(mesh("mostrador%d" % i, "cylinder", BRANCO, (x * 0.92, 9.8, z * 0.92), (1.3, 0.04, 1.3),
                         rot=(90 if z else 0, 0, 90 if x else 0)))
    kids += [mesh("ponteiro1", "box", (0.05, 0.05, 0.05, 1), (-0.96, 10.05, 0), (0.03, 0.5, 0.06)),
             mesh("ponteiro2", "box", (0.05, 0.05, 0.05, 1), (-0.96, 9.8, 0.15), (0.03, 0.06, 0.35))]
    return obj("relogio", children=kids)


def flying_vulture():
    """A vulture on the wing, beating with the level's vulture clips."""
    black = (0.07, 0.07, 0.08, 1)
    return obj("urubu_voando", comps=[comp("Animation", library="urubu", defaultClip="voando")], children=[
        mesh("corpo", "sphere", black, (0, 0, 0), (0.35, 0.3, 0.8)),
        obj("asaE", (-0.15, 0.05, 0), children=[mesh("pena", "box", black, (-0.6, 0, 0), (1.2, 0.04, 0.45))]),
        obj("asaD", (0.15, 0.05, 0), children=[mesh("pena", "box", black, (0.6, 0, 0), (1.2, 0.04, 0.45))])])


def flock(bird):
    """Vultures circling over the market: a pivot turning slowly with three birds (the prop
    bird) at different radii and heights."""
    birds = []
    for i, (r, y, a) in enumerate([(3.5, 0, 0), (5.0, 0.8, 120), (4.2, -0.6, 240)]):
        x, z = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        birds.append(use(bird, (x, y, z), (0, -a, 0), name="urubu%d" % i))
    return obj("urubus_no_ceu", comps=[comp("giro", giroo=-28)], children=birds)


def porter():
    """A porter carrying a crate of fish on his head."""
    return obj("carregador", children=[
        mesh("pernas", "box", (0.25, 0.3, 0.5, 1), (0, 0.45, 0), (0.35, 0.9, 0.25)),
        mesh("tronco", "capsule", (0.45, 0.3, 0.2, 1), (0, 1.25, 0), (0.45, 0.4, 0.3)),
        mesh("cabeca", "sphere", (0.45, 0.3, 0.2, 1), (0, 1.8, 0), (0.25, 0.28, 0.25)),
        mesh("caixa", "box", ISOPOR, (0, 2.1, 0), (0.6, 0.35, 0.45)),
        mesh("bracoE", "box", (0.45, 0.3, 0.2, 1), (-0.25, 1.75, 0), (0.08, 0.6, 0.08)),
        mesh("bracoD", "box", (0.45, 0.3, 0.2, 1), (0.25, 1.75, 0), (0.08, 0.6, 0.08))])


def cargo_boom():
    """The boom of a boat unloading: it swings its net of fish from the hold to the quay and on."""
    return obj("pau_de_carga", comps=[comp("giro", giroo=22)], children=[
        mesh("lanca", "box", (0.3, 0.22, 0.12, 1), (0, 0, 1.4), (0.1, 0.1, 2.8)),
        mesh("cabo", "cylinder", (0.8, 0.75, 0.6, 1), (0, -0.6, 2.7), (0.03, 1.2, 0.03)),
        mesh("rede", "sphere", (0.6, 0.65, 0.7, 1), (0, -1.3, 2.7), (0.6, 0.5, 0.6))])


class VerOPeso(StripGround, District):
    about = "VER O PESO: the riverside market."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the fish landing at the water"
    vars = {"ceu": [0.78, 0.85, 0.92, 1], "neblina": 18, "neblina_fim": 62}

    def low_obstacle(self):
        return caixas()

    def high_obstacle(self):
        return lona()

    def wall(self, length):
        return banca(length, self.fish(), self.basket())

    def market(self):
        return self.prop("mercado_de_ferro", lambda: iron_market(self.prop("torre_mercado", turret),
                                                                 self.prop("vao_mercado", opening)))

    def flock(self):
        return self.prop("urubus_no_ceu", lambda: flock(self.prop("urubu_voando", flying_vulture)))

    def fish(self):
        return self.prop("peixes", peixes)

    def basket(self):
        return self.prop("paneiro", paneiro)

    def hole(self, length):
        return mare(length)

    def sofa(self):
        return sofa_azul()

    def moored(self, i):
        """A fishing boat at the quay unloading: its boom swinging the catch ashore, crates and a
        basket on the quay beside it. The boat's colours are variant i's."""
        hull, cabin = CASCOS[i]
        paint = None if i == 0 else {"casco#MeshRenderer": {"color": list(hull)},
                                     "proa#MeshRenderer": {"color": list(hull)},
                                     "cabine#MeshRenderer": {"color": list(cabin)}}
        return obj("descarga%d" % i, children=[
            use(self.prop("pesqueiro", lambda: fishing_boat("pesqueiro", *CASCOS[0])), (QUAY - 1.9, DRAFT, 0),
                set=paint),
            use(self.prop("pau_de_carga", cargo_boom), (QUAY - 1.9, 2.4, 1.8)),
            use(self.prop("caixas_no_cais", self.crates), (QUAY + 0.6, 0.15, -1.5)),
            use(self.basket(), (QUAY + 0.7, 0.15, -2.4))])

    @staticmethod
    def crates():
        return obj("caixas_no_cais", children=[
            mesh("caixa1", "box", ISOPOR, (0, 0.25, 0), (0.7, 0.5, 0.55)),
            mesh("caixa2", "box", ISOPOR, (0, 0.75, 0.05), (0.7, 0.5, 0.55)),
            mesh("caixa3", "box", (0.2, 0.45, 0.8, 1), (0, 0.25, 0.7), (0.7, 0.5, 0.55))])

    def far_boat(self, b):
        """Further out, a passenger boat coming in or leaving, or a canoe crossing."""
        r = b.rng
        hull = r.choice(CASCOS)[0]
        heading = r.choice([0, 180])
        if r.random() < 0.5:
            return use(self.prop("barco_de_linha", lambda: passenger_boat("barco_de_linha", BRANCO, CASCOS[0][0])),
                       (-18 - r.random() * 8, DRAFT, r.uniform(-3, 3)), (0, heading, 0),
                       comps=[comp("deslocar", vel=round(r.uniform(0.6, 1.4), 2))],
                       set=None if hull == CASCOS[0][0] else {"faixa#MeshRenderer": {"color": list(hull)},
                                                              "teto#MeshRenderer": {"color": list(hull)}})
        return use(self.prop("canoa", lambda: canoe("canoa", CASCOS[0][0])),
                   (-11 - r.random() * 6, DRAFT, r.uniform(-3, 3)), (0, heading, 0),
                   comps=[comp("deslocar", vel=round(r.uniform(1.5, 3), 2))],
                   set=None if hull == CASCOS[0][0] else {"casco#MeshRenderer": {"color": list(hull)},
                                                          "bico#MeshRenderer": {"color": list(hull)}})

    def frente(self, n):
        """Variant n of the right side of a block, one prop: stalls along the pavement, the
        boulevard's houses behind, a vulture or two on their roofs."""
        r = random.Random(n * 31 + 7)
        kids = []
        z = -BLOCK / 2 + 1.4
        while z < BLOCK / 2 - 1:
            kind = r.choice(["peixe", "acai", "ervas", "frutas"])
            colour = r.choice(LONAS)
            kids.append(use(self.prop("banca_" + kind, lambda: stall(kind, self.fish(), self.basket())),
                            (RIGHT + STALL_X, 0.15, z),
                            set=None if colour == LONAS[0] else {"lona#MeshRenderer": {"color": list(colour)}}))
            z += r.choice([3.3, 4.0, 4.5])
        z = -BLOCK / 2
        for width in r.choice(ROWS):
            storeys = r.choice([2, 2, 3])
            colour = r.choice(AZULEJOS)
            name = "sobrado%d_%g" % (storeys, width)
            kids.append(use(self.prop(name, lambda: sobrado(name, width, storeys)),
                            (RIGHT + STREET.pavement_width + 0.6 + HOUSE_DEPTH / 2, 0, z + width / 2),
                            set=None if colour == AZULEJOS[0] else {"fachada#MeshRenderer": {"color": list(colour)}}))
            if r.random() < 0.4:
                # On the parapet over the street.
                kids.append(use("urubu", (RIGHT + STREET.pavement_width + 0.63, 0.6 + STOREY * storeys + 0.7,
                                          z + width / 2), (0, r.choice([-120, -60, 200]), 0), scale=(1.6, 1.6, 1.6)))
            z += width
        return obj("frente%d" % n, children=kids)

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        b.add(use(self.prop("cais", cais)))
        market = (theme == 2 and k == 1) or (theme == 5 and k == 0)
        if market:
            b.add(use(self.market(), (QUAY - 7.5, 0, 0)))
            # On the slopes of its roof, at the roof's height where they stand.
            for x, y, z in ((QUAY - 4.5, 6.9, -2), (QUAY - 10, 7.0, 3), (QUAY - 6.5, 7.5, 4.6)):
                b.add(use("urubu", (x, y, z), (0, r.choice([30, 150, 260]), 0), scale=(1.6, 1.6, 1.6)))
        else:
            if theme in (0, 4, 6) or r.random() < 0.45:
                i = r.randrange(len(CASCOS))
                b.add(use(self.prop("descarga%d" % i, lambda: self.moored(i)), (0, 0, round(r.uniform(-2, 2), 1))))
            b.add(self.far_boat(b))
        if k == 1 or theme == 5:
            b.add(use(self.flock(), (r.uniform(-2, 5), r.uniform(7.5, 9.5), r.uniform(-3, 3))))
        b.add(use(self.prop("lampiao", lamp), (QUAY + 0.6, 0.15, -BLOCK / 2 + 0.5), (0, 90, 0)))
        if theme in (6, 0) and k != 1:
            b.add(use(self.prop("carregador", porter), (QUAY + 1.2, 0.15, r.uniform(-4, 0)),
                      comps=[comp("andando4", vel=round(r.uniform(1.2, 2.2), 2))]))
        n = r.randrange(FRONTS)
        b.add(use(self.prop("frente%d" % n, lambda: self.frente(n)), scale=(1, 1, r.choice([1, -1]))))

    def runway(self, before, blocks):
        """The market square: the iron market on the left (instead of the boats there), the clock
        tower on the right."""
        kids = blocks[2].kids
        kids[:] = [o for o in kids if not o.get("use", "").startswith(("descarga", "barco_de_linha", "canoa"))]
        blocks[2].add(use(self.market(), (QUAY - 7.5, 0, 0)))
        blocks[1].add(use(self.prop("relogio", clock_tower), (RIGHT + 6.5, 0, 0)))
        blocks[2].add(use(self.flock(), (0, 9, 4)))

    def street_end(self):
        """The street runs out on the fish landing's boards and the bay."""
        return [self.ground(look=[mesh("tabuado", "box", MADEIRA, (0, -0.1, 0), (STREET.width + 4, 0.2, BLOCK))]),
                water(BAIA, 0, 120, length=60, y=BAY_Y, name="baia_final")]


DISTRICT = VerOPeso()
