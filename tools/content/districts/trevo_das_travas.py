"""TREVO DAS TRAVAS (data/districts/trevo_das_travas.json): the motorway junction.

The runner's two lanes (x = -1.5 and 1.5, a street 6 wide) run through the junction between
concrete crash barriers, a dusty red verge on either side. On the left a slip road with its
queue of cars and lorries under an elevated carriageway on concrete pillars; on the right the
dusty ground with scrub, the access ramps climbing to the flyovers and, at the junction
itself, the loop. Flyovers cross high overhead, road signs hang from steel gantries. Old
tyres are the low obstacles, height-limit bars the high ones, road-works barriers and broken
down lorries walls, and collapsed patches of road holes.
"""

import math

from common import comp, mesh, obj
from rodovia import Traffic, VIDRO, box_at, drive, ground_props
from street import BLOCK, District, Street, use

STREET = Street(lanes=(-1.5, 1.5), width=6.0, asphalt=(0.36, 0.36, 0.37, 1), stripe=(0.93, 0.93, 0.9, 1),
                pavement=(0.66, 0.46, 0.3, 1), curb=(0.7, 0.69, 0.65, 1), pavement_width=2.8)
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
VERGE = STREET.pavement_width

# Across the junction, x from the left: the slip road (a queue in its inner lane, slow
# lorries in the outer) under the elevated carriageway, whose pillars stand beside it.
SLIP = (-15.0, -8.0)
SLIP_QUEUE, SLIP_SLOW = -9.8, -13.2
ELEVATED = (-16.5, -7.0)  # its deck, 8 to 9 high
ELEVATED_PILLARS = (-7.4, -16.0)
ELEVATED_LANE = -11.75
# The flyovers leave the elevated carriageway at its height and cross over the lanes to the
# right: high enough to pass over, low enough to stay in the camera's view until close.
FLYOVER_Y = 8.0
FLYOVER = (ELEVATED[1], 70.0)
FLYOVER_PILLARS = (-5.2, 5.2, 24.0, 45.0)

