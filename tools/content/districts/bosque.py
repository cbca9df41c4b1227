"""BOSQUE (data/districts/bosque.json): the forest park in the middle of the city.

A park alley of pinkish stone through old Amazon forest at dusk: huge samaúmas on buttress
roots, açaí palms, lianas and heliconias, the park's iron fence and lamps on the right, the
lake with its giant water lilies, a wooden bridge, monkeys on the boughs and macaws wheeling
over the canopy, fireflies in the undergrowth. Fallen logs are the low obstacles, a bough
across the alley the high one, stacks of cut logs the walls and the forest's streams the
holes. Three lanes (x = -1.5, 1.5, 4.5) on a street 9 wide.
"""

import math
import random

import layout_route
from common import comp, mesh, obj
from street import BLOCK, District, Street, use
from street_kit import GroundStrips, bird, flock

STREET = Street(lanes=(-1.5, 1.5, 4.5), width=9.0, asphalt=(0.31, 0.26, 0.24, 1), stripe=(0.62, 0.6, 0.46, 1),
                pavement=(0.27, 0.2, 0.14, 1), curb=(0.33, 0.37, 0.27, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
OUT_L, OUT_R = LEFT - STREET.pavement_width, RIGHT + STREET.pavement_width  # the pavements' outer edges

CHAO = (0.1, 0.15, 0.08, 1)  # forest floor
CASCA = (0.34, 0.31, 0.27, 1)  # samaúma bark, grey
CASCA_ESCURA = (0.3, 0.24, 0.18, 1)
COPAS = [(0.08, 0.22, 0.1, 1), (0.12, 0.29, 0.11, 1), (0.07, 0.19, 0.12, 1), (0.16, 0.33, 0.14, 1)]
CIPO = (0.26, 0.32, 0.13, 1)
MUSGO = (0.3, 0.45, 0.16, 1)
MADEIRA = (0.45, 0.3, 0.17, 1)
MADEIRA_CLARA = (0.76, 0.6, 0.4, 1)
FERRO = (0.09, 0.15, 0.11, 1)  # the fence's painted iron
ALVENARIA = (0.84, 0.78, 0.62, 1)
AGUA = (0.11, 0.24, 0.21, 1)
FOLHA_VITORIA = (0.24, 0.46, 0.16, 1)
BORDA_VITORIA = (0.62, 0.16, 0.14, 1)
HELICONIA = (0.9, 0.2, 0.1, 1)
PEDRA = (0.5, 0.5, 0.46, 1)
LUZ = (1, 0.88, 0.55, 1)

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds; layout_route checks the route through them.
LAYOUTS = [
    # 0: alameda das samaúmas
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (11, 2, "b"), (11, 2, "M"), (14.5, 2, "m"), (19, 3, "m"), (21, 3, "m"),
     (23, 3, "a"), (25, 3, "m"), (27, 3, "m"), (8, 3, "s"), (18, 2, "w", 1.6), (13, 1, "w", 3), (22, 1, "h", 3),
     (26, 1, "p"), (14, 0, "u")],
    # 1: tronco caído
    [(3, 1, "m"), (5, 1, "m"), (9, 1, "b"), (9, 2, "b"), (9, 3, "b"), (9, 1, "M"), (12.5, 1, "m"), (16, 2, "m"),
     (19, 2, "b"), (19, 2, "M"), (22.5, 2, "m"), (24.5, 2, "m"), (27, 2, "m"), (14, 3, "w", 3), (16, 1, "h", 3),
     (25, 3, "s"), (22, 1, "p"), (20, 4, "u")],
    # 2: ponte de madeira
    [(3, 3, "m"), (5, 3, "m"), (7, 3, "m"), (10, 3, "a"), (12, 3, "m"), (15, 2, "m"), (18, 1, "m"), (20, 1, "m"),
     (23, 1, "b"), (23, 1, "M"), (26.5, 1, "m"), (16, 3, "w", 3), (20, 2, "w", 1.6), (5, 2, "a"), (6, 1, "s"),
     (28, 3, "p"), (10, 0, "u")],
    # 3: lago das vitórias-régias
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "a"), (10, 2, "m"), (13, 1, "m"), (15, 1, "m"), (18, 1, "b"), (18, 1, "M"),
     (21.5, 1, "m"), (24.5, 2, "m"), (27.5, 3, "m"), (12, 3, "h", 3), (14, 2, "h", 3), (20, 3, "w", 1.6), (27, 1, "s"),
     (6, 3, "p"), (20, 4, "u")],
    # 4: cipoal
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (8, 2, "a"), (8, 3, "a"), (10, 1, "m"), (13, 2, "m"), (16, 2, "m"),
     (19, 2, "a"), (19, 3, "a"), (21, 2, "m"), (24.5, 3, "m"), (26.5, 3, "m"), (14, 1, "w", 3), (24, 2, "h", 3),
     (4, 3, "s"), (28, 1, "p"), (12, 0, "u")],
    # 5: macacos na copa
    [(3, 3, "m"), (5, 3, "m"), (7, 3, "m"), (10, 3, "b"), (10, 2, "b"), (10, 3, "M"), (15, 2, "m"), (18, 2, "a"),
     (18, 1, "a"), (20, 2, "m"), (21.5, 2, "m"), (25, 1, "m"), (27, 1, "m"), (15, 3, "w", 3), (24.5, 2, "h", 2),
     (6, 1, "s"), (20, 3, "p"), (8, 4, "u")],
    # 6: igarapé
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (9.5, 2, "m"), (8, 1, "h", 3), (8, 3, "h", 3), (13, 2, "b"), (13, 2, "M"),
     (16, 2, "m"), (19, 2, "h", 3), (19, 3, "h", 3), (20, 1, "m"), (22, 1, "m"), (25, 1, "a"), (27, 1, "m"),
     (27, 3, "s"), (4, 3, "p"), (16, 0, "u")],
    # 7: castelinho
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "b"), (8, 1, "M"), (11, 1, "m"), (14, 2, "m"), (17, 2, "a"), (21, 3, "m"),
     (22.5, 3, "m"), (25, 3, "b"), (25, 3, "M"), (14, 1, "w", 3), (21, 2, "w", 3), (9, 3, "h", 3), (5, 2, "s"),
     (15, 3, "p"), (24, 4, "u")],
    # 8: trilha das araras
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "w", 1.6), (8, 3, "m"), (10, 3, "m"), (13, 3, "a"), (15, 3, "m"),
     (18, 3, "h", 3), (18, 2, "m"), (21, 2, "b"), (21, 2, "M"), (24.5, 2, "m"), (27.5, 1, "m"), (20, 1, "w", 3),
     (12, 1, "s"), (6, 1, "p"), (16, 4, "u")],
    # 9: viveiro
    [(3, 3, "m"), (5, 3, "m"), (5, 2, "b"), (8, 3, "b"), (8, 3, "M"), (11, 3, "m"), (14, 3, "w", 3), (14, 2, "m"),
     (15.5, 2, "m"), (17, 2, "a"), (19, 2, "m"), (22, 2, "h", 3), (22, 1, "m"), (25, 1, "b"), (25, 1, "M"),
     (6, 1, "s"), (17, 1, "p"), (10, 0, "u")],
]

