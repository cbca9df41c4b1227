"""MANGUEIRÃO (data/districts/mangueirao.json): the avenue to the stadium on a match evening.

The big oval of the Estádio Olímpico with its floodlights on the left behind the grounds' low
wall, the silver dome of the Mangueirinho next to it, ticket booths with their queues; on the
right the esplanade's vendors (shirts, churrasquinho, coolers), fans in the two clubs' blues
waving flags and lighting flares, bars and low buildings. A dusk sky; fireworks at the end.
Two lanes (x = -1.5 and 1.5) on a street 6 wide. Coolers of drinks are the low obstacles, a
supporters' banner the high one, shirt stalls the walls, rain-filled potholes (with the branch
stuck in them as a warning) the holes.
"""

import math

import calcada
import layout_check
from common import comp, mesh, obj
from street import BLOCK, District, Street, use
from street_kit import GroundStripsBySize

STREET = Street(lanes=(-1.5, 1.5), width=6.0, asphalt=(0.21, 0.21, 0.24, 1), stripe=(0.96, 0.96, 0.96, 1),
                pavement=(0.6, 0.59, 0.57, 1), curb=(0.32, 0.58, 0.92, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
PAV = STREET.pavement_width

AZUL = (0.07, 0.14, 0.45, 1)  # the Leão's navy
CELESTE = (0.4, 0.7, 0.95, 1)  # the Papão's sky blue
BRANCO = (0.96, 0.96, 0.95, 1)
VERMELHO = (0.85, 0.15, 0.12, 1)
CONCRETO = (0.8, 0.78, 0.74, 1)
GRAMA = (0.27, 0.44, 0.22, 1)
TERRA = (0.36, 0.3, 0.22, 1)
ASFALTO = STREET.asphalt
METAL = (0.42, 0.43, 0.46, 1)
LUZ = (1, 0.97, 0.8, 1)
MADEIRA = (0.45, 0.3, 0.18, 1)
CAMISAS = [AZUL, CELESTE, BRANCO, AZUL, CELESTE, (0.95, 0.8, 0.2, 1)]
FACHADAS = [(0.93, 0.86, 0.62, 1), (0.75, 0.85, 0.7, 1), (0.95, 0.7, 0.55, 1), (0.82, 0.82, 0.86, 1),
            (0.98, 0.92, 0.85, 1)]

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds and layout_check for the rules.
LAYOUTS = [
    # 0: avenida do estádio
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (4, 2, "w", 3), (10, 1, "b"), (10, 1, "M"), (14.5, 2, "m"),
     (16.5, 2, "m"), (16, 1, "a"), (18.5, 2, "m"), (21, 2, "a"), (20, 1, "h", 3), (23.5, 2, "m"), (27, 1, "m"),
     (26, 2, "p"), (12, 3, "u")],
    # 1: fila da bilheteria
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 4), (8, 2, "b"), (8, 2, "M"), (12, 1, "m"), (13, 2, "w", 3),
     (14, 1, "m"), (16, 1, "m"), (17.5, 2, "s"), (19, 1, "a"), (21, 1, "m"), (24, 1, "h", 3), (24, 2, "m"),
     (26, 2, "m"), (28, 2, "p"), (9, 0, "u")],
    # 2: portão das torcidas
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "b"), (8, 2, "b"), (8, 1, "M"), (13, 1, "w", 3), (12.5, 2, "m"),
     (14.5, 2, "m"), (17, 1, "a"), (17, 2, "a"), (19.5, 2, "m"), (22, 2, "h", 3), (23, 1, "m"), (25, 1, "m"),
     (27.5, 2, "s"), (20, 3, "u")],
    # 3: camelôs de camisas
    [(3.5, 2, "w", 2.5), (3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (10, 1, "w", 3), (10.5, 2, "m"), (12.5, 2, "m"),
     (16, 2, "w", 2.5), (16, 1, "m"), (18, 1, "m"), (20, 2, "w", 3), (21, 1, "b"), (21, 1, "M"), (25, 1, "m"),
     (27, 1, "m"), (26, 2, "a"), (14, 0, "u")],
    # 4: isopores
    [(3, 2, "m"), (7, 2, "b"), (7, 2, "M"), (7, 1, "w", 2.5), (11, 2, "m"), (14, 1, "m"), (15, 2, "s"), (16, 1, "m"),
     (19, 1, "b"), (19, 2, "b"), (19, 1, "M"), (23, 1, "m"), (24, 2, "h", 3), (25, 1, "m"), (27, 1, "m"),
     (4, 1, "s"), (11, 3, "u")],
    # 5: sinalizadores
    [(3, 1, "m"), (6, 1, "m"), (9, 1, "a"), (9, 2, "a"), (11, 1, "m"), (13, 1, "m"), (10, 2, "w", 3),
     (14.5, 1, "p"), (16.5, 2, "m"), (18.5, 2, "m"), (16, 1, "h", 3), (21, 2, "a"), (23, 2, "m"), (27, 2, "b"),
     (26, 1, "m"), (27.5, 1, "m"), (20, 0, "u")],
    # 6: crateras
    [(3, 1, "m"), (5, 1, "m"), (6.5, 1, "m"), (3.5, 2, "h", 3), (10.5, 1, "h", 3), (10.5, 2, "m"), (12.5, 2, "m"),
     (17, 2, "h", 3), (17, 1, "m"), (19, 1, "m"), (22, 1, "b"), (22, 1, "M"), (24, 2, "h", 3), (26, 1, "m"),
     (14, 2, "a"), (8, 3, "u")],
    # 7: Mangueirinho
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "a"), (5, 1, "w", 4), (9, 2, "m"), (13, 1, "m"), (16, 1, "b"), (16, 1, "M"),
     (14, 2, "w", 3), (20.5, 2, "m"), (22.5, 2, "m"), (21, 1, "h", 3), (25, 2, "a"), (27, 2, "m"), (26, 1, "s"),
     (18, 0, "u")],
    # 8: bandeiraço
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "b"), (8, 2, "b"), (8, 1, "M"), (11.5, 1, "m"), (14, 1, "a"), (14, 2, "a"),
     (17.5, 2, "m"), (21, 1, "b"), (21, 2, "b"), (21, 2, "M"), (24.5, 2, "m"), (26, 2, "m"), (27.5, 1, "a"),
     (27.5, 2, "a"), (16, 1, "s"), (6, 3, "u")],
    # 9: saída do clássico
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (9, 2, "m"), (4, 1, "w", 4), (13.5, 1, "m"), (15.5, 1, "m"),
     (14, 2, "b"), (20, 1, "h", 3), (19, 2, "m"), (21, 2, "m"), (24, 2, "a"), (26, 2, "m"), (24, 1, "w", 3),
     (12, 0, "u"), (27.5, 1, "p")],
]

