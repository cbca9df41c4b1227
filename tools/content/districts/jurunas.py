"""JURUNAS (data/districts/jurunas.json): the old riverside quarter in the evening light.

On the left the promenade along the river, its railing, slender açaí palms, benches and lamps
already lit, passenger boats with their windows glowing and canoes going home on the water,
the sun going down behind them. On the right the terraced houses in strong colours, their
windows lit, now and then a samba school's shed with a carnival crown showing at its door, or
a little square with its bandstand under festival flags. The last level: the runner can
neither jump nor slide, so the street holds only items, walls (a barbecue cart, a piece of a
carnival float, a bus), holes (the paving fallen in, a warning lamp blinking), sofas and
vultures; the closing segment is long and calm, the finale's stage. Three lanes
(x = -1.5, 1.5, 4.5).
"""

import math
import random

from common import comp, mesh, obj
from riverside import StripGround, canoe, lane_changes_only, passenger_boat, sky_rig, water
import chase
from street import BLOCK, District, Street, use, wrap

STREET = Street(lanes=(-1.5, 1.5, 4.5), asphalt=(0.27, 0.26, 0.3, 1), stripe=(0.95, 0.84, 0.55, 1),
                pavement=(0.6, 0.52, 0.5, 1), curb=(0.72, 0.64, 0.6, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)
RAIL = LEFT - STREET.pavement_width  # the promenade's railing, over the river
FRONT = RIGHT + STREET.pavement_width  # the houses' fronts

RIO = (0.5, 0.38, 0.46, 1)  # the river under the evening sky
RIVER_Y = -1.0
DRAFT = RIVER_Y - 0.2  # where a boat stands: its hull's bottom is its origin
ACESO = (1.0, 0.84, 0.45, 1)  # a lit window
APAGADO = (0.2, 0.18, 0.24, 1)
BRANCO = (0.92, 0.9, 0.86, 1)
PRETO = (0.09, 0.08, 0.09, 1)
PALMEIRA = (0.2, 0.36, 0.2, 1)
CASAS = [(0.2, 0.62, 0.62, 1), (0.95, 0.78, 0.2, 1), (0.88, 0.4, 0.55, 1), (0.6, 0.45, 0.78, 1),
         (0.35, 0.65, 0.35, 1), (0.95, 0.52, 0.25, 1), (0.3, 0.45, 0.8, 1)]
BANDEIRINHAS = [(0.95, 0.2, 0.2, 1), (0.98, 0.85, 0.15, 1), (0.2, 0.5, 0.95, 1), (0.3, 0.8, 0.35, 1),
                (0.95, 0.45, 0.8, 1)]
ESCOLA = [(0.15, 0.3, 0.75, 1), (0.96, 0.96, 0.96, 1)]  # the samba school's colours
CLOSING = 8  # blocks of trecho_final, the last of them the street's end

# The ten segments' lane content (see District.lane_object in street.py for the kinds): no low
# or high obstacles, no açaí signs, no items in the air.
LAYOUTS = lane_changes_only("JURUNAS", [
    # 0: casario colorido
    [(4, 1, "m"), (6, 1, "m"), (9, 2, "m"), (11, 2, "m"), (14, 3, "m"), (16, 3, "m"), (19, 2, "m"), (21, 2, "m"),
     (24, 1, "m"), (26, 1, "m"), (28, 1, "m"), (9.5, 1, "w", 5), (16, 1, "h", 3), (14.5, 2, "w", 1.6),
     (24.5, 2, "h", 3), (4, 3, "w", 5), (19.5, 3, "w", 5), (27, 3, "s"), (12, 0, "u"), (22, 4, "u")],
    # 1: escola de samba
    [(4, 3, "m"), (6, 3, "m"), (11, 1, "m"), (13, 1, "m"), (15, 1, "m"), (18, 2, "m"), (20, 2, "m"), (23, 3, "m"),
     (26, 2, "m"), (28, 2, "m"), (9.5, 3, "w", 5), (16, 3, "h", 3), (28, 3, "s"), (11.5, 2, "w", 3.2),
     (3.5, 1, "w", 3.2), (18.5, 1, "w", 5), (25, 1, "h", 3), (8, 4, "u")],
    # 2: praça do coreto
    [(4, 2, "m"), (6, 2, "m"), (8, 2, "m"), (11, 3, "m"), (13, 3, "m"), (16, 2, "m"), (19, 1, "m"), (21, 1, "m"),
     (23, 1, "m"), (26, 2, "m"), (28, 2, "m"), (11.5, 2, "w", 1.6), (19.5, 2, "w", 3.2), (3.5, 3, "w", 3.2),
     (16.5, 3, "w", 5), (23, 3, "h", 3), (4, 1, "w", 5), (10.5, 1, "h", 3), (28, 1, "s"), (14, 0, "u")],
    # 3: barcos no Guamá
    [(4, 1, "m"), (6, 1, "m"), (9, 2, "m"), (11, 2, "m"), (14, 3, "m"), (16, 3, "m"), (18, 3, "m"), (23, 1, "m"),
     (25, 1, "m"), (27, 1, "m"), (9.5, 1, "w", 5), (16, 1, "h", 3), (14.5, 2, "w", 3.2), (23.5, 2, "h", 3),
     (4, 3, "w", 5), (21.5, 3, "w", 5), (10, 0, "u"), (26, 0, "u")],
    # 4: alegoria
    [(4, 2, "m"), (6, 2, "m"), (9, 1, "m"), (11, 1, "m"), (13, 1, "m"), (18, 3, "m"), (20, 3, "m"), (22, 3, "m"),
     (25, 2, "m"), (27, 2, "m"), (9.5, 2, "w", 3.2), (18.5, 2, "h", 3), (16.5, 1, "w", 5), (25, 1, "s"),
     (4, 3, "w", 5), (10.5, 3, "h", 3), (25.5, 3, "w", 1.6), (16, 4, "u")],
    # 5: entardecer
    [(4, 3, "m"), (6, 3, "m"), (9, 2, "m"), (11, 2, "m"), (14, 1, "m"), (16, 1, "m"), (19, 2, "m"), (21, 2, "m"),
     (24, 3, "m"), (26, 3, "m"), (28, 3, "m"), (9.5, 3, "w", 5), (16, 3, "h", 3), (14.5, 2, "w", 1.6),
     (24.5, 2, "h", 3), (4, 1, "w", 5), (19.5, 1, "w", 5), (27, 1, "s"), (12, 4, "u"), (22, 0, "u")],
    # 6: vila
    [(4, 1, "m"), (6, 1, "m"), (8, 1, "m"), (13, 3, "m"), (15, 3, "m"), (17, 3, "m"), (20, 2, "m"), (22, 2, "m"),
     (25, 1, "m"), (27, 1, "m"), (11.5, 1, "w", 5), (18, 1, "h", 3), (3.5, 2, "w", 3.2), (13.5, 2, "w", 3.2),
     (25.5, 2, "h", 3), (4, 3, "w", 5), (20.5, 3, "w", 5), (18, 0, "u")],
    # 7: bandeirinhas
    [(4, 2, "m"), (6, 2, "m"), (9, 3, "m"), (11, 3, "m"), (13, 3, "m"), (18, 1, "m"), (20, 1, "m"), (23, 2, "m"),
     (25, 2, "m"), (28, 3, "m"), (9.5, 2, "w", 3.2), (16.5, 3, "w", 5), (23.5, 3, "s"), (4, 1, "w", 5),
     (10, 1, "h", 3), (23.5, 1, "w", 3.2), (14, 4, "u"), (24, 0, "u")],
    # 8: bueiros da orla
    [(4, 3, "m"), (6, 3, "m"), (8, 3, "m"), (11, 2, "m"), (13, 2, "m"), (16, 1, "m"), (18, 1, "m"), (20, 1, "m"),
     (25, 3, "m"), (27, 3, "m"), (11.5, 3, "h", 3), (16, 3, "h", 3), (4.5, 2, "h", 3), (16.5, 2, "h", 3),
     (25.5, 2, "h", 3), (4, 1, "w", 5), (10, 1, "h", 3), (23.5, 1, "w", 3.2), (8, 0, "u")],
    # 9: Portal da Amazônia
    [(4, 2, "m"), (6, 2, "m"), (9, 1, "m"), (11, 1, "m"), (14, 2, "m"), (16, 2, "m"), (19, 3, "m"), (21, 3, "m"),
     (23, 3, "m"), (26, 2, "m"), (28, 2, "m"), (9.5, 2, "w", 1.6), (19.5, 2, "w", 3.2), (14.5, 1, "w", 5),
     (21, 1, "h", 3), (26, 1, "s"), (4, 3, "w", 5), (10.5, 3, "h", 3), (26.5, 3, "w", 1.6), (18, 0, "u"),
     (12, 4, "u")],
])

NAMES = ["casario colorido", "escola de samba", "praça do coreto", "barcos no Guamá", "alegoria", "entardecer",
         "vila", "bandeirinhas", "bueiros da orla", "Portal da Amazônia"]


# --- The pieces on the lanes.


def parked(length):
    """Wall: a barbecue cart smoking (short), a piece of a carnival float on its trailer (3.2)
    or a city bus with its windows lit (longer)."""
    if length < 2.5:
        return [mesh("carrinho", "box", (0.55, 0.56, 0.6, 1), (0, 0.85, 0), (2.2, 0.8, length)),
                mesh("brasa", "box", (1, 0.45, 0.1, 1), (0, 1.27, 0), (1.9, 0.05, length - 0.3)),
                *[mesh("espeto%d" % i, "box", (0.6, 0.32, 0.2, 1), (-0.8 + i * 0.4, 1.35, 0), (0.12, 0.1, length - 0.4))
                  for i in range(5)],
                obj("fumaca", (0, 1.5, 0), comps=[comp("ParticleEmitter", emitting=True, rate=10, lifetime=1.5,
                                                         speed=0.6, size=0.35, color=[0.8, 0.78, 0.8, 0.4])]),
                mesh("rodaE", "wheel", PRETO, (-1.15, 0.35, 0), (0.7, 0.7, 0.7)),
                mesh("rodaD", "wheel", PRETO, (1.15, 0.35, 0), (0.7, 0.7, 0.7)),
                mesh("haste", "cylinder", BRANCO, (0.9, 2.0, 0.4), (0.05, 1.6, 0.05)),
                mesh("guarda_sol", "cone", (0.9, 0.2, 0.2, 1), (0.9, 2.8, 0.4), (1.6, 0.45, 1.6))]
    if length < 4:
        gold = (0.95, 0.75, 0.2, 1)
        return [mesh("carreta", "box", (0.25, 0.22, 0.3, 1), (0, 0.45, 0), (2.5, 0.4, length)),
                mesh("saia", "box", ESCOLA[0], (0, 0.3, 0), (2.52, 0.35, length + 0.02)),
                mesh("coroa", "cylinder", gold, (0, 1.35, 0), (2.2, 1.3, 2.2)),
                *[mesh("ponta%d" % i, "cone", gold, (x, 2.3, z), (0.5, 0.8, 0.5))
                  for i, (x, z) in enumerate([(-0.8, 0), (0.8, 0), (0, -0.8), (0, 0.8)])],
                *[mesh("joia%d" % i, "sphere", c, (x, 1.4, z), (0.35, 0.35, 0.35))
                  for i, (x, z, c) in enumerate([(-1.1, 0, (0.9, 0.1, 0.3, 1)), (0, -1.1, (0.2, 0.8, 0.4, 1)),
                                                 (1.1, 0, (0.2, 0.4, 0.95, 1))])],
                *[mesh("pena%d" % i, "cone", BANDEIRINHAS[i], (-0.6 + i * 0.3, 2.5, length / 2 - 0.3),
                       (0.15, 1.3, 0.15), rot=(-15, 0, -20 + i * 10)) for i in range(5)]]
    yellow = (0.95, 0.78, 0.15, 1)
    kids = [mesh("carroceria", "box", yellow, (0, 1.35, 0), (2.5, 2.2, length)),
            mesh("faixa", "box", BRANCO, (0, 0.85, 0), (2.52, 0.3, length + 0.02)),
            mesh("teto", "box", BRANCO, (0, 2.5, 0), (2.4, 0.12, length - 0.2)),
            mesh("parabrisa", "box", APAGADO, (0, 1.75, -length / 2 - 0.01), (2.2, 0.9, 0.04)),
            mesh("letreiro", "box", ACESO, (0, 2.3, -length / 2 - 0.02), (1.6, 0.25, 0.04))]
    for side in (-1, 1):
        kids.append(mesh("janelas%s" % "ED"[side > 0], "box", ACESO, (side * 1.26, 1.75, 0.2),
                         (0.02, 0.7, length - 1.2)))
        for i, z in enumerate((-length / 2 + 0.9, length / 2 - 0.9)):
            kids.append(mesh("roda%s%d" % ("ED"[side > 0], i), "wheel", PRETO, (side * 1.1, 0.45, z), (0.9, 0.9, 0.9)))
    return kids


def sinkhole(length):
    """Hole: the paving fallen in by the river, water below, a warning lamp blinking in front."""
    return [mesh("fundo", "box", (0.08, 0.07, 0.1, 1), (0, -0.45, 0), (2.9, 0.1, length)),
            mesh("agua", "plane", (0.3, 0.26, 0.35, 1), (0, -0.32, 0), (2.8, 1, length - 0.3)),
            mesh("laje", "box", (0.35, 0.33, 0.36, 1), (-0.6, -0.15, 0.2), (1.2, 0.15, 1.0), rot=(12, 20, 8)),
            mesh("poste", "box", PRETO, (0, 0.45, -length / 2 - 0.4), (0.08, 0.9, 0.08)),
            mesh("fita", "box", (0.95, 0.5, 0.1, 1), (0, 0.7, -length / 2 - 0.4), (2.6, 0.06, 0.02)),
            obj("alerta", (0, 0.98, -length / 2 - 0.4), comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "sphere", (1, 0.15, 0.1, 1), (0, 0, 0), (0.25, 0.25, 0.25))])]