CONCRETO = (0.72, 0.71, 0.67, 1)
CONCRETO_ESCURO = (0.55, 0.54, 0.51, 1)
POEIRA = (0.71, 0.5, 0.33, 1)  # the laterite ground
POEIRA_CLARA = (0.78, 0.62, 0.45, 1)
ASFALTO = (0.3, 0.3, 0.31, 1)
MATO = (0.5, 0.52, 0.26, 1)
MATO_SECO = (0.66, 0.6, 0.32, 1)
VERDE_PLACA = (0.04, 0.4, 0.2, 1)
BRANCO = (0.95, 0.95, 0.93, 1)
AMARELO = (0.98, 0.78, 0.08, 1)
PRETO = (0.09, 0.09, 0.1, 1)
LARANJA = (0.98, 0.5, 0.08, 1)
ACO = (0.5, 0.54, 0.58, 1)
CARROS = ["branco", "prata", "preto", "vermelho", "azul"]

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds and the rules every layout keeps. Walls are
# road-works barriers (1.6 long) or broken-down lorries (4); holes are 3 or 4 long.
LAYOUTS = [
    # 0: alça de acesso
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 1.6), (8, 2, "b"), (8, 2, "M"), (11.5, 2, "m"), (13.5, 2, "m"),
     (16.5, 2, "h", 3), (16.5, 1, "m"), (18.5, 1, "m"), (20, 1, "a"), (23, 1, "m"), (26, 1, "w", 1.6),
     (25.5, 2, "m"), (27.5, 2, "m"), (10, 1, "s"), (22, 2, "p"), (10, 0, "u")],
    # 1: pilares do viaduto
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (5, 2, "w", 1.6), (11, 1, "w", 1.6), (11.5, 2, "m"), (13.5, 2, "m"),
     (17, 2, "w", 1.6), (17, 1, "m"), (19, 1, "m"), (22, 1, "a"), (23, 2, "b"), (25, 1, "m"), (27, 1, "m"),
     (20, 2, "s"), (9, 2, "p"), (14, 3, "u")],
    # 2: crateras
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (4, 1, "h", 4), (12, 2, "h", 3), (11.5, 1, "m"), (13.5, 1, "m"),
     (15.5, 1, "m"), (19, 1, "h", 4), (19, 2, "m"), (21, 2, "m"), (24, 2, "a"), (27, 2, "m"), (26, 1, "s"),
     (8, 0, "u")],
    # 3: pórtico de placas
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (8, 2, "a"), (11, 1, "m"), (13, 1, "m"), (16, 1, "b"), (16, 1, "M"),
     (16, 2, "b"), (19.5, 1, "m"), (23, 1, "w", 4), (23, 2, "m"), (26.5, 2, "b"), (26.5, 2, "M"), (5, 2, "p"),
     (12, 2, "s"), (20, 3, "u")],
    # 4: fila de carros
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (4, 2, "w", 4), (12, 1, "w", 4), (11.5, 2, "m"), (13.5, 2, "m"),
     (15.5, 2, "m"), (20, 2, "w", 4), (19.5, 1, "m"), (21.5, 1, "m"), (23.5, 1, "m"), (27, 1, "b"), (27, 1, "M"),
     (27, 2, "a"), (17, 1, "p"), (10, 0, "u")],
    # 5: barreiras new jersey
    [(3, 2, "m"), (5, 2, "m"), (4, 1, "w", 1.6), (10, 2, "w", 1.6), (10, 1, "m"), (12, 1, "m"), (16, 1, "w", 1.6),
     (16, 2, "m"), (18, 2, "m"), (22, 2, "w", 1.6), (22, 1, "m"), (25, 1, "b"), (25, 1, "M"), (20, 2, "p"),
     (27.5, 2, "s"), (14, 0, "u")],
    # 6: acostamento de poeira
    [(3, 2, "m"), (6, 2, "b"), (6, 2, "M"), (9.5, 2, "m"), (11.5, 2, "m"), (5, 1, "h", 3), (15, 2, "a"),
     (18, 2, "m"), (22, 2, "h", 4), (21.5, 1, "m"), (23.5, 1, "m"), (25, 1, "a"), (28, 1, "m"), (13, 1, "s"),
     (16, 1, "p"), (20, 0, "u")],
    # 7: desvio
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (11, 1, "m"), (14, 1, "b"), (14, 1, "M"), (18, 1, "m"),
     (4, 2, "h", 4), (12, 2, "w", 4), (23, 1, "w", 1.6), (22, 2, "m"), (23, 2, "m"), (26, 2, "b"), (26, 2, "M"),
     (27, 1, "s"), (19, 2, "p"), (10, 3, "u")],
    # 8: caminhões
    [(3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (4, 1, "w", 4), (10, 2, "a"), (13, 2, "m"), (17, 2, "w", 4),
     (16.5, 1, "m"), (18.5, 1, "m"), (20, 1, "m"), (23, 1, "b"), (23, 1, "M"), (27, 2, "m"), (11, 1, "p"),
     (14, 0, "u")],
    # 9: trevo
    [(3, 1, "m"), (6, 1, "b"), (6, 1, "M"), (10, 1, "m"), (12, 1, "m"), (5, 2, "w", 4), (16, 1, "h", 4),
     (18, 2, "a"), (21, 2, "m"), (25, 2, "w", 1.6), (24.5, 1, "m"), (26.5, 1, "m"), (28, 1, "m"), (13, 1, "p"),
     (27.5, 2, "s"), (20, 3, "u")],
]

NAMES = ["alça de acesso", "pilares do viaduto", "crateras", "pórtico de placas", "fila de carros",
         "barreiras new jersey", "acostamento de poeira", "desvio", "caminhões", "trevo"]


# --- The pieces on the lanes.