NAMES = ["alameda das samaúmas", "tronco caído", "ponte de madeira", "lago das vitórias-régias", "cipoal",
         "macacos na copa", "igarapé", "castelinho", "trilha das araras", "viveiro"]

BRIDGE, LAKE, LIANAS, MONKEYS, STREAM, CASTLE, MACAWS, AVIARY = 2, 3, 4, 5, 6, 7, 8, 9


# --- The pieces on the lanes.


def tronco():
    """Low obstacle: a mossy log fallen across the lane, knee high."""
    return obj("tronco_caido", children=[
        mesh("tora", "cylinder", CASCA_ESCURA, (0, 0.36, 0), (0.72, 2.7, 0.72), rot=(0, 0, 90)),
        mesh("cerneE", "cylinder", MADEIRA_CLARA, (-1.36, 0.36, 0), (0.6, 0.03, 0.6), rot=(0, 0, 90)),
        mesh("cerneD", "cylinder", MADEIRA_CLARA, (1.36, 0.36, 0), (0.6, 0.03, 0.6), rot=(0, 0, 90)),
        mesh("musgo", "sphere", MUSGO, (-0.35, 0.68, 0), (1.3, 0.22, 0.5)),
        mesh("galho", "cylinder", CASCA_ESCURA, (0.55, 0.85, 0.05), (0.12, 0.7, 0.12), rot=(0, 0, -35)),
        mesh("pe_cogumelo", "cylinder", (0.9, 0.86, 0.76, 1), (0.95, 0.76, -0.1), (0.05, 0.14, 0.05)),
        mesh("chapeu", "sphere", (0.92, 0.45, 0.12, 1), (0.95, 0.84, -0.1), (0.2, 0.08, 0.2))])


def galho():
    """High obstacle: a heavy bough fallen across the alley onto two stumps, lianas hanging
    from it; the runner slides under."""
    kids = [mesh("tocoE", "cylinder", CASCA, (-1.35, 1.1, 0), (0.38, 2.2, 0.38)),
            mesh("tocoD", "cylinder", CASCA, (1.35, 1.1, 0), (0.38, 2.2, 0.38)),
            mesh("galho", "cylinder", CASCA_ESCURA, (0, 1.78, 0), (0.48, 3.1, 0.48), rot=(0, 0, 90)),
            mesh("folhagem", "sphere", COPAS[1], (0.7, 2.1, 0), (1.2, 0.5, 0.7))]
    for i, (x, drop) in enumerate(((-0.9, 0.35), (-0.3, 0.25), (0.35, 0.38), (1.0, 0.28))):
        kids.append(mesh("cipo%d" % i, "cylinder", CIPO, (x, 1.54 - drop / 2, 0.05), (0.05, drop, 0.05)))
    return obj("galho_baixo", children=kids)


def tora():
    """One cut log a unit long along z, its pale cut end to -z; the wall scales it to its length."""
    return obj("tora", children=[mesh("casca", "cylinder", CASCA_ESCURA, (0, 0, 0), (0.78, 1, 0.78), rot=(90, 0, 0)),
                                 mesh("corte", "cylinder", MADEIRA_CLARA, (0, 0, -0.5), (0.64, 0.02, 0.64),
                                      rot=(90, 0, 0))])