def sofa_roxo():
    purple = (0.45, 0.2, 0.5, 1)
    return [mesh("assento", "box", purple, (0, 0.3, 0), (1.8, 0.35, 0.85)),
            mesh("encosto", "box", purple, (0, 0.75, 0.35), (1.8, 0.7, 0.2)),
            mesh("bracoE", "box", purple, (-0.85, 0.52, 0), (0.22, 0.5, 0.85)),
            mesh("bracoD", "box", purple, (0.85, 0.52, 0), (0.22, 0.5, 0.85)),
            mesh("almofada", "box", (0.95, 0.8, 0.2, 1), (-0.4, 0.6, 0.15), (0.45, 0.35, 0.15), rot=(-15, 10, 0))]


# --- Beside the street. Nothing here has a collider.


def promenade():
    """The left of a block: the promenade's railing over the river and the water below."""
    kids = [mesh("corrimao", "box", BRANCO, (RAIL, 1.05, 0), (0.08, 0.08, BLOCK)),
            mesh("meio", "box", BRANCO, (RAIL, 0.6, 0), (0.05, 0.05, BLOCK)),
            mesh("paredao", "box", (0.45, 0.4, 0.42, 1), (RAIL - 0.1, -0.55, 0), (0.2, 1.2, BLOCK)),
            water(RIO, -40, 70, y=RIVER_Y)]
    for i in range(5):
        kids.append(mesh("balaustre%d" % i, "box", BRANCO, (RAIL, 0.6, -BLOCK / 2 + 1 + i * 2), (0.1, 0.9, 0.1)))
    return obj("orla", children=kids)