NAMES = ["avenida do estádio", "fila da bilheteria", "portão das torcidas", "camelôs de camisas", "isopores",
         "sinalizadores", "crateras", "Mangueirinho", "bandeiraço", "saída do clássico"]

STADIUM_SEGMENTS = (2, 9)  # the stadium itself fills the left side of these


# --- The pieces on the lanes.


def isopor():
    """Low obstacle: two vendors' styrofoam coolers, lids on, cans and a bag of ice on top."""
    kids = []
    for i, x in enumerate((-0.62, 0.62)):
        kids.append(mesh("caixa%d" % i, "box", BRANCO, (x, 0.3, 0), (1.1, 0.6, 0.7)))
        kids.append(mesh("tampa%d" % i, "box", (0.2, 0.4, 0.8, 1), (x, 0.63, 0), (1.14, 0.07, 0.74)))
        kids.append(mesh("lata%d" % i, "cylinder", (0.85, 0.1, 0.1, 1) if i else (0.95, 0.8, 0.2, 1),
                         (x - 0.25, 0.75, 0.1), (0.12, 0.2, 0.12)))
    kids.append(mesh("gelo", "sphere", (0.85, 0.92, 0.98, 1), (0.75, 0.74, -0.05), (0.45, 0.18, 0.35)))
    return obj("isopor", children=kids)


def faixa_torcida():
    """High obstacle: a supporters' banner in sky blue and white stripes on two poles."""
    kids = [mesh("mastro1", "cylinder", METAL, (-1.35, 1.3, 0), (0.09, 2.6, 0.09)),
            mesh("mastro2", "cylinder", METAL, (1.35, 1.3, 0), (0.09, 2.6, 0.09)),
            mesh("pano", "box", CELESTE, (0, 1.85, 0), (2.7, 0.9, 0.04)),
            mesh("barra", "box", AZUL, (0, 2.36, 0), (2.72, 0.12, 0.05))]
    for i in range(4):
        kids.append(mesh("listra%d" % i, "box", BRANCO, (-0.99 + i * 0.66, 1.85, -0.01), (0.3, 0.9, 0.04)))
    return obj("faixa_torcida", children=kids)