def toras(page, length):
    """Wall: cut logs stacked lengthwise, held by stakes; their cut ends face the runner."""
    name = page.prop("tora", tora)
    kids = [use(name, (x, y, 0), scale=(1, 1, length), name="tora%d" % i)
            for i, (x, y) in enumerate(((-0.8, 0.4), (0, 0.4), (0.8, 0.4), (-0.4, 1.1), (0.4, 1.1), (0, 1.8)))]
    kids.append(mesh("estacaE", "box", MADEIRA, (-1.28, 1.0, 0), (0.12, 2.0, 0.12)))
    kids.append(mesh("estacaD", "box", MADEIRA, (1.28, 1.0, 0), (0.12, 2.0, 0.12)))
    return kids


def igarape(length):
    """Hole: a forest stream across the lane, dark water between muddy banks and reeds."""
    return [mesh("agua", "box", AGUA, (0, -0.32, 0), (2.95, 0.06, length)),
            mesh("margem1", "box", (0.27, 0.2, 0.12, 1), (0, -0.2, -length / 2 + 0.12), (2.95, 0.3, 0.25)),
            mesh("margem2", "box", (0.27, 0.2, 0.12, 1), (0, -0.2, length / 2 - 0.12), (2.95, 0.3, 0.25)),
            mesh("folha", "cylinder", FOLHA_VITORIA, (0.5, -0.28, 0.2), (0.7, 0.02, 0.7)),
            mesh("junco1", "cylinder", MUSGO, (-1.2, 0.1, -length / 2 - 0.2), (0.06, 0.9, 0.06)),
            mesh("junco2", "cylinder", MUSGO, (1.25, 0.05, -length / 2 - 0.15), (0.06, 0.8, 0.06)),
            mesh("junco3", "cylinder", MUSGO, (1.1, 0.1, length / 2 + 0.2), (0.06, 0.9, 0.06))]


def sofa_velho():
    """The park's abandoned sofa: worn green velvet on wooden feet."""
    green = (0.24, 0.38, 0.22, 1)
    kids = [mesh("assento", "box", green, (0, 0.32, 0), (1.8, 0.3, 0.8)),
            mesh("encosto", "box", green, (0, 0.72, 0.32), (1.8, 0.6, 0.22)),
            mesh("bracoE", "box", green, (-0.85, 0.52, 0), (0.2, 0.42, 0.8)),
            mesh("bracoD", "box", green, (0.85, 0.52, 0), (0.2, 0.42, 0.8)),
            mesh("almofada", "box", (0.55, 0.42, 0.2, 1), (0.35, 0.53, 0.05), (0.6, 0.12, 0.5))]
    for i, (x, z) in enumerate(((-0.8, -0.3), (0.8, -0.3), (-0.8, 0.35), (0.8, 0.35))):
        kids.append(mesh("pe%d" % i, "cylinder", MADEIRA, (x, 0.08, z), (0.1, 0.16, 0.1)))
    return kids


# --- Props beside the street. None has a collider: nothing off the street touches the runner.


def tree(variant):
    """A tree of the canopy's middle storey, its crown a cluster of spheres; three of them."""
    r = random.Random(900 + variant)
    height = (5.5, 7, 8.5)[variant]
    t = r.uniform(0.35, 0.6)
    kids = [mesh("tronco", "cylinder", CASCA, (0, height / 2, 0), (t, height, t))]
    for i in range(2):
        d = r.uniform(3.2, 4.6)
        kids.append(mesh("copa%d" % i, "sphere", COPAS[(variant + i) % 4],
                         (r.uniform(-1.2, 1.2), height + r.uniform(-0.6, 0.9), r.uniform(-1.2, 1.2)), (d, d * 0.7, d)))
    return obj("arvore%d" % variant, children=kids)


def palm():
    """An açaí palm: a thin trunk, a star of drooping leaves and its purple bunch."""
    height = 7.0
    kids = [mesh("estipe", "cylinder", (0.42, 0.38, 0.3, 1), (0, height / 2, 0), (0.16, height, 0.16))]
    for i in range(6):
        kids.append(mesh("folha%d" % i, "box", COPAS[3], (0, height, 0), (0.3, 0.04, 2.4), rot=(28, i * 60 + 15, 0)))
    kids.append(mesh("cacho", "sphere", (0.24, 0.06, 0.2, 1), (0.15, height - 0.5, 0), (0.35, 0.45, 0.35)))
    return obj("acaizeiro", children=kids)


def heliconia():
    """A clump of heliconias, the red of the undergrowth."""
    kids = []
    for i in range(2):
        kids.append(mesh("folha%d" % i, "box", COPAS[1], (0.2 * i - 0.1, 0.7, 0), (0.06, 1.4, 0.35),
                         rot=(0, i * 70, 10 - 20 * i)))
        kids.append(mesh("flor%d" % i, "wedge", HELICONIA, (0, 0.6 + 0.35 * i, 0.1), (0.1, 0.24, 0.32),
                         rot=(0, 90 * i, 0)))
    return obj("heliconia", children=kids)