def pneus():
    """Low obstacle: old tyres dumped on the road, two lying stacked, one standing, one
    lying on its own."""
    tyre = (0.1, 0.1, 0.11, 1)
    return obj("pneus", children=[
        mesh("pilha1", "wheel", tyre, (-0.85, 0.18, 0.1), (0.9, 0.9, 0.9), rot=(0, 0, 90)),
        mesh("pilha2", "wheel", tyre, (-0.85, 0.54, 0.05), (0.9, 0.9, 0.9), rot=(0, 0, 90)),
        mesh("empe", "wheel", tyre, (0.2, 0.45, 0), (0.9, 0.9, 0.9), rot=(0, 80, 0)),
        mesh("deitado", "wheel", tyre, (1.0, 0.18, -0.2), (0.85, 0.85, 0.85), rot=(0, 0, 90))])


def gabarito():
    """High obstacle: a height-limit bar across the lane, striped yellow and black on striped
    posts, its round sign on top; slid under."""
    kids = []
    for i, x in enumerate((-1.4, 1.4)):
        kids += [mesh("poste%d" % i, "box", AMARELO, (x, 1.0, 0), (0.16, 2.0, 0.16)),
                 mesh("faixa%d" % i, "box", PRETO, (x, 0.8, 0), (0.17, 0.3, 0.17))]
    kids.append(mesh("barra", "box", AMARELO, (0, 1.5, 0), (3.0, 0.22, 0.14)))
    kids += [mesh("listra%d" % i, "box", PRETO, (-1.05 + i * 0.7, 1.5, 0), (0.3, 0.23, 0.15)) for i in range(4)]
    kids += [mesh("placa", "cylinder", (0.85, 0.1, 0.1, 1), (0, 2.05, 0), (0.8, 0.04, 0.8), rot=(90, 0, 0)),
             mesh("miolo", "cylinder", BRANCO, (0, 2.05, -0.03), (0.6, 0.02, 0.6), rot=(90, 0, 0)),
             mesh("altura", "box", PRETO, (0, 2.05, -0.05), (0.4, 0.12, 0.01))]
    return obj("gabarito", children=kids)


def barreira_obra(length):
    """Wall: a concrete barrier closing the lane, a chevron board on it and an amber lamp
    flashing on top."""
    kids = [mesh("base", "box", CONCRETO, (0, 0.25, 0), (2.6, 0.5, length)),
            mesh("topo", "box", CONCRETO, (0, 0.8, 0), (2.2, 0.6, length * 0.5)),
            mesh("painel", "box", AMARELO, (0, 1.6, -length * 0.25 - 0.03), (2.5, 1.0, 0.06))]
    kids += [mesh("seta%d" % i, "box", PRETO, (-0.8 + i * 0.8, 1.6, -length * 0.25 - 0.07), (0.18, 0.9, 0.02),
                  rot=(0, 0, 35)) for i in range(3)]
    kids.append(obj("pisca", (0, 2.2, -length * 0.25), comps=[comp("cirene", lol="./luz")], children=[
        mesh("luz", "sphere", LARANJA, (0, 0, 0), (0.3, 0.3, 0.3))]))
    return kids


def caminhao_quebrado(length):
    """Wall: a lorry broken down in the lane, its back to the runner, hazard lights flashing
    and its warning triangle on the road behind it."""
    half = length / 2
    return [mesh("bau", "box", (0.85, 0.84, 0.8, 1), (0, 1.9, -0.9), (2.5, 2.6, length - 1.8)),
            mesh("cabine", "box", (0.15, 0.35, 0.65, 1), (0, 1.6, half - 0.95), (2.4, 2.0, 1.9)),
            mesh("chassi", "box", (0.18, 0.18, 0.19, 1), (0, 0.55, 0), (2.2, 0.3, length)),
            mesh("eixos", "wheel", PRETO, (0, 0.5, 0), (2.4, 1.0, length * 0.8)),
            mesh("portas", "box", (0.62, 0.62, 0.6, 1), (0, 1.9, -half - 0.01), (0.05, 2.4, 0.04)),
            mesh("para_choque", "box", AMARELO, (0, 0.55, -half - 0.02), (2.3, 0.18, 0.04)),
            obj("pisca", (0, 0.95, -half - 0.04), comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "box", LARANJA, (0, 0, 0), (2.2, 0.16, 0.04))]),
            mesh("triangulo", "roof", (0.9, 0.1, 0.08, 1), (0.6, 0, -half - 1.0), (0.05, 1.1, 0.6), rot=(0, 90, 0))]