def banca_camisas(length):
    """Wall: a stall of club shirts across the lane, racks of them under a striped awning."""
    return [mesh("balcao", "box", MADEIRA, (0, 0.5, 0), (2.4, 1.0, length)),
            mesh("toldo", "box", AZUL, (0, 2.35, 0), (2.7, 0.08, length + 0.3)),
            mesh("toldo_listra", "box", BRANCO, (0, 2.4, 0), (0.9, 0.05, length + 0.32)),
            mesh("haste1", "cylinder", METAL, (-1.2, 1.7, -length / 2 + 0.1), (0.06, 1.4, 0.06)),
            mesh("haste2", "cylinder", METAL, (1.2, 1.7, -length / 2 + 0.1), (0.06, 1.4, 0.06)),
            mesh("camisas_azuis", "box", AZUL, (-0.6, 1.45, 0), (0.9, 0.75, length - 0.3)),
            mesh("camisas_celestes", "box", CELESTE, (0.6, 1.45, 0), (0.9, 0.75, length - 0.3)),
            mesh("camisa_frente", "box", BRANCO, (0, 1.45, -length / 2 + 0.12), (0.75, 0.75, 0.06))]


def cratera(length):
    """Hole: a pothole full of rain water, broken asphalt at its rim, a branch stuck in it so
    that drivers see it, and an old tyre half sunk."""
    w = 2.9
    # The pit's walls are one box of earth with the water a little under the street's top.
    return [mesh("terra", "box", TERRA, (0, -0.3, 0), (w, 0.5, length)),
            mesh("agua", "box", (0.42, 0.34, 0.22, 1), (0, -0.04, 0), (w - 0.3, 0.02, length - 0.3)),
            mesh("caco", "box", ASFALTO, (-0.9, 0.0, -length / 2 - 0.15), (0.8, 0.1, 0.4), rot=(12, 20, 0)),
            mesh("galho", "cylinder", MADEIRA, (0.6, 0.5, 0), (0.07, 1.8, 0.07), rot=(0, 0, -14)),
            mesh("folhas", "sphere", (0.25, 0.5, 0.2, 1), (0.82, 1.45, 0), (0.6, 0.45, 0.5)),
            mesh("pneu", "wheel", (0.1, 0.1, 0.1, 1), (-0.7, -0.2, length / 4), (0.8, 0.8, 0.8), rot=(0, 0, 30))]


# --- Props beside the street. None has a collider: nothing off the street touches the runner.


def grounds():
    """Every block's ground off the street: the stadium's lawn behind a low wall on the left,
    the esplanade's beaten earth on the right, and a concrete pole with its wires."""
    return obj("terreno", children=[
        use("poste_fios", (RIGHT + PAV - 0.4, 0, -3)),
        mesh("gramado", "plane", GRAMA, (LEFT - PAV - 30, 0.02, 0), (60, 1, BLOCK)),
        mesh("esplanada", "plane", (0.5, 0.44, 0.36, 1), (RIGHT + PAV + 20, 0.02, 0), (40, 1, BLOCK)),
        mesh("mureta", "box", CONCRETO, (LEFT - PAV - 0.2, 0.4, 0), (0.35, 0.8, BLOCK)),
        mesh("grade", "box", (0.2, 0.35, 0.3, 1), (LEFT - PAV - 0.2, 1.25, 0), (0.06, 0.9, BLOCK)),
        mesh("corrimao", "box", METAL, (LEFT - PAV - 0.2, 1.72, 0), (0.1, 0.08, BLOCK))])


def facet(name, band):
    """One facet of the stadium's outer ring, 1 long (placed scaled to its length): the
    concrete facade, a band in a club's blue, the white roof ring reaching in over the stands."""
    return obj(name, children=[
        mesh("fachada", "box", CONCRETO, (0, 5.5, 0), (0.6, 11, 1.06)),
        mesh("faixa", "box", band, (0.05, 8, 0), (0.6, 1.3, 1.04)),
        mesh("cobertura", "box", BRANCO, (-3, 11.6, 0), (6.4, 0.35, 1.04))])