def forest(page, variant, behind=False):
    """Ten of forest beside the pavement, built for the left side (x <= 0 from the pavement's
    outer edge); the right side stands it turned round. Two variants, each drawn from its
    own seed, of trees and palms placed by "use"; the forest behind the fence and across the
    water, seen through bars or from afar, is thinner."""
    r = random.Random(1000 + variant)
    kids = [mesh("chao", "plane", CHAO, (-17, 0.01, 0), (34, 1, BLOCK))]
    for i in range(2 if behind else 3):
        n = (i + variant) % 3
        name = page.prop("arvore%d" % n, lambda: tree(n))
        kids.append(use(name, (-r.uniform(2.5, 6) - i * 3.5, 0, -3.5 + i * 3.3 + r.uniform(-0.6, 0.6)),
                        (0, r.uniform(0, 360), 0)))
    kids.append(use(page.prop("acaizeiro", palm), (-r.uniform(1.6, 3), 0, r.uniform(-3, 3)),
                    (0, r.uniform(0, 360), r.uniform(-6, 6))))
    for i in range(1 if behind else 2):
        d = r.uniform(1.8, 2.8)
        kids.append(mesh("moita%d" % i, "sphere", COPAS[i], (-r.uniform(0.8, 9), d * 0.3, -3 + i * 5),
                         (d, d * 0.75, d)))
    if not behind:
        x, z, h = -r.uniform(3, 8), r.uniform(-4, 4), r.uniform(4, 6)
        kids.append(mesh("cipo", "cylinder", CIPO, (x, h / 2, z), (0.07, h, 0.07), rot=(r.uniform(-8, 8), 0, 0)))
        kids.append(use(page.prop("heliconia", heliconia), (-0.7, 0, r.uniform(-3.5, 3.5))))
    return obj(("mata_fundo%d" if behind else "mata%d") % variant, children=kids)


def samauma():
    """A giant samaúma, grey bark on plank-like buttress roots, its crown far above the rest."""
    kids = [mesh("tronco", "cylinder", CASCA, (0, 8, 0), (1.6, 16, 1.6)),
            mesh("colo", "cone", CASCA, (0, 1.2, 0), (2.6, 2.4, 2.6))]
    for i in range(6):
        angle = i * 60 + 15
        s = (0.8, 1.15, 0.95, 1.2, 0.85, 1.05)[i]
        # The tall end of the wedge against the trunk, sloping down and out.
        a = math.radians(angle)
        reach = 1.6 * s
        kids.append(mesh("sapopema%d" % i, "wedge", CASCA, (math.sin(a) * (0.55 + reach / 2), 1.3 * s,
                                                             math.cos(a) * (0.55 + reach / 2)),
                         (0.22, 2.6 * s, reach), rot=(0, angle, 0)))
    for i, (x, y, z, d) in enumerate(((0, 16, 0, 9), (3.2, 15, 1.5, 6), (-3, 15.4, -1, 6.5), (0.8, 17.5, -2, 5))):
        kids.append(mesh("copa%d" % i, "sphere", COPAS[i % 4], (x, y, z), (d, d * 0.45, d)))
    for i, (x, z) in enumerate(((2.6, 1.4), (-2.3, -0.8), (1.2, -2.4))):
        kids.append(mesh("cipo%d" % i, "cylinder", CIPO, (x, 7, z), (0.09, 14, 0.09)))
    return obj("samauma", children=kids)


def grade():
    """Ten of the park's iron fence on its masonry footing, a pillar at one end."""
    kids = [mesh("base", "box", ALVENARIA, (0, 0.25, 0), (0.35, 0.5, BLOCK)),
            mesh("pilar", "box", ALVENARIA, (0, 1.1, -BLOCK / 2 + 0.3), (0.55, 2.2, 0.55)),
            mesh("capitel", "sphere", ALVENARIA, (0, 2.35, -BLOCK / 2 + 0.3), (0.45, 0.35, 0.45)),
            mesh("travessa1", "box", FERRO, (0, 0.75, 0), (0.06, 0.06, BLOCK)),
            mesh("travessa2", "box", FERRO, (0, 1.85, 0), (0.06, 0.06, BLOCK))]
    for i in range(8):
        kids.append(mesh("barra%d" % i, "box", FERRO, (0, 1.3, -3.9 + i * 1.2), (0.05, 1.6, 0.05)))
    return obj("grade", children=kids)


def lampiao():
    """A cast-iron park lamp, its lantern lit in the dusk."""
    return obj("lampiao", children=[
        mesh("base", "cylinder", FERRO, (0, 0.3, 0), (0.32, 0.6, 0.32)),
        mesh("haste", "cylinder", FERRO, (0, 2.0, 0), (0.1, 3.4, 0.1)),
        mesh("capitel", "sphere", FERRO, (0, 3.7, 0), (0.22, 0.2, 0.22)),
        mesh("lanterna", "box", (0.95, 0.85, 0.5, 1), (0, 4.0, 0), (0.34, 0.5, 0.34)),
        mesh("chapeu", "cone", FERRO, (0, 4.38, 0), (0.5, 0.3, 0.5)),
        obj("luz", (0, 4.0, 0), comps=[comp("Light", lightType="point", intensity=1.0, color=list(LUZ), range=7)])])