def cratera(length):
    """Hole: the road collapsed, slabs of broken asphalt tilted into the pit, a cone before it."""
    dark = (0.16, 0.12, 0.1, 1)
    return [mesh("fundo", "box", (0.3, 0.2, 0.13, 1), (0, -0.45, 0), (2.9, 0.1, length)),
            mesh("barranco", "box", dark, (0, -0.22, length / 2 - 0.05), (2.9, 0.45, 0.1)),
            mesh("placa1", "box", STREET.asphalt, (-0.7, -0.12, -length / 2 + 0.4), (1.2, 0.12, 0.9),
                 rot=(-20, 10, 0)),
            mesh("placa2", "box", STREET.asphalt, (0.8, -0.2, length / 2 - 0.6), (1.0, 0.12, 0.8), rot=(25, -15, 0)),
            mesh("pedra", "sphere", (0.5, 0.36, 0.24, 1), (0.2, -0.35, 0), (0.9, 0.4, 0.8)),
            mesh("cone", "cone", LARANJA, (-1.3, 0.35, -length / 2 - 0.3), (0.4, 0.7, 0.4)),
            mesh("faixa_cone", "cylinder", BRANCO, (-1.3, 0.4, -length / 2 - 0.3), (0.27, 0.08, 0.27))]


def sofa_velho():
    """The sofa: an old brown one dumped on the verge, its stuffing showing."""
    brown = (0.42, 0.27, 0.16, 1)
    return [mesh("assento", "box", brown, (0, 0.3, 0), (1.8, 0.4, 0.85)),
            mesh("encosto", "box", brown, (0, 0.72, 0.35), (1.8, 0.55, 0.22), rot=(-8, 0, 0)),
            mesh("bracoE", "box", brown, (-0.85, 0.5, 0), (0.2, 0.45, 0.85)),
            mesh("bracoD", "box", brown, (0.85, 0.5, 0), (0.2, 0.45, 0.85)),
            mesh("almofada", "box", (0.5, 0.33, 0.2, 1), (0.35, 0.56, -0.05), (0.7, 0.14, 0.6), rot=(0, 12, 6)),
            mesh("enchimento", "sphere", (0.93, 0.9, 0.8, 1), (-0.4, 0.52, 0.1), (0.35, 0.12, 0.3))]


# --- Props beside the street. None has a collider: nothing off the street touches the runner.


def pilar():
    """A concrete pillar one unit high, scaled to the height it stands."""
    return obj("pilar", children=[mesh("coluna", "box", CONCRETO_ESCURO, (0, 0.5, 0), (1.2, 1.0, 1.2))])


def poste():
    """The motorway lamp on the right verge, its long arm over the lanes, a sodium light."""
    return obj("poste", children=[
        mesh("haste", "cylinder", ACO, (0, 4.5, 0), (0.2, 9.0, 0.2)),
        mesh("braco", "box", ACO, (-1.9, 8.9, 0), (3.8, 0.1, 0.12)),
        mesh("luminaria", "box", (1, 0.72, 0.35, 1), (-3.6, 8.8, 0), (0.8, 0.16, 0.35))])