def stadium_parts():
    """Pieces the stadium repeats round its ring."""
    return [obj("pilar", children=[mesh("pilar", "box", (0.7, 0.68, 0.64, 1), (0, 6, 0), (1.1, 12, 1.1))]),
            obj("rampa", children=[mesh("rampa", "wedge", (0.72, 0.7, 0.66, 1), (0, 1.5, 0), (2.5, 3, 3.5))]),
            obj("refletor_estadio", children=[
                mesh("mastro", "box", METAL, (0, 13.5, 0), (0.4, 4, 0.4)),
                obj("refletores", (0, 15.8, 0), comps=[comp("brilho")], children=[
                    mesh("quadro", "box", (0.25, 0.25, 0.28, 1), (0, 0, -0.1), (3.2, 1.6, 0.2)),
                    mesh("luz", "box", LUZ, (0, 0, 0.05), (2.8, 1.2, 0.1))])])]


STADIUM_X = LEFT - 37  # the centre of the oval; its near side is 16 from the street's left curb
STADIUM_CUTS = (-5, 5)  # the ring is cut where one block meets the next


def stadium(part, facets):
    """One of three parts of the oval bowl seen from outside: facets of facade and roof, ribs
    and ramps, floodlight banks on masts over the roof. Long axis along the street, the
    origin at its centre. A part holds the pieces whose middle lies between two of
    STADIUM_CUTS: each part goes into the block it lies by, so that no piece outlives its
    block far ahead of the runner, nor vanishes with a block while still in view. facets:
    the names of the two facet templates; pillars, ramps and masts are stadium_parts'."""
    a, b, n = 24.0, 28.0, 20  # half widths across and along the street, facets
    lo, hi = ([-1e9] + list(STADIUM_CUTS))[part], (list(STADIUM_CUTS) + [1e9])[part]
    kids = []
    pts = [(a * math.sin(2 * math.pi * i / n), b * math.cos(2 * math.pi * i / n)) for i in range(n)]
    for i in range(n):
        (x0, z0), (x1, z1) = pts[i], pts[(i + 1) % n]
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        if not lo <= mz < hi:
            continue
        length = math.hypot(x1 - x0, z1 - z0)
        # Turned so that the facet's +x looks out of the oval.
        yaw = (math.degrees(math.atan2(x1 - x0, z1 - z0)) + 180) % 360
        kids.append(use(facets[i % 2], (mx, 0, mz), (0, yaw, 0), (1, 1, length), name="faceta%d" % i))
        if i % 2 == 0:
            kids.append(use("pilar", (x0 * 1.02, 0, z0 * 1.02), (0, yaw, 0), name="pilar%d" % i))
        if i % 5 == 2:
            kids.append(use("rampa", (mx * 1.08, 0, mz * 1.08), (0, (yaw + 90) % 360, 0), name="rampa%d" % i))
    for i, t in enumerate((0.18, 0.32, 0.68, 0.82)):
        ang = 2 * math.pi * t
        x, z = a * math.sin(ang) * 0.92, b * math.cos(ang) * 0.92
        if lo <= z < hi:
            kids.append(use("refletor_estadio", (x, 0, z), name="refletor%d" % i))
    return obj("estadio%d" % part, children=kids)


def floodlight():
    """A floodlight tower of the grounds, its bank of lamps turned to whoever looks at it."""
    return obj("torre_refletor", children=[
        mesh("torre", "box", METAL, (0, 6.5, 0), (0.5, 13, 0.5)),
        mesh("base", "box", CONCRETO, (0, 0.3, 0), (1.4, 0.6, 1.4)),
        obj("refletores", (0, 13.4, 0), comps=[comp("brilho")], children=[
            mesh("quadro", "box", (0.25, 0.25, 0.28, 1), (0, 0, -0.1), (3.2, 1.8, 0.2)),
            mesh("luz", "box", LUZ, (0, 0, 0.05), (2.8, 1.4, 0.1))])])


def ginasio():
    """The Mangueirinho: the silver dome of the arena beside the stadium."""
    return obj("mangueirinho", children=[
        mesh("cupula", "sphere", (0.78, 0.8, 0.84, 1), (0, 0, 0), (26, 15, 26)),
        mesh("anel", "cylinder", (0.62, 0.64, 0.7, 1), (0, 1.6, 0), (26.6, 1.2, 26.6)),
        mesh("lanternim", "cylinder", BRANCO, (0, 7.4, 0), (4, 0.6, 4)),
        mesh("entrada", "box", (0.2, 0.22, 0.3, 1), (12.8, 1.3, 0), (1.2, 2.6, 5))])