def palm():
    """A slender açaí palm: its thin trunk, a crown of drooping fronds and a bunch of fruit."""
    kids = [mesh("tronco", "cylinder", (0.45, 0.38, 0.3, 1), (0, 3.0, 0), (0.16, 6.0, 0.16)),
            mesh("cacho", "sphere", (0.25, 0.08, 0.22, 1), (0.15, 5.6, 0), (0.35, 0.5, 0.35))]
    for i in range(6):
        kids.append(obj("folha%d" % i, (0, 6.0, 0), (0, i * 60, 0), children=[
            mesh("folha", "box", PALMEIRA, (0.9, -0.2, 0), (1.8, 0.05, 0.35), rot=(0, 0, -25))]))
    return obj("acaizeiro", children=kids)


def lamp():
    """A promenade lamp, lit: a glow round its bulb, and it lights what is near it."""
    dark = (0.15, 0.15, 0.17, 1)
    return obj("poste_orla", children=[
        mesh("haste", "cylinder", dark, (0, 2.0, 0), (0.12, 4.0, 0.12)),
        mesh("braco", "box", dark, (0.4, 3.95, 0), (0.8, 0.07, 0.07)),
        obj("luz", (0.75, 3.75, 0), comps=[comp("Light", lightType="point", intensity=1.3, range=9,
                                                color=[1, 0.72, 0.4, 1])], children=[
            mesh("lampada", "sphere", (1, 0.9, 0.6, 1), (0, 0, 0), (0.4, 0.4, 0.4)),
            mesh("halo", "sphere", (1, 0.75, 0.4, 0.25), (0, 0, 0), (0.75, 0.75, 0.75))])])