def banco():
    """A park bench of slats on iron feet, facing the alley (+x)."""
    return obj("banco", children=[
        mesh("assento", "box", MADEIRA, (0, 0.45, 0), (0.5, 0.06, 1.6)),
        mesh("encosto", "box", MADEIRA, (-0.26, 0.75, 0), (0.06, 0.4, 1.6)),
        mesh("pe1", "box", FERRO, (0, 0.22, -0.7), (0.5, 0.45, 0.06)),
        mesh("pe2", "box", FERRO, (0, 0.22, 0.7), (0.5, 0.45, 0.06))])


def placa_trilha():
    """A trail sign: a post and two arrow boards."""
    return obj("placa_trilha", children=[
        mesh("poste", "box", MADEIRA, (0, 1.0, 0), (0.12, 2.0, 0.12)),
        mesh("seta1", "box", (0.35, 0.22, 0.12, 1), (0, 1.7, 0.35), (0.05, 0.25, 0.8)),
        mesh("ponta1", "wedge", (0.35, 0.22, 0.12, 1), (0, 1.7, 0.9), (0.05, 0.25, 0.3), rot=(0, 0, 0)),
        mesh("seta2", "box", (0.35, 0.22, 0.12, 1), (0, 1.35, -0.3), (0.05, 0.22, 0.7))])


def lixeira():
    return obj("lixeira", children=[mesh("cesto", "cylinder", (0.2, 0.35, 0.2, 1), (0, 0.45, 0), (0.45, 0.9, 0.45)),
                                    mesh("tampa", "sphere", (0.15, 0.25, 0.15, 1), (0, 0.9, 0), (0.48, 0.15, 0.48))])


def vagalumes():
    """Fireflies circling slowly over the undergrowth."""
    r = random.Random(77)
    kids = [mesh("luz%d" % i, "sphere", (0.85, 1, 0.45, 1), (r.uniform(-1.2, 1.2), r.uniform(-0.4, 0.5),
                                                             r.uniform(-1.2, 1.2)), (0.09, 0.09, 0.09))
            for i in range(4)]
    return obj("vagalumes", comps=[comp("giro", giroo=30)], children=kids)


def macaco():
    """A monkey sitting, its long tail hanging: brown fur, a pale face."""
    fur, face = (0.32, 0.22, 0.13, 1), (0.78, 0.62, 0.45, 1)
    return obj("macaco", children=[
        mesh("corpo", "capsule", fur, (0, 0.3, 0), (0.3, 0.2, 0.26)),
        mesh("cabeca", "sphere", fur, (0, 0.68, 0.03), (0.26, 0.26, 0.26)),
        mesh("cara", "sphere", face, (0, 0.66, 0.12), (0.16, 0.15, 0.08)),
        mesh("bracoE", "capsule", fur, (-0.16, 0.3, 0.08), (0.07, 0.14, 0.07), rot=(30, 0, 10)),
        mesh("bracoD", "capsule", fur, (0.16, 0.3, 0.08), (0.07, 0.14, 0.07), rot=(30, 0, -10)),
        mesh("cauda", "cylinder", fur, (0, -0.3, -0.12), (0.05, 0.8, 0.05), rot=(10, 0, 0))])


def bough_with_monkeys():
    """A bough out over the pavement with monkeys on it."""
    kids = [mesh("galho", "cylinder", CASCA_ESCURA, (2.5, 5, 0), (0.35, 5.5, 0.35), rot=(0, 0, 80)),
            mesh("folhas", "sphere", COPAS[0], (4.6, 5.6, 0), (2.2, 1.2, 2.2))]
    for i, x in enumerate((1.2, 2.6, 3.7)):
        kids.append({"use": "macaco", "name": "macaco%d" % i, "position": [x, 5.0 + 0.17 + x * 0.085, 0],
                     "rotation": [0, 90 - 60 * i, 0]})
    return obj("galho_macacos", children=kids)


def bough_over():
    """A high bough across the alley from one side's canopy to the other, lianas hanging from it
    but well above the camera."""
    kids = [mesh("galho", "cylinder", CASCA_ESCURA, (0, 9.6, 0), (0.5, 20, 0.5), rot=(0, 0, 86)),
            mesh("folhas1", "sphere", COPAS[2], (-4, 10.5, 0.4), (4, 1.6, 3)),
            mesh("folhas2", "sphere", COPAS[0], (3.5, 10.3, -0.3), (3.4, 1.4, 2.6))]
    for i, (x, drop) in enumerate(((-6, 3), (-2.5, 2.5), (1, 3.2), (4, 2.2), (6.5, 3.6))):
        kids.append(mesh("cipo%d" % i, "cylinder", CIPO, (x, 9.5 - drop / 2, 0), (0.06, drop, 0.06)))
    return obj("galho_alto", children=kids)


def arara():
    return bird("arara", (0.85, 0.14, 0.1, 1), (0.15, 0.35, 0.8, 1), beak=(0.85, 0.82, 0.7, 1), span=0.9,
                tail=(0.85, 0.14, 0.1, 1))