def ticket_booth():
    """A ticket booth facing the street (+x), its three windows lit."""
    kids = [mesh("cabine", "box", CONCRETO, (0, 1.4, 0), (2.2, 2.8, 4.5)),
            mesh("laje", "box", AZUL, (0.3, 2.9, 0), (3.0, 0.25, 5.2)),
            mesh("letreiro", "box", CELESTE, (1.12, 2.4, 0), (0.05, 0.5, 3.6))]
    for i in range(3):
        kids.append(mesh("guiche%d" % i, "box", (1, 0.9, 0.6, 1), (1.11, 1.4, -1.4 + i * 1.4), (0.04, 0.6, 0.8)))
    return obj("bilheteria", children=kids)


def fan_flag(i, x, z, r):
    """Every other fan holds a flag up; some twirl it round the pole."""
    if i % 2:
        return []
    kids = [mesh("vara", "cylinder", MADEIRA, (0, 1.9, 0), (0.04, 1.6, 0.04)),
            mesh("pano", "box", r.choice([AZUL, CELESTE]), (0.45, 2.35, 0), (0.85, 0.55, 0.03))]
    spin = comp("giro", giroo=round(r.uniform(120, 220))) if r.random() < 0.5 else None
    return [obj("bandeira%d" % i, (x + 0.28, 0, z), comps=[spin] if spin else None, children=kids)]


def flare(i, x, z, r):
    """A red flare held up: its glow and the red smoke drifting off it."""
    if i % 2:
        return []
    return [obj("sinal%d" % i, (x + 0.25, 2.1, z), comps=[
        comp("ParticleEmitter", emitting=True, rate=14, lifetime=1.6, speed=1.2, size=0.35,
             color=[0.95, 0.3, 0.25, 0.55]), comp("brilho")], children=[
        mesh("luz", "sphere", (1, 0.35, 0.2, 1), (0, 0, 0), (0.4, 0.4, 0.1))])]


def scarf_line():
    """Scarves for sale hung on a line between two poles, in both clubs' colours."""
    kids = [mesh("vara1", "cylinder", MADEIRA, (0, 1.2, -1.8), (0.07, 2.4, 0.07)),
            mesh("vara2", "cylinder", MADEIRA, (0, 1.2, 1.8), (0.07, 2.4, 0.07)),
            mesh("corda", "box", (0.9, 0.9, 0.85, 1), (0, 2.3, 0), (0.02, 0.02, 3.6))]
    for i in range(6):
        kids.append(mesh("cachecol%d" % i, "box", [AZUL, CELESTE, BRANCO][i % 3], (0, 1.75, -1.3 + i * 0.52),
                         (0.04, 1.1, 0.24)))
    return obj("varal_cachecois", children=kids)


def churrasquinho():
    """A churrasquinho cart: the grill on wheels, skewers on it and their smoke."""
    return obj("churrasquinho", children=[
        mesh("carrinho", "box", (0.75, 0.75, 0.78, 1), (0, 0.7, 0), (0.8, 0.5, 1.6)),
        mesh("brasa", "box", (0.95, 0.35, 0.1, 1), (0, 0.97, 0), (0.6, 0.05, 1.3)),
        mesh("espetos", "box", (0.55, 0.3, 0.15, 1), (0, 1.03, 0), (0.5, 0.06, 1.0)),
        mesh("roda1", "wheel", (0.1, 0.1, 0.1, 1), (0, 0.3, -0.6), (0.55, 0.55, 0.55), rot=(0, 90, 0)),
        mesh("roda2", "wheel", (0.1, 0.1, 0.1, 1), (0, 0.3, 0.6), (0.55, 0.55, 0.55), rot=(0, 90, 0)),
        obj("fumaca", (0, 1.1, 0), comps=[comp("ParticleEmitter", emitting=True, rate=10, lifetime=1.8, speed=0.7,
                                               size=0.4, color=[0.85, 0.85, 0.85, 0.45])]),
        *calcada.person_parts("vendedor_", 0.75, 0, BRANCO, calcada.CALCAS[1], calcada.PELES[0])])


def shirt_stall():
    goods = [mesh("camisa%d" % i, "box", CAMISAS[i % 3], (-0.2, 0.45, -0.8 + i * 0.4), (0.05, 0.7, 0.36))
             for i in range(5)]
    return calcada.stall("barraca_camisas", CELESTE, MADEIRA, goods)