def junction(self):
    """What every block of the junction has: the crash barriers and edge lines, the dusty
    ground on both sides, the slip road with its guardrail, and the elevated carriageway
    over it on its pillars and crossbeam; the lamp on the right verge."""
    lamp = self.prop("poste", poste)
    kids = []
    for side in (-1, 1):
        edge = STREET.edge(side)
        # A New Jersey barrier: the sloping foot faces the lanes (the mesh's slope faces +z,
        # turned to face across), the upright top stands on its back.
        kids += [mesh("barreira", "wedge", CONCRETO, (edge + side * 0.38, 0.25, 0), (BLOCK, 0.5, 0.66),
                      rot=(0, -90 * side, 0)),
                 box_at("barreira_topo", CONCRETO, edge + side * 0.42, edge + side * 0.7, 0, 0.9),
                 mesh("linha", "box", STREET.stripe, (edge - side * 0.25, 0.01, 0), (0.15, 0.02, BLOCK))]
    verge_l, verge_r = LEFT - VERGE, RIGHT + VERGE
    kids += [box_at("chao_esq", POEIRA, -90, SLIP[0], -0.2, 0.04),
             box_at("acostamento", POEIRA_CLARA, SLIP[1], verge_l, -0.2, 0.05),
             box_at("marginal", ASFALTO, SLIP[0], SLIP[1], -0.1, 0.02),
             mesh("tracejado", "box", STREET.stripe, ((SLIP_QUEUE + SLIP_SLOW) / 2, 0.03, 0), (0.12, 0.02, 4.0)),
             box_at("chao_dir", POEIRA, verge_r, 90, -0.2, 0.04),
             box_at("guardrail", ACO, SLIP[1] + 0.3, SLIP[1] + 0.4, 0.5, 0.8),
             mesh("poste_guard", "box", ACO, (SLIP[1] + 0.45, 0.35, 0), (0.12, 0.7, 0.12)),
             box_at("elevado", CONCRETO, ELEVATED[0], ELEVATED[1], 8.0, 9.0),
             box_at("mureta_elevado", CONCRETO, ELEVATED[1] - 0.35, ELEVATED[1], 9.0, 9.9),
             box_at("travessa", CONCRETO_ESCURO, ELEVATED_PILLARS[1] - 0.6, ELEVATED_PILLARS[0] + 0.6, 7.2, 8.0,
                    0, 1.6)]
    kids += [mesh("pilar%d" % i, "box", CONCRETO_ESCURO, (x, 3.6, 0), (0.9, 7.2, 1.2))
             for i, x in enumerate(ELEVATED_PILLARS)]
    kids.append(use(lamp, (verge_r - 0.6, 0.15, 2.5)))
    return obj("trevo", children=kids)


def viaduto():
    """A flyover branching off the elevated carriageway over the lanes: its deck and parapets
    on walls for pillars."""
    y = FLYOVER_Y
    x, length = (FLYOVER[0] + FLYOVER[1]) / 2, FLYOVER[1] - FLYOVER[0]
    kids = [mesh("tabuleiro", "box", CONCRETO, (x, y + 0.5, 0), (length, 1.0, 9.0)),
            mesh("viga", "box", CONCRETO_ESCURO, (x, y - 0.3, 0), (length, 0.6, 6.0)),
            mesh("mureta1", "box", CONCRETO, (x, y + 1.45, -4.3), (length, 0.9, 0.4)),
            mesh("mureta2", "box", CONCRETO, (x, y + 1.45, 4.3), (length, 0.9, 0.4)),
            mesh("faixa", "box", AMARELO, (x, y + 0.6, -4.52), (length, 0.3, 0.04))]
    kids += [mesh("pilar%d" % i, "box", CONCRETO_ESCURO, (x, (y - 0.6) / 2, 0), (1.2, y - 0.6, 4.0))
             for i, x in enumerate(FLYOVER_PILLARS)]
    return obj("viaduto", children=kids)


def portico(signs):
    """A steel gantry over the lanes, its green signs facing the runner: white lines of text
    and an arrow, straight on over the left lane, turning right over the right one. The signs
    hang higher than the camera rises over a jumping runner."""
    y = 7.1  # the signs' middle
    kids = [mesh("colunaE", "box", ACO, (LEFT - 1.7, 4.3, 0), (0.35, 8.6, 0.35)),
            mesh("colunaD", "box", ACO, (RIGHT + 1.7, 4.3, 0), (0.35, 8.6, 0.35)),
            mesh("viga1", "box", ACO, (0, y + 1.3, 0), (2 * RIGHT + 3.8, 0.25, 0.25)),
            mesh("viga2", "box", ACO, (0, y + 0.6, 0.3), (2 * RIGHT + 3.8, 0.2, 0.2))]
    for i, x in enumerate(STREET.lanes[:signs]):
        kids += [mesh("placa%d" % i, "box", VERDE_PLACA, (x, y, -0.2), (2.7, 1.7, 0.08)),
                 mesh("borda%d" % i, "box", BRANCO, (x, y, -0.17), (2.82, 1.82, 0.04)),
                 mesh("texto%d_1" % i, "box", BRANCO, (x - 0.3, y + 0.45, -0.26), (1.7, 0.25, 0.02)),
                 mesh("texto%d_2" % i, "box", BRANCO, (x - 0.45, y - 0.05, -0.26), (1.4, 0.2, 0.02)),
                 mesh("seta%d" % i, "cone", BRANCO, (x + 0.9, y - 0.45, -0.26), (0.45, 0.55, 0.02),
                      rot=(0, 0, -90) if i else None)]
    return obj("portico%d" % signs, children=kids)