def bench():
    return obj("banco", children=[
        mesh("assento", "box", (0.5, 0.32, 0.2, 1), (0, 0.45, 0), (0.5, 0.08, 1.8)),
        mesh("encosto", "box", (0.5, 0.32, 0.2, 1), (-0.22, 0.75, 0), (0.06, 0.4, 1.8)),
        mesh("pe1", "box", PRETO, (0, 0.22, -0.7), (0.45, 0.45, 0.06)),
        mesh("pe2", "box", PRETO, (0, 0.22, 0.7), (0.45, 0.45, 0.06))])


def terrace(name, width, storeys):
    """A terraced house, its front (part "fachada", coloured where it stands) to the street at
    -x: a tall door, shuttered windows lit or dark, a parapet with its little pediment."""
    h = 0.8 + 3.2 * storeys
    face = -2.02
    kids = [mesh("fachada", "box", CASAS[0], (0, h / 2, 0), (4.0, h, width)),
            mesh("cornija", "box", BRANCO, (face, h - 0.15, 0), (0.12, 0.2, width + 0.04)),
            mesh("platibanda", "box", CASAS[0], (0.02, h + 0.35, 0), (4.0, 0.7, width)),
            mesh("frontao", "roof", BRANCO, (face + 0.05, h + 0.7, 0), (0.12, 0.7, width * 0.6), rot=(0, 90, 0)),
            mesh("porta", "box", (0.35, 0.2, 0.15, 1), (face, 1.25, -width / 4), (0.05, 2.5, 0.95)),
            mesh("janela0", "box", ACESO, (face, 1.6, width / 4), (0.05, 1.5, 0.9)),
            mesh("moldura0", "box", BRANCO, (face + 0.01, 1.6, width / 4), (0.04, 1.7, 1.1))]
    for s in range(1, storeys):
        kids += [mesh("janela%d" % s, "box", ACESO if s % 2 else APAGADO, (face, 1.6 + 3.2 * s, 0), (0.05, 1.5, 0.9)),
                 mesh("moldura%d" % s, "box", BRANCO, (face + 0.01, 1.6 + 3.2 * s, 0), (0.04, 1.7, 1.1))]
    return obj(name, children=kids)