def cooler_seller():
    """A vendor on a plastic stool beside a cooler: the evening's beer and water."""
    return obj("vendedor_isopor", children=[
        mesh("isopor", "box", BRANCO, (0, 0.3, 0), (0.9, 0.6, 0.6)),
        mesh("tampa", "box", (0.2, 0.4, 0.8, 1), (0, 0.63, 0), (0.94, 0.07, 0.64)),
        mesh("banco", "cylinder", VERMELHO, (0.8, 0.25, 0), (0.4, 0.5, 0.4)),
        *calcada.person_parts("v_", 0.8, 0, (0.95, 0.8, 0.2, 1), calcada.CALCAS[2], calcada.PELES[1], tall=0.75)])


def bar_front():
    """Plastic tables and chairs outside a bar."""
    kids = []
    for i, z in enumerate((0,)):
        kids.append(mesh("mesa%d" % i, "cylinder", (0.95, 0.95, 0.92, 1), (0, 0.72, z), (0.8, 0.05, 0.8)))
        kids.append(mesh("pe%d" % i, "cylinder", (0.95, 0.95, 0.92, 1), (0, 0.36, z), (0.1, 0.72, 0.1)))
        for j, dx in enumerate((-0.6, 0.6)):
            kids.append(mesh("cadeira%d_%d" % (i, j), "box", VERMELHO, (dx, 0.45, z), (0.45, 0.06, 0.45)))
    return obj("mesas_bar", children=kids)


def building(name, depth, height, awning):
    """A low building along the esplanade, its front to the street (-x); its colour is set
    where it stands, on the part "fachada"."""
    face = -2.51
    kids = [mesh("fachada", "box", FACHADAS[0], (0, height / 2, 0), (5, height, depth)),
            mesh("platibanda", "box", BRANCO, (0, height + 0.25, 0), (5.1, 0.5, depth + 0.1)),
            mesh("porta", "box", (0.2, 0.2, 0.22, 1), (face, 1.2, 0), (0.05, 2.4, depth * 0.5)),
            mesh("toldo", "box", awning, (face - 0.5, 2.7, 0), (1.0, 0.06, depth * 0.7), rot=(0, 0, 12))]
    if height > 5:
        kids.append(mesh("janelas", "box", (0.55, 0.7, 0.8, 1), (face, 4.4, 0), (0.05, 1.0, depth * 0.7)))
    return obj(name, children=kids)


def mango_tree():
    """The old mango trees that give the district its name."""
    return obj("mangueira_velha", children=[
        mesh("tronco", "cylinder", (0.33, 0.24, 0.16, 1), (0, 1.6, 0), (0.6, 3.2, 0.6)),
        mesh("copa", "sphere", (0.14, 0.36, 0.16, 1), (0, 4.4, 0), (5, 3.4, 5)),
        mesh("copa2", "sphere", (0.17, 0.42, 0.18, 1), (-0.9, 5.2, 0.8), (3.2, 2.4, 3.2))])


FOGOS = [(1, 0.85, 0.3, 1), (0.5, 0.8, 1, 1), (1, 0.4, 0.7, 1)]


def firework(n):
    """A rocket's burst over the grounds: sparks falling from a core whose colour cycles."""
    colour = list(FOGOS[n])
    return obj("fogos%d" % n, children=[
        obj("faiscas", comps=[comp("ParticleEmitter", emitting=True, rate=40, lifetime=1.3, speed=4.5, size=0.28,
                                   color=colour)]),
        obj("nucleo", comps=[comp("MeshRenderer", mesh="sphere", color=colour),
                             comp("luz_som", luz=".", velocidade=2.5, cor=colour)], scale=(0.7, 0.7, 0.7))])


def footbridge():
    """The footbridge over the avenue, its deck higher than the camera rises over a jumping
    runner: stair towers on both pavements, fans crossing it."""
    span = STREET.width + 2 * PAV + 2
    kids = [mesh("deck", "box", CONCRETO, (0, 6.4, 0), (span, 0.4, 2.4)),
            mesh("guardaE", "box", CELESTE, (0, 7.1, -1.15), (span, 1.0, 0.08)),
            mesh("guardaD", "box", CELESTE, (0, 7.1, 1.15), (span, 1.0, 0.08))]
    for side in (-1, 1):
        x = side * (span / 2 + 1.2)
        kids += [mesh("torre%d" % side, "box", CONCRETO, (x, 3.5, 0), (2.4, 7.0, 2.8)),
                 mesh("escada%d" % side, "wedge", (0.7, 0.68, 0.64, 1), (x + side * 3, 3.3, 0), (2.0, 6.6, 6),
                      rot=(0, side * 90, 0))]
    kids += [use("torcedor_azul", (-2.5, 6.6, 0.3), name="a"), use("torcedor_celeste", (3.4, 6.6, -0.4), name="b")]
    return obj("passarela", children=kids)