def lake_strip():
    """Ten of the lake, built for the left side like the forest: a stone edge, dark water and
    giant water lilies with their red rims."""
    kids = [mesh("borda", "box", PEDRA, (-0.25, 0.08, 0), (0.5, 0.3, BLOCK)),
            mesh("agua", "plane", AGUA, (-16, -0.25, 0), (31, 1, BLOCK))]
    for i, (x, z, d) in enumerate(((-3.5, -2.5, 2.2), (-6, 1.8, 1.8), (-9.5, -0.5, 2.6), (-13, 3, 2.0))):
        # The upturned rim shows as a red ring round the leaf.
        kids.append(mesh("vitoria%d" % i, "cylinder", FOLHA_VITORIA, (x, -0.17, z), (d, 0.04, d)))
        kids.append(mesh("aba%d" % i, "cylinder", BORDA_VITORIA, (x, -0.21, z), (d + 0.16, 0.1, d + 0.16)))
    kids.append(mesh("flor", "sphere", (0.98, 0.9, 0.92, 1), (-6.3, -0.1, 1.5), (0.35, 0.25, 0.35)))
    return obj("lago", children=kids)


def railing():
    """Ten of the bridge's railing: hand rail, posts, the edge beam and the piles under it."""
    kids = [mesh("corrimao", "box", MADEIRA_CLARA, (0, 1.15, 0), (0.12, 0.1, BLOCK)),
            mesh("meio", "box", MADEIRA, (0, 0.65, 0), (0.08, 0.08, BLOCK)),
            mesh("viga", "box", CASCA_ESCURA, (0, -0.35, 0), (0.3, 0.7, BLOCK))]
    for j in range(3):
        kids.append(mesh("balaustre%d" % j, "box", MADEIRA, (0, 0.7, -4 + j * 4), (0.14, 1.1, 0.14)))
        kids.append(mesh("estaca%d" % j, "cylinder", CASCA_ESCURA, (0, -0.6, -4 + j * 4), (0.3, 1.2, 0.3)))
    return obj("guarda_corpo", children=kids)


def bridge(page):
    """The alley on a wooden bridge: a plank deck over street and pavements, railings along
    both sides, water on either hand."""
    kids = [mesh("tabuado", "box", MADEIRA, (STREET.centre, 0.015, 0), (STREET.width, 0.03, BLOCK)),
            mesh("tabuadoE", "box", MADEIRA, ((LEFT + OUT_L) / 2, 0.16, 0), (STREET.pavement_width, 0.03, BLOCK)),
            mesh("tabuadoD", "box", MADEIRA, ((RIGHT + OUT_R) / 2, 0.16, 0), (STREET.pavement_width, 0.03, BLOCK)),
            mesh("aguaE", "plane", AGUA, (OUT_L - 15, -0.9, 0), (30, 1, BLOCK)),
            mesh("aguaD", "plane", AGUA, (OUT_R + 15, -0.9, 0), (30, 1, BLOCK))]
    for i in range(4):
        kids.append(mesh("junta%d" % i, "box", CASCA_ESCURA, (STREET.centre, 0.032, -3.75 + i * 2.5),
                         (STREET.width, 0.005, 0.08)))
    name = page.prop("guarda_corpo", railing)
    kids += [use(name, (OUT_L + 0.1, 0, 0), name="guardaE"), use(name, (OUT_R - 0.1, 0, 0), name="guardaD")]
    return obj("ponte", children=kids)


def stream():
    """A forest stream running beside the alley, a plank across it."""
    return obj("riacho", children=[mesh("agua", "box", AGUA, (0, 0.03, 0), (3, 0.04, BLOCK)),
                                   mesh("pinguela", "box", MADEIRA, (0, 0.25, 1.8), (4, 0.1, 0.6))])


def lianas():
    """Lianas hanging to the ground by the pavement, built for the left side."""
    return obj("cipos", children=[
        mesh("cipo%d" % i, "cylinder", CIPO, (x, h / 2, z), (0.08, h, 0.08))
        for i, (x, z, h) in enumerate(((-0.2, -3.5, 6.5), (-1.4, -0.5, 5.2), (-0.6, 2.2, 7), (-2, 4, 6)))])


def pier():
    """A little wooden landing on the lake."""
    return obj("trapiche", children=[
        mesh("deck", "box", MADEIRA, (0, 0.05, 0), (6, 0.12, 1.8)),
        mesh("estaca1", "cylinder", CASCA_ESCURA, (-2.6, -0.3, 0.8), (0.2, 0.8, 0.2)),
        mesh("estaca2", "cylinder", CASCA_ESCURA, (-2.6, -0.3, -0.8), (0.2, 0.8, 0.2))])