def samba_shed():
    """The samba school's shed: a long vaulted hall painted in the school's colours, its big
    door open on a carnival crown, the school's flag on a pole."""
    gold = (0.95, 0.75, 0.2, 1)
    kids = [mesh("paredes", "box", ESCOLA[1], (0, 3.5, 0), (9.0, 7.0, 9.6)),
            mesh("abobada", "cylinder", ESCOLA[0], (0, 7.0, 0), (9.2, 9.8, 4.0), rot=(90, 0, 0)),
            mesh("faixa", "box", ESCOLA[0], (-4.52, 5.4, 0), (0.04, 1.2, 9.6)),
            mesh("portao", "box", (0.1, 0.08, 0.12, 1), (-4.52, 2.3, 0), (0.04, 4.6, 5.0)),
            mesh("coroa", "cylinder", gold, (-3.6, 2.5, 0), (2.6, 1.6, 2.6)),
            mesh("ponta1", "cone", gold, (-3.6, 3.8, -0.8), (0.6, 1.0, 0.6)),
            mesh("ponta2", "cone", gold, (-3.6, 3.8, 0.8), (0.6, 1.0, 0.6)),
            mesh("ponta3", "cone", gold, (-3.6, 4.0, 0), (0.7, 1.2, 0.7)),
            mesh("joia", "sphere", (0.9, 0.1, 0.3, 1), (-4.7, 2.6, 0), (0.5, 0.5, 0.5)),
            mesh("mastro", "cylinder", BRANCO, (-4.0, 5.5, 4.2), (0.1, 11.0, 0.1)),
            mesh("bandeira", "box", ESCOLA[0], (-4.0, 10.4, 3.4), (0.04, 1.1, 1.6)),
            mesh("estrela", "sphere", ESCOLA[1], (-4.03, 10.4, 3.4), (0.05, 0.5, 0.5))]
    for i in range(4):
        kids.append(mesh("letra%d" % i, "box", gold, (-4.53, 6.1, -2.4 + i * 1.6), (0.04, 0.6, 1.1)))
    return obj("barracao", children=kids)