SHIRTS = {"torcedor_azul": AZUL, "torcedor_celeste": CELESTE, "torcedor_branco": BRANCO,
          "torcedor_amarelo": (0.95, 0.8, 0.2, 1)}


class Mangueirao(GroundStripsBySize, District):
    about = "MANGUEIRÃO: the avenue to the stadium on a match evening."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the stadium's gates"
    vars = {"ceu": [0.46, 0.45, 0.68, 1], "neblina": 20, "neblina_fim": 90}

    def low_obstacle(self):
        return isopor()

    def high_obstacle(self):
        return faixa_torcida()

    def wall(self, length):
        return banca_camisas(length)

    def hole(self, length):
        return cratera(length)

    def sofa(self):
        return [mesh("assento", "box", AZUL, (0, 0.3, 0), (1.9, 0.4, 0.85)),
                mesh("almofada", "box", BRANCO, (0, 0.53, 0.05), (1.5, 0.08, 0.6)),
                mesh("encosto", "box", AZUL, (0, 0.75, 0.38), (1.9, 0.6, 0.2)),
                mesh("bracoE", "box", AZUL, (-0.9, 0.5, 0), (0.18, 0.5, 0.85)),
                mesh("bracoD", "box", AZUL, (0.9, 0.5, 0), (0.18, 0.5, 0.85))]

    def document(self):
        layout_check.check(self)
        return super().document()

    def people(self):
        """The fans' templates, one per shirt: the groups place them."""
        for i, (name, shirt) in enumerate(SHIRTS.items()):
            self.prop(name, lambda: calcada.person(name, shirt, seed=i))
        return list(SHIRTS)

    def fans(self, variant, n=4, flags=fan_flag):
        """A knot of fans, some with flags (or flares); a few variants, each a template."""
        name = "torcida%d" % variant if flags is fan_flag else "sinalizadores%d" % variant
        spots = [(round(((i * 3 + variant) % 4) * 0.5 - 0.75, 2), round(i * 0.9 - (n - 1) * 0.45, 2))
                 for i in range(n)]
        people = self.people()
        return self.prop(name, lambda: calcada.group(name, spots, people, flags))

    def pieces(self):
        """Templates other props place by name."""
        self.people()
        for part in stadium_parts():
            self.prop(part["name"], lambda: part)
        return [self.prop("faceta_azul", lambda: facet("faceta_azul", AZUL)),
                self.prop("faceta_celeste", lambda: facet("faceta_celeste", CELESTE))]

    def stadium(self, part, dz):
        """Part of the stadium in a block whose centre is dz after the stadium's centre."""
        facets = self.pieces()
        return use(self.prop("estadio%d" % part, lambda: stadium(part, facets)), (STADIUM_X, 0, -dz))

    def left_side(self, b):
        r, k, seg = b.rng, b.k, b.segment
        if seg in STADIUM_SEGMENTS:
            b.add(self.stadium(k, (k - 1) * BLOCK))
            if r.random() < 0.6:
                b.add(use(self.fans(k % 3), (LEFT - PAV - 2.5, 0, r.uniform(-3, 3))))
            if seg == 9:
                n = k % 3
                b.add(use(self.prop("fogos%d" % n, lambda: firework(n)), (LEFT - 20, 11, r.uniform(-4, 4))))
            return
        if seg == 7 and k == 1:
            b.add(use(self.prop("mangueirinho", ginasio), (LEFT - 24, 0, 0)))
        elif seg is not None and (k == 1 or r.random() < 0.3):
            b.add(use(self.prop("torre_refletor", floodlight), (LEFT - 24, 0, r.uniform(-3, 3))))
        if seg == 1:
            b.add(use(self.prop("bilheteria", ticket_booth), (LEFT - PAV - 3.5, 0, 0)))
            people = self.people()
            b.add(use(self.prop("fila", lambda: calcada.queue("fila", 7, people)), (LEFT - PAV - 1.6, 0, 0)))
        elif seg is not None and r.random() < 0.6:
            b.add(use(self.prop("mangueira_velha", mango_tree), (LEFT - PAV - 4.5, 0, r.uniform(-3, 3))))
        if seg == 5 and k != 1:
            b.add(use(self.fans(0, 3, flare), (LEFT - PAV - 2.2, 0, r.uniform(-2, 2))))

    def right_side(self, b):
        r, k, seg = b.rng, b.k, b.segment
        # The esplanade's trade: a stall by the curb, fans between the stalls.
        z = r.uniform(-2.5, 2.5)
        trade = "barraca_camisas" if seg == 3 else ["barraca_camisas", "churrasquinho", "vendedor_isopor",
                                                     "varal_cachecois"][(k + (seg or 0)) % 4]
        make = {"barraca_camisas": shirt_stall, "churrasquinho": churrasquinho, "vendedor_isopor": cooler_seller,
                "varal_cachecois": scarf_line}[trade]
        b.add(use(self.prop(trade, make), (RIGHT + 1.5, 0.15, z)))
        if seg == 8 or r.random() < 0.5:
            b.add(use(self.fans((k + 1) % 3), (RIGHT + PAV + 1.6, 0, -z * 0.6)))
        if seg == 5 and k == 1:
            b.add(use(self.fans(0, 3, flare), (RIGHT + PAV + 1.2, 0, 0)))
        # Behind, bars and low buildings wall to wall.
        zz = -BLOCK / 2
        while zz < BLOCK / 2 - 0.5:
            d = 5.0
            h = r.choice([3.6, 3.6, 6.4])
            colour = r.choice(FACHADAS)
            name = "predio%g_%g" % (d, h)
            awning = CELESTE if h > 5 else AZUL
            b.add(use(self.prop(name, lambda: building(name, d, h, awning)), (RIGHT + PAV + 7.5, 0, zz + d / 2),
                      set=None if colour == FACHADAS[0] else {"fachada#MeshRenderer": {"color": list(colour)}}))
            zz += d
        if seg == 0 and k == 1:
            b.add(use(self.prop("passarela", footbridge), (STREET.centre, 0, 0)))
        if seg in (0, 4) and k == 2:
            b.add(use(self.prop("mesas_bar", bar_front), (RIGHT + PAV + 3.6, 0, 0)))
        if seg == 0 and k == 0:
            # Latecomers hurrying to the gates.
            b.add(use(self.fans(2), (RIGHT + PAV + 3.8, 0, -3), comps=[comp("andando4", vel=2.2)]))

    def terrain(self):
        self.prop("poste_fios", lambda: calcada.pole("poste_fios", transformer=METAL))
        return use(self.prop("terreno", grounds))

    def dress(self, b):
        b.add(self.terrain())
        self.left_side(b)
        self.right_side(b)

    def runway(self, before, blocks):
        """The stadium ahead on the left."""
        self.people()
        # The stadium in full view from the start, 10 past the runway's last block: no part
        # of it is still in view when that block goes.
        for part in range(3):
            blocks[2].add(self.stadium(part, -BLOCK))
        blocks[0].add(use(self.prop("torre_refletor", floodlight), (LEFT - 24, 0, 0)))

    def street_end(self):
        """The street ends at the stadium's gates, fans on the forecourt, fireworks over it."""
        kids = [self.terrain(),
                self.ground(look=[mesh("esplanada", "box", CONCRETO, (0, -0.1, 0),
                                       (STREET.width + 2 * PAV, 0.2, BLOCK))]),
                mesh("muro_portao", "box", CONCRETO, (0, 4.5, 9), (44, 9, 1.2)),
                mesh("faixa_muro", "box", AZUL, (0, 6.6, 8.35), (44, 1.1, 0.1)),
                mesh("faixa_muro2", "box", CELESTE, (0, 7.8, 8.35), (44, 0.5, 0.1))]
        for i, x in enumerate((-12, -4, 4, 12)):
            kids.append(mesh("portao%d" % i, "box", (0.15, 0.16, 0.2, 1), (x, 1.6, 8.35), (4, 3.2, 0.1)))
        kids.append(use(self.fans(0), (-7, 0, 5)))
        kids.append(use(self.fans(1), (8, 0, 5)))
        for n, x in enumerate((-16, 0, 16)):
            kids.append(use(self.prop("fogos%d" % n, lambda: firework(n)), (x, 12, 12)))
        return kids


DISTRICT = Mangueirao()