def castelinho():
    """The park's little castle: a whitewashed tower with battlements and a round turret."""
    white, stone = (0.86, 0.84, 0.78, 1), (0.55, 0.53, 0.5, 1)
    kids = [mesh("torre", "box", white, (0, 3, 0), (3.2, 6, 3.2)),
            mesh("porta", "box", (0.2, 0.14, 0.1, 1), (-1.62, 1.1, 0), (0.05, 2.2, 1.1)),
            mesh("arco", "cylinder", (0.2, 0.14, 0.1, 1), (-1.62, 2.2, 0), (1.1, 0.05, 1.1), rot=(0, 0, 90)),
            mesh("janela", "box", (0.2, 0.14, 0.1, 1), (-1.62, 4.3, 0), (0.05, 0.8, 0.5)),
            mesh("torreao", "cylinder", stone, (1.1, 4, 1.5), (1.6, 8, 1.6)),
            mesh("cone", "cone", (0.62, 0.2, 0.15, 1), (1.1, 8.9, 1.5), (2.0, 1.8, 2.0))]
    for i, (x, z) in enumerate(((-1.3, -1.3), (-1.3, 0), (-1.3, 1.3), (0, -1.3), (1.3, -1.3))):
        kids.append(mesh("ameia%d" % i, "box", white, (x, 6.3, z), (0.5, 0.6, 0.5)))
    return obj("castelinho", children=kids)


def viveiro():
    """An aviary: a tall frame of green iron with netting, macaws perched inside."""
    net = (0.3, 0.4, 0.32, 0.35)
    kids = [mesh("tela", "box", net, (0, 3, 0), (4, 6, 6)),
            mesh("teto", "roof", FERRO, (0, 6, 0), (4.4, 1.6, 6.4), rot=(0, 90, 0))]
    for i, (x, z) in enumerate(((-2, -3), (-2, 3), (2, -3), (2, 3), (-2, 0), (2, 0))):
        kids.append(mesh("coluna%d" % i, "box", FERRO, (x, 3, z), (0.12, 6, 0.12)))
    kids.append(mesh("poleiro", "cylinder", MADEIRA, (0, 2.6, 0), (0.1, 3.6, 0.1), rot=(90, 0, 0)))
    for i, z in enumerate((-1.2, 0.3, 1.4)):
        kids.append({"use": "arara", "name": "arara%d" % i, "position": [0, 2.8, z], "rotation": [0, 90, 0]})
    return obj("viveiro", children=kids)


def portal():
    """The park's gate over the alley: masonry pillars, an iron arch with the lamps (its
    underside higher than the camera rises over a jumping runner), the fence running off
    either side."""
    x0, x1 = OUT_L - 0.4, OUT_R + 0.4
    mid = (x0 + x1) / 2
    kids = [mesh("pilarE", "box", ALVENARIA, (x0, 3.5, 0), (1.0, 7, 1.0)),
            mesh("pilarD", "box", ALVENARIA, (x1, 3.5, 0), (1.0, 7, 1.0)),
            mesh("capE", "box", (0.62, 0.56, 0.44, 1), (x0, 7.15, 0), (1.2, 0.3, 1.2)),
            mesh("capD", "box", (0.62, 0.56, 0.44, 1), (x1, 7.15, 0), (1.2, 0.3, 1.2)),
            mesh("viga", "box", FERRO, (mid, 7.6, 0), (x1 - x0, 0.25, 0.25)),
            mesh("arco", "cylinder", FERRO, (mid, 7.6, 0), (x1 - x0 - 1, 0.12, 3.0), rot=(90, 0, 0)),
            mesh("letreiro", "box", (0.1, 0.32, 0.18, 1), (mid, 8.4, 0), (6, 0.9, 0.12)),
            mesh("letras", "box", (0.95, 0.85, 0.45, 1), (mid, 8.4, -0.07), (5, 0.35, 0.02)),
            mesh("bilheteria", "box", ALVENARIA, (OUT_R + 3, 1.3, 2), (2.2, 2.6, 2.2)),
            mesh("bilheteria_teto", "roof", (0.55, 0.24, 0.15, 1), (OUT_R + 3, 2.6, 2), (2.8, 1.4, 2.8)),
            mesh("guiche", "box", (0.2, 0.15, 0.1, 1), (OUT_R + 1.88, 1.4, 2), (0.05, 0.8, 1.0))]
    return obj("portao", children=kids)