def bandstand():
    """The square's bandstand: a round platform, slim columns, a pointed roof, its railing a ring."""
    white = (0.95, 0.95, 0.92, 1)
    green = (0.2, 0.45, 0.35, 1)
    kids = [mesh("base", "cylinder", (0.75, 0.68, 0.62, 1), (0, 0.5, 0), (5.0, 1.0, 5.0)),
            mesh("guarda_corpo", "wheel", white, (0, 1.6, 0), (0.4, 4.8, 4.8), rot=(0, 0, 90)),
            mesh("telhado", "cone", green, (0, 4.9, 0), (6.0, 1.8, 6.0)),
            mesh("beiral", "cylinder", white, (0, 4.0, 0), (6.0, 0.15, 6.0)),
            mesh("pinaculo", "sphere", (0.95, 0.75, 0.2, 1), (0, 6.0, 0), (0.35, 0.35, 0.35)),
            obj("lampiao", (0, 3.4, 0), comps=[comp("Light", lightType="point", intensity=1.2, range=8,
                                                      color=[1, 0.78, 0.45, 1])], children=[
                mesh("bulbo", "sphere", ACESO, (0, 0, 0), (0.45, 0.45, 0.45))])]
    for i in range(8):
        a = math.radians(i * 45)
        kids.append(mesh("coluna%d" % i, "cylinder", white, (2.2 * math.cos(a), 2.5, 2.2 * math.sin(a)),
                         (0.14, 3.0, 0.14)))
    return obj("coreto", children=kids)