def alca():
    """A stretch of the access ramp on the right climbing towards a flyover, 10 long, rising
    2.68 (15 degrees): its deck and parapets."""
    rise = math.degrees(math.atan2(2.68, BLOCK))
    return obj("alca", children=[
        mesh("rampa", "box", CONCRETO, (13, 1.0, 0), (6.0, 0.7, 10.4), rot=(-rise, 0, 0)),
        mesh("muretaE", "box", CONCRETO, (10.2, 1.75, 0), (0.35, 0.8, 10.4), rot=(-rise, 0, 0)),
        mesh("muretaD", "box", CONCRETO, (15.8, 1.75, 0), (0.35, 0.8, 10.4), rot=(-rise, 0, 0))])


def laco(self):
    """The junction's loop on the right: a ramp going once round, rising from the ground to
    the flyover's height on pillars."""
    pier = self.prop("pilar", pilar)
    centre, radius, n = 27.0, 11.0, 10
    piece = 2 * radius * math.sin(math.pi / n) + 0.6
    kids = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, z = centre + radius * math.cos(a), radius * math.sin(a)
        y = 0.6 + i * 0.9
        yaw = -math.degrees(a)
        kids.append(mesh("rampa%d" % i, "box", CONCRETO, (x, y, z), (5.0, 1.1, piece), rot=(-5, yaw, 0)))
        if y > 1.5:
            kids.append(use(pier, (x, 0, z), scale=(1, y - 0.3, 1)))
    return obj("laco", children=kids)


def mato():
    """A clump of scrub on the dusty ground: low bushes, green and dried out."""
    return obj("mato", children=[
        mesh("moita1", "sphere", MATO, (0, 0.35, 0), (1.4, 0.8, 1.2)),
        mesh("moita2", "sphere", MATO_SECO, (0.85, 0.25, 0.5), (0.9, 0.55, 0.9)),
        mesh("moita3", "sphere", (0.42, 0.45, 0.22, 1), (-0.7, 0.3, -0.4), (0.8, 0.7, 0.8))])


def placa_velocidade():
    """The speed limit on its post by the verge: a white disc ringed in red, facing the runner."""
    return obj("placa_velocidade", children=[
        mesh("poste", "cylinder", ACO, (0, 1.2, 0), (0.1, 2.4, 0.1)),
        mesh("aro", "cylinder", (0.85, 0.1, 0.1, 1), (0, 2.5, -0.06), (0.9, 0.04, 0.9), rot=(90, 0, 0)),
        mesh("disco", "cylinder", BRANCO, (0, 2.5, -0.09), (0.7, 0.02, 0.7), rot=(90, 0, 0)),
        mesh("numero", "box", PRETO, (0, 2.5, -0.11), (0.36, 0.22, 0.01))])


def vendedor():
    """A water seller between the queuing cars, his cooler on the ground, his parasol open."""
    return obj("vendedor", children=[
        mesh("corpo", "capsule", (0.9, 0.3, 0.2, 1), (0, 0.95, 0), (0.45, 0.5, 0.35)),
        mesh("cabeca", "sphere", (0.45, 0.3, 0.2, 1), (0, 1.75, 0), (0.3, 0.3, 0.3)),
        mesh("bone", "box", AMARELO, (0, 1.9, 0.05), (0.3, 0.08, 0.38)),
        mesh("isopor", "box", BRANCO, (0.5, 0.25, 0.2), (0.6, 0.5, 0.4)),
        mesh("sombrinha", "cone", (0.15, 0.45, 0.85, 1), (0.6, 2.3, 0.2), (1.8, 0.4, 1.8)),
        mesh("cabo", "cylinder", ACO, (0.6, 1.2, 0.2), (0.04, 2.2, 0.04))])