class Bosque(GroundStrips, District):
    about = "BOSQUE: the forest park, old Amazon forest at dusk in the middle of the city."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the grotto and its waterfall"
    vars = {"ceu": [0.24, 0.35, 0.28, 1], "neblina": 10, "neblina_fim": 46}

    def low_obstacle(self):
        return tronco()

    def high_obstacle(self):
        return galho()

    def wall(self, length):
        return toras(self, length)

    def hole(self, length):
        return igarape(length)

    def sofa(self):
        return sofa_velho()

    def document(self):
        layout_route.check(self)
        return super().document()

    def forest(self, r, side, x=None, far=False):
        """A forest strip running out from x on the left (side -1) or the right (side 1); the
        thin one behind the fence on the right and on far banks."""
        variant = r.randrange(2)
        thin = far or side > 0
        name = self.prop(("mata_fundo%d" if thin else "mata%d") % variant, lambda: forest(self, variant, thin))
        if side < 0:
            return use(name, (OUT_L if x is None else x, 0, 0))
        return use(name, (OUT_R + 0.6 if x is None else x, 0, 0), (0, 180, 0))

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        if theme == BRIDGE:
            b.add(use(self.prop("ponte", lambda: bridge(self))))
            b.add(use(self.prop("lampiao", lampiao), (OUT_R - 0.1, 0.17, -3)))
            # The forest on the far banks.
            b.add(self.forest(r, -1, OUT_L - 22, far=True))
            b.add(self.forest(r, 1, OUT_R + 22))
            return
        # Left: forest, or the lake with the forest on its far shore.
        if theme == LAKE:
            b.add(use(self.prop("lago", lake_strip), (OUT_L, 0, 0)))
            b.add(self.forest(r, -1, OUT_L - 24, far=True))
            if k == 1:
                b.add(use(self.prop("trapiche", pier), (OUT_L - 3, 0, 0)))
        elif theme == STREAM:
            b.add(self.forest(r, -1))
            b.add(use(self.prop("riacho", stream), (OUT_L - 5, 0, 0), (0, 180 * (k % 2), 0)))
        else:
            b.add(self.forest(r, -1))
        # Right: the fence, the forest behind it, a lamp on the pavement.
        b.add(use(self.prop("grade", grade), (OUT_R + 0.1, 0.15, 0)))
        b.add(self.forest(r, 1))
        b.add(use(self.prop("lampiao", lampiao), (OUT_R - 0.6, 0.15, -3)))
        # On the left pavement: a bench, a bin, a trail sign.
        what = r.random()
        if what < 0.35:
            b.add(use(self.prop("banco", banco), (OUT_L + 0.5, 0.15, r.uniform(-2, 3))))
        elif what < 0.55:
            b.add(use(self.prop("lixeira", lixeira), (OUT_L + 0.4, 0.15, r.uniform(-2, 3))))
        elif what < 0.75:
            b.add(use(self.prop("placa_trilha", placa_trilha), (OUT_L + 0.3, 0.15, r.uniform(-2, 3))))
        # The giants, the boughs and the animals.
        if theme == 0 or r.random() < 0.25:
            side = -1 if (k + (theme or 0)) % 2 == 0 else 1
            b.add(use(self.prop("samauma", samauma), (OUT_L - 6 if side < 0 else OUT_R + 6, 0, r.uniform(-2, 2)),
                      (0, r.choice([0, 40, 80]), 0)))
        if theme == LIANAS or r.random() < 0.25:
            b.add(use(self.prop("galho_alto", bough_over), (STREET.centre, 0, r.uniform(-3, 3))))
        if theme == LIANAS:
            b.add(use(self.prop("cipos", lianas), (OUT_L - 0.8, 0, 0)))
            b.add(use(self.prop("cipos", lianas), (OUT_R + 1.2, 0, 0), (0, 180, 0)))
        if theme == MONKEYS or r.random() < 0.12:
            self.prop("macaco", macaco)
            side = -1 if k != 1 else 1
            b.add(use(self.prop("galho_macacos", bough_with_monkeys),
                      (OUT_L - 5.5 if side < 0 else OUT_R + 5.5, 0, r.uniform(-2, 2)), (0, 0 if side < 0 else 180, 0)))
        if theme == MONKEYS and k == 2:
            b.add(use("macaco", (OUT_R + 0.1, 2.45, -4), name="macaco_na_grade", comps=[comp("andando4", vel=1.2)]))
        if theme == MACAWS or r.random() < 0.15:
            self.prop("arara", arara)
            b.add(use(self.prop("araras", lambda: flock("araras", "arara", 4, 3.5, 35)),
                      (STREET.centre + r.uniform(-6, 6), r.uniform(9, 12), r.uniform(-2, 2))))
        if r.random() < 0.5:
            b.add(use(self.prop("vagalumes", vagalumes), (OUT_L - 1.5 if r.random() < 0.5 else OUT_R + 1.5, 0.9,
                                                          r.uniform(-3, 3))))
        if theme == CASTLE and k == 1:
            b.add(use(self.prop("castelinho", castelinho), (OUT_R + 5, 0, 0)))
        if theme == AVIARY and k == 1:
            self.prop("arara", arara)
            b.add(use(self.prop("viveiro", viveiro), (OUT_L - 4, 0, 0)))

    def runway(self, before, blocks):
        """The park's gate over the alley and a samaúma beside it."""
        blocks[2].add(use(self.prop("portao", portal), (0, 0, -2)))
        blocks[1].add(use(self.prop("samauma", samauma), (OUT_L - 6, 0, 0), (0, 20, 0)))

    def street_end(self):
        """The alley ends at the grotto: a heap of rock over a pond, water falling from it."""
        rock = (0.42, 0.4, 0.36, 1)
        kids = [self.ground(), use(self.prop("rua", self.markings))]
        for i, (x, y, z, s) in enumerate(((-4, 2, 8, 6), (1.5, 3.5, 9, 7), (7, 2.2, 8, 6), (1.5, 6.5, 10, 6))):
            kids.append(mesh("rocha%d" % i, "sphere", rock, (x, y, z), (s, s * 0.9, s * 0.7)))
        kids.append(mesh("cascata", "box", (0.6, 0.8, 0.85, 0.8), (1.5, 2.5, 5.4), (2.2, 5, 0.15)))
        kids.append(mesh("lagoa", "cylinder", AGUA, (1.5, 0.02, 4), (8, 0.05, 3)))
        return kids


DISTRICT = Bosque()