def square():
    """The little square: its paving, two mango trees, benches and strings of festival flags."""
    kids = [mesh("piso", "box", (0.62, 0.55, 0.5, 1), (0, 0.06, 0), (11, 0.12, BLOCK)),
            mesh("canteiro", "box", (0.3, 0.45, 0.25, 1), (3.5, 0.15, 0), (2.5, 0.2, 7))]
    for i, z in enumerate((-3.2, 3.4)):
        kids += [mesh("tronco%d" % i, "cylinder", (0.35, 0.25, 0.16, 1), (3.6, 1.4, z), (0.4, 2.8, 0.4)),
                 mesh("copa%d" % i, "sphere", (0.15, 0.35, 0.18, 1), (3.6, 3.8, z), (3.6, 2.8, 3.6))]
    for i in range(2):
        z = -2 + i * 4
        kids.append(mesh("cordao%d" % i, "box", PRETO, (0, 5.2, z), (11, 0.03, 0.03), rot=(0, 0, 4 - 8 * i)))
        for j in range(9):
            kids.append(mesh("bandeirinha%d_%d" % (i, j), "wedge", BANDEIRINHAS[(i + j) % 5],
                             (-4.8 + j * 1.2, 4.95 + (0.35 - 0.7 * i) * (j - 4) / 4, z), (0.02, 0.45, 0.4),
                             rot=(180, 90, 0)))
    return obj("praca", children=kids)


def sunset():
    """What the sky rig carries: the low sun going down far over the river, and a warm tint of
    light over the level's own."""
    return [obj("luz_da_tarde", rot=(15, 60, 0), comps=[
                comp("Light", lightType="directional", intensity=0.25, color=[1, 0.5, 0.25, 1])]),
            mesh("sol", "disc", (1, 0.88, 0.5, 1), (-38, 2.5, 52), (11, 1, 11), rot=(-90, 0, 0))]


FRONTS = 5  # variants of a block's right side