def cone_via():
    """A traffic cone left on the verge by the road works."""
    return obj("cone_via", children=[mesh("cone", "cone", LARANJA, (0, 0.35, 0), (0.4, 0.7, 0.4)),
                                     mesh("faixa", "cylinder", BRANCO, (0, 0.4, 0), (0.27, 0.08, 0.27))])


def poeira():
    """A cloud of red dust blowing off the verge across the field, at a walking pace."""
    return obj("poeira", rot=(0, 90, 0), comps=[drive(1.2)], children=[
        mesh("nuvem1", "sphere", (0.78, 0.58, 0.4, 0.45), (0, 0.9, 0), (3.0, 1.6, 2.2)),
        mesh("nuvem2", "sphere", (0.8, 0.62, 0.45, 0.35), (1.2, 1.3, 0.5), (2.2, 1.4, 1.8))])


def cabine_pedagio():
    """A toll booth on its island, the column holding up the canopy, the lane's light."""
    return obj("cabine_pedagio", children=[
        mesh("ilha", "box", CONCRETO, (0, 0.15, 0), (1.2, 0.3, 5)),
        mesh("cabine", "box", BRANCO, (0, 1.4, 0), (1.0, 2.2, 1.6)),
        mesh("vidro", "box", VIDRO, (0, 1.8, -0.82), (0.8, 0.8, 0.04)),
        mesh("coluna", "box", CONCRETO, (0, 4.2, 1.5), (0.5, 4.6, 0.5)),
        mesh("sinal", "box", (0.1, 0.8, 0.2, 1), (0, 6.0, -2.9), (0.4, 0.4, 0.05))])


class TrevoDasTravas(District):
    about = "TREVO DAS TRAVAS: the motorway junction of flyovers and ramps."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the junction's toll plaza"
    # A hot, dusty haze that closes in early.
    vars = {"ceu": [0.85, 0.79, 0.66, 1], "neblina": 12, "neblina_fim": 50}

    def __init__(self):
        super().__init__()
        self.traffic = Traffic(self)

    def low_obstacle(self):
        return pneus()

    def high_obstacle(self):
        return gabarito()

    def wall(self, length):
        return caminhao_quebrado(length) if length >= 3 else barreira_obra(length)

    def hole(self, length):
        return cratera(length)

    def sofa(self):
        return sofa_velho()

    def ground_with_holes(self, block):
        return ground_props(self, super().ground_with_holes(block))

    # --- Traffic: the queue in the slip road stands; its outer lane crawls on (only in the
    # first two blocks of a segment, so a crawling lane never reaches the next segment's);
    # the elevated carriageway and the flyovers flow.

    CRAWL = 1.0
    ELEVATED_SPEED = 9.0
    FLYOVER_SPEED = 8.0

    def queue(self, b, full):
        r = b.rng
        zs = (-3.5, 1.0) if full else ((round(r.uniform(-3.5, 1.0), 1),) if r.random() < 0.6 else ())
        cars = [(self.traffic.car(r.choice(CARROS)), z) for z in zs]
        if full and r.random() < 0.4:
            cars = [(self.traffic.bus("onibus", (0.92, 0.9, 0.85, 1), (0.1, 0.5, 0.3, 1), 9.4), 0)]
        if cars:
            b.add(self.traffic.lane("fila", SLIP_QUEUE, cars))

    def slow_lane(self, b, lorries):
        if b.k < 2 and (lorries or b.rng.random() < 0.4):
            load = (0.85, 0.84, 0.8, 1) if b.rng.random() < 0.5 else (0.75, 0.15, 0.12, 1)
            name = "caminhao_bau" if load[1] > 0.5 else "caminhao_vermelho"
            truck = self.traffic.lorry(name, (0.15, 0.35, 0.65, 1), load, 8.0)
            b.add(self.traffic.lane("lenta", SLIP_SLOW, [(truck, 0)], self.CRAWL))

    def elevated(self, b):
        if b.rng.random() < 0.6:
            car = self.traffic.car(b.rng.choice(CARROS))
            b.add(self.traffic.lane("elevado", ELEVATED_LANE, [(car, round(b.rng.uniform(-3, 3), 1))],
                                    self.ELEVATED_SPEED, oncoming=True, y=9.0))

    def flyover(self, b):
        b.add(use(self.prop("viaduto", viaduto)))
        # Its traffic comes off the elevated carriageway and crosses over to the right.
        for x, z in ((-8.0, -2.2), (4.0, 2.2)):
            b.add(obj("travessia", (x, FLYOVER_Y + 1.0, z), (0, 90, 0),
                      comps=[drive(self.FLYOVER_SPEED)],
                      children=[use(self.traffic.car(b.rng.choice(CARROS)))]))

    def scrub(self, b, n):
        for _ in range(n):
            side = b.rng.choice((-1, 1))
            x = side * b.rng.uniform(7.5, 30) if side > 0 else b.rng.uniform(-40, -18)
            b.add(use(self.prop("mato", mato), (x, 0.04, round(b.rng.uniform(-4.5, 4.5), 1))))

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        b.add(use(self.prop("trevo", lambda: junction(self))))
        self.queue(b, theme == 4)
        self.slow_lane(b, theme == 8)
        self.elevated(b)
        self.scrub(b, 1 + (theme == 6) + (r.random() < 0.3))
        if theme == 0:
            b.add(use(self.prop("alca", alca), (0, k * 2.68, 0)))
            if k:
                b.add(use(self.prop("pilar", pilar), (13, 0, 0), scale=(1, k * 2.68 + 0.5, 1)))
        if (theme == 1 and k == 1) or (theme in (4, 7) and k == 2) or (theme == 9 and k == 0):
            self.flyover(b)
        if (theme == 3 and k in (0, 2)) or (theme == 5 and k == 1):
            b.add(use(self.prop("portico2", lambda: portico(2))))
        elif theme in (2, 7, 8) and k == 0:
            b.add(use(self.prop("portico1", lambda: portico(1))))
        if theme == 9 and k == 1:
            b.add(use(self.prop("laco", lambda: laco(self))))
        if theme in (2, 7):
            b.add(use(self.prop("cone_via", cone_via), (LEFT - 1.0, 0.15, -4.0)))
        if theme == 6 and k == 1:
            b.add(use(self.prop("poeira", poeira), (RIGHT + 1.5, 0, 0)))
        if (theme == 4 and k == 1) or (theme == 6 and k == 2):
            b.add(use(self.prop("vendedor", vendedor), (SLIP[1] - 0.7, 0.05, -1.0), (0, 60, 0)))
        if theme is not None and k == 1 and r.random() < 0.5:
            b.add(use(self.prop("placa_velocidade", placa_velocidade), (RIGHT + 2.2, 0.15, -2.5)))

    def runway(self, before, blocks):
        """The junction opens under a flyover, the gantry with its signs beyond."""
        self.flyover(blocks[1])
        blocks[2].add(use(self.prop("portico2", lambda: portico(2))))

    def street_end(self):
        """The junction ends at a toll plaza: booths on their islands under a canopy."""
        booth = self.prop("cabine_pedagio", cabine_pedagio)
        return [self.ground(),
                mesh("patio", "box", STREET.asphalt, (0, -0.1, 15), (40, 0.2, 20)),
                mesh("cobertura", "box", BRANCO, (0, 6.5, 15), (30, 0.6, 6)),
                mesh("faixa", "box", VERDE_PLACA, (0, 6.5, 11.98), (30, 0.5, 0.04)),
                *[use(booth, (x, 0, 15)) for x in (-9, -4.5, 4.5, 9)]]


DISTRICT = TrevoDasTravas()