class Jurunas(StripGround, District):
    about = "JURUNAS: the old riverside quarter in the evening light."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = ("the long calm stretch of the finale: the square with its bandstand, the samba school, "
           "the street ending on the promenade over the river")
    vars = {"ceu": [0.96, 0.62, 0.45, 1], "neblina": 28, "neblina_fim": 90}
    closing_part = False  # set while trecho_final is built

    def wall(self, length):
        return parked(length)

    def hole(self, length):
        return sinkhole(length)

    def sofa(self):
        return sofa_roxo()

    def finale(self):
        """The finale's director, the giant snake and the river dolphin, carried by the closing
        segment so that the director's clock counts from the finale's start."""
        return chase.finale(STREET.centre, CLOSING * BLOCK)

    def houses(self, n):
        """Variant n of the right side of a block: the terraced houses."""
        r = random.Random(n * 19 + 2)
        kids = []
        z = -BLOCK / 2
        for width in r.choice([(3.5, 3, 3.5), (3, 4, 3), (2.5, 2.5, 2.5, 2.5), (4, 3, 3), (3, 3.5, 3.5)]):
            storeys = r.choice([1, 1, 2])
            colour = r.choice(CASAS)
            name = "casa%d_%g" % (storeys, width)
            paint = None if colour == CASAS[0] else {"fachada#MeshRenderer": {"color": list(colour)},
                                                     "platibanda#MeshRenderer": {"color": list(colour)}}
            kids.append(use(self.prop(name, lambda: terrace(name, width, storeys)), (FRONT + 2.0, 0, z + width / 2),
                            set=paint))
            z += width
        return obj("casario%d" % n, children=kids)

    def boat(self, b):
        r = b.rng
        heading = r.choice([0, 180])
        if r.random() < 0.5:
            return use(self.prop("barco_iluminado", self.lit_boat), (-16 - r.random() * 10, DRAFT, r.uniform(-3, 3)),
                       (0, heading, 0), comps=[comp("deslocar", vel=round(r.uniform(0.5, 1.2), 2))])
        return use(self.prop("canoa", lambda: canoe("canoa", (0.6, 0.25, 0.2, 1))),
                   (-10 - r.random() * 8, DRAFT, r.uniform(-3, 3)), (0, heading, 0),
                   comps=[comp("deslocar", vel=round(r.uniform(1.2, 2.4), 2))])

    @staticmethod
    def lit_boat():
        """The passenger boat of the rivers, its decks lit for the evening."""
        boat = passenger_boat("barco_iluminado", (0.92, 0.9, 0.86, 1), (0.2, 0.4, 0.75, 1))
        for kid in boat["children"]:
            if kid["name"].startswith("janelas"):
                kid["components"][0]["color"] = list(ACESO)
        return boat

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        b.add(use(self.prop("orla", promenade)))
        if k != 1 or r.random() < 0.5:
            b.add(use(self.prop("acaizeiro", palm), (RAIL + 1.0, 0.15, r.uniform(-4, 0))))
        b.add(use(self.prop("poste_orla", lamp), (RAIL + 0.5, 0.15, 2.5)))
        if r.random() < 0.4:
            b.add(use(self.prop("banco", bench), (RAIL + 0.9, 0.15, -2.5)))
        if theme in (3, 5, 9) or r.random() < 0.6:
            b.add(self.boat(b))
        landmark = None
        if self.closing_part:
            landmark = {2: "praca", 4: "barracao"}.get(k)
        elif (theme == 1 and k == 1) or (theme == 4 and k == 2):
            landmark = "barracao"
        elif (theme == 2 and k == 1) or (theme == 7 and k == 0):
            landmark = "praca"
        if landmark == "barracao":
            b.add(use(self.prop("barracao", samba_shed), (FRONT + 4.5, 0, 0)))
        elif landmark == "praca":
            b.add(use(self.prop("praca", square), (FRONT + 5.5, 0, 0)))
            b.add(use(self.prop("coreto", bandstand), (FRONT + 4.5, 0, 0)))
        else:
            n = r.randrange(FRONTS)
            b.add(use(self.prop("casario%d" % n, lambda: self.houses(n)), scale=(1, 1, r.choice([1, -1]))))

    def runway(self, before, blocks):
        """The start by the bandstand's square."""
        kids = blocks[2].kids
        kids[:] = [o for o in kids if not o.get("use", "").startswith("casario")]
        kids.append(use(self.prop("praca", square), (FRONT + 5.5, 0, 0)))
        kids.append(use(self.prop("coreto", bandstand), (FRONT + 4.5, 0, 0)))

    def street_end(self):
        """The street ends on the promenade: the railing across it, the river beyond."""
        across = STREET.width + 6
        kids = [self.ground(), mesh("corrimao_fim", "box", BRANCO, (STREET.centre, 1.05, 5.0), (across, 0.08, 0.08)),
                mesh("paredao_fim", "box", (0.45, 0.4, 0.42, 1), (STREET.centre, -0.55, 5.1), (across, 1.2, 0.2)),
                water(RIO, STREET.centre, 90, length=60, y=RIVER_Y, name="rio_final")]
        kids[-1]["position"][2] = 35
        for i in range(6):
            kids.append(mesh("balaustre%d" % i, "box", BRANCO, (-3.5 + i * 2, 0.6, 5.0), (0.1, 0.9, 0.1)))
        return kids

    def closing(self):
        """trecho_final: CLOSING blocks with nothing on the lanes (the finale's calm stretch),
        the last the street's end, then the finale's own objects. Nothing is laid after it, and
        the finale may hold the runner still for a long while: no block of it carries
        autoDESTROY, so the street ahead never vanishes under a waiting runner."""
        self.closing_part = True
        try:
            blocks = [self.block(k, 70 + k, [], None).obj for k in range(CLOSING - 1)]
        finally:
            self.closing_part = False
        blocks.append(wrap("bloco%d" % (CLOSING - 1), (CLOSING - 1) * BLOCK, self.street_end()))
        for blk in blocks:
            del blk["components"]
        return obj("trecho_final", children=blocks + self.finale())

    def document(self):
        doc = super().document()
        # The low sun and its warm light, carried ahead of the runner.
        doc["objects"] = [sky_rig(sunset(), STREET.lane_x(2))]
        return doc


DISTRICT = Jurunas()
