"""AUGUSTO MONTENEGRO (data/districts/augusto_montenegro.json): the long avenue to the north.

The runner's two lanes (x = -1.5 and 1.5, a street 6 wide) are the avenue's inner carriageway.
On the left the median with its imperial palms and tall lamps, the BRT corridor with its glass
stations and articulated buses, a second median, and the oncoming carriageway full of cars and
buses, condominium towers beyond it. On the right a pavement with bus shelters, a service road
with parked cars, billboards, and the shopping centres with glass fronts, car parks and signs,
a petrol station now and then. Footbridges cross the whole avenue. Shopping trolleys are the
low obstacles, car-park barriers the high ones, broken-down vans and planters walls, and the
trenches of the BRT works holes.
"""

import math

from common import comp, mesh, obj
from rodovia import Traffic, VIDRO, box_at, ground_props
from street import BLOCK, District, Street, use

STREET = Street(lanes=(-1.5, 1.5), width=6.0, asphalt=(0.2, 0.2, 0.22, 1), stripe=(0.97, 0.97, 0.97, 1),
                pavement=(0.64, 0.63, 0.6, 1), curb=(0.93, 0.78, 0.15, 1), pavement_width=2.4)
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
MEDIAN = LEFT - 1.2  # the middle of the median, the left pavement

# Across the avenue, x from the left: the BRT corridor with its station between the two bus
# lanes, a second median, the oncoming carriageway (three lanes), its pavement.
BRT = (-14.0, -5.4)
BRT_OURS, BRT_STATION, BRT_THEIRS = -7.0, -9.7, -12.4
MEDIAN2 = (-15.2, -14.0)
ONCOMING = (-25.2, -15.2)
ONCOMING_LANES = (-16.9, -20.2, -23.5)
# On the right: the service road, a pavement strip, the forecourts, the buildings' fronts.
SERVICE = (RIGHT + 2.4, 9.0)
SERVICE_LANE = 7.2
FORECOURT = (10.5, 15.0)
FRONT = 15.0

GRAMA = (0.34, 0.55, 0.24, 1)
CONCRETO = (0.58, 0.57, 0.55, 1)
ASFALTO = (0.22, 0.22, 0.24, 1)
PATIO = (0.5, 0.5, 0.5, 1)
BRANCO = (0.96, 0.96, 0.95, 1)
AZUL_BRT = (0.1, 0.36, 0.7, 1)
VIDRO_SHOPPING = (0.4, 0.62, 0.78, 1)
CAIXILHO = (0.24, 0.27, 0.3, 1)
LARANJA = (0.97, 0.45, 0.08, 1)
FACHADA = (0.92, 0.89, 0.82, 1)
MARCAS = [(0.12, 0.55, 0.3, 1), (0.9, 0.35, 0.1, 1)]  # the malls' sign colours
TORRES = [(0.93, 0.92, 0.88, 1), (0.78, 0.84, 0.9, 1), (0.95, 0.86, 0.74, 1)]
CARROS = ["branco", "prata", "preto", "vermelho"]

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds and the rules every layout keeps. Walls are
# a planter (1.6 long) or a van broken down in the lane (3.6); holes are trenches 3 long.
LAYOUTS = [
    # 0: corredor do BRT
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (4, 2, "w", 3.6), (11, 1, "b"), (11, 1, "M"), (15, 1, "m"),
     (17, 1, "m"), (16, 2, "a"), (10, 2, "s"), (22, 1, "w", 1.6), (21.5, 2, "m"), (23.5, 2, "m"), (25.5, 2, "m"),
     (27, 2, "p"), (12, 3, "u")],
    # 1: estacionamento do shopping
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "a"), (11, 2, "m"), (13, 2, "m"), (9, 1, "b"), (14, 1, "s"), (16, 2, "b"),
     (16, 2, "M"), (21, 1, "m"), (23, 1, "m"), (25, 1, "m"), (21, 2, "w", 3.6), (27.5, 1, "a"), (20, 0, "u")],
    # 2: obras do BRT
    [(3, 1, "m"), (5, 1, "m"), (4, 2, "h", 3), (10, 2, "m"), (12, 2, "m"), (14, 2, "m"), (11, 1, "h", 3),
     (15, 1, "p"), (18, 2, "a"), (17, 1, "b"), (23, 2, "h", 3), (27.5, 2, "s"), (23.5, 1, "m"), (25.5, 1, "m"),
     (27.5, 1, "m"), (10, 0, "u")],
    # 3: passarela
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "b"), (8, 2, "M"), (11.5, 2, "m"), (13.5, 2, "m"), (6, 1, "s"),
     (13, 1, "w", 1.6), (18, 2, "a"), (21, 2, "m"), (25, 2, "w", 1.6), (25, 1, "m"), (27, 1, "m"),
     (20, 1, "p"), (16, 3, "u")],
    # 4: engarrafamento
    [(4, 1, "w", 3.6), (3, 2, "m"), (5, 2, "m"), (7, 2, "m"), (12, 2, "w", 3.6), (11, 1, "m"), (13, 1, "m"),
     (15, 1, "m"), (20, 1, "w", 3.6), (18.5, 2, "m"), (20.5, 2, "m"), (22.5, 2, "m"), (26, 2, "b"), (26, 2, "M"),
     (26.5, 1, "s"), (16, 1, "p"), (10, 3, "u")],
    # 5: ponto de ônibus
    [(3, 1, "m"), (9, 1, "b"), (9, 1, "M"), (13, 1, "m"), (6, 2, "a"), (12, 2, "b"), (17, 1, "w", 3.6),
     (16, 2, "m"), (18, 2, "m"), (21, 2, "a"), (27, 2, "h", 3), (24.5, 1, "m"), (26.5, 1, "m"), (14, 2, "p"),
     (14, 3, "u")],
    # 6: canteiro das palmeiras
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "a"), (11, 2, "m"), (13, 2, "m"), (17, 2, "w", 3.6), (16, 1, "m"),
     (18, 1, "m"), (21, 1, "b"), (21, 1, "M"), (25, 1, "m"), (27, 1, "m"), (9, 1, "s"), (26, 2, "a"),
     (20, 0, "u")],
    # 7: retorno
    [(3, 1, "m"), (5, 1, "m"), (6, 2, "h", 3), (9, 1, "b"), (9, 1, "M"), (13, 1, "m"), (17, 1, "w", 3.6),
     (16, 2, "m"), (18, 2, "m"), (20, 2, "m"), (23, 2, "a"), (25.5, 2, "m"), (27.5, 2, "m"), (25, 1, "s"),
     (12, 2, "p"), (25, 0, "u")],
    # 8: outdoors
    [(3, 2, "m"), (7, 1, "b"), (7, 2, "b"), (7, 2, "M"), (11, 2, "m"), (13, 2, "m"), (16, 2, "w", 1.6),
     (17, 1, "m"), (19, 1, "m"), (22, 1, "a"), (22, 2, "a"), (25, 1, "m"), (28, 1, "w", 1.6), (27.5, 2, "m"),
     (4, 1, "s"), (10, 0, "u")],
    # 9: saída do shopping
    [(3, 1, "m"), (5, 1, "m"), (4, 2, "h", 3), (8, 1, "a"), (11, 1, "m"), (14, 1, "h", 3), (14, 2, "m"),
     (16, 2, "m"), (19, 2, "b"), (19, 2, "M"), (22.5, 2, "m"), (26, 2, "w", 1.6), (25, 1, "m"), (27, 1, "m"),
     (21, 1, "s"), (10, 2, "p"), (12, 3, "u")],
]

NAMES = ["corredor do BRT", "estacionamento do shopping", "obras do BRT", "passarela", "engarrafamento",
         "ponto de ônibus", "canteiro das palmeiras", "retorno", "outdoors", "saída do shopping"]

# Segments whose right side is a shopping centre, block by block; the rest have towers, the
# petrol station and open forecourts.
MALL_SEGMENTS = {1: 0, 5: 1, 8: 1, 9: 0}  # segment: which mall
BILLBOARD_SEGMENTS = {8}


# --- The pieces on the lanes.


def carrinhos():
    """Low obstacle: two shopping trolleys pushed out of the car park, waist high."""
    kids = []
    for i, x in enumerate((-0.62, 0.62)):
        kids += [mesh("cesto%d" % i, "box", (0.5, 0.53, 0.58, 0.75), (x, 0.68, 0.05), (0.9, 0.55, 1.05)),
                 mesh("borda%d" % i, "box", (0.85, 0.12, 0.12, 1), (x, 0.97, 0.05), (0.94, 0.06, 1.09)),
                 mesh("alca%d" % i, "box", (0.85, 0.12, 0.12, 1), (x, 1.08, -0.58), (0.95, 0.08, 0.08)),
                 mesh("rodas%d" % i, "wheel", (0.1, 0.1, 0.1, 1), (x, 0.2, 0), (0.7, 0.4, 0.9))]
    return obj("carrinhos", children=kids)


def cancela():
    """High obstacle: a car-park barrier, its red and white arm across the lane at chest
    height under a round stop sign; slid under."""
    kids = [mesh("caixa", "box", (0.95, 0.78, 0.1, 1), (1.3, 0.6, 0), (0.4, 1.2, 0.4)),
            mesh("tampa", "box", (0.15, 0.15, 0.16, 1), (1.3, 1.23, 0), (0.44, 0.06, 0.44)),
            mesh("apoio", "box", (0.15, 0.15, 0.16, 1), (-1.35, 0.7, 0), (0.12, 1.4, 0.12)),
            mesh("braco", "box", BRANCO, (0, 1.45, 0), (2.9, 0.14, 0.1))]
    kids += [mesh("listra%d" % i, "box", (0.85, 0.1, 0.1, 1), (-0.9 + i * 0.9, 1.45, 0), (0.4, 0.15, 0.11))
             for i in range(3)]
    kids += [mesh("placa", "cylinder", (0.85, 0.1, 0.1, 1), (0, 1.8, 0), (0.55, 0.04, 0.55), rot=(90, 0, 0)),
             mesh("faixa", "box", BRANCO, (0, 1.8, -0.03), (0.36, 0.09, 0.01))]
    return obj("cancela", children=kids)


def van(length):
    """Wall: a white van broken down in the lane, its back to the runner, its hazard lights
    flashing."""
    half = length / 2
    return [mesh("carroceria", "box", BRANCO, (0, 1.3, 0), (2.3, 1.9, length)),
            mesh("vidros", "box", VIDRO, (0, 1.75, half - 0.45), (2.34, 0.55, 0.8)),
            mesh("portas", "box", VIDRO, (0, 1.75, -half - 0.01), (1.9, 0.5, 0.04)),
            mesh("faixa", "box", AZUL_BRT, (0, 0.95, 0), (2.34, 0.2, length - 0.3)),
            mesh("rodas", "wheel", (0.08, 0.08, 0.09, 1), (0, 0.36, 0), (2.2, 0.72, 0.72)),
            obj("pisca", (0, 0.9, -half - 0.03), comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "box", LARANJA, (0, 0, 0), (2.1, 0.16, 0.04))])]


def floreira(length):
    """Wall: a concrete planter of the shopping centre with a bush as tall as a person."""
    return [mesh("vaso", "box", CONCRETO, (0, 0.55, 0), (2.5, 1.1, length)),
            mesh("borda", "box", (0.68, 0.67, 0.64, 1), (0, 1.12, 0), (2.6, 0.08, length + 0.1)),
            mesh("arbusto", "sphere", (0.22, 0.48, 0.2, 1), (0, 1.65, 0), (2.3, 1.3, length)),
            mesh("flores", "sphere", (0.9, 0.3, 0.55, 1), (0.3, 2.05, 0.1), (1.2, 0.5, length * 0.6))]


def vala(length):
    """Hole: a trench of the BRT works, a pipe at its bottom, striped trestles at its sides."""
    kids = [mesh("fundo", "box", (0.24, 0.17, 0.12, 1), (0, -0.42, 0), (2.9, 0.1, length)),
            mesh("parede_fundo", "box", (0.32, 0.23, 0.16, 1), (0, -0.2, length / 2 - 0.05), (2.9, 0.4, 0.1)),
            mesh("cano", "cylinder", (0.2, 0.45, 0.75, 1), (0.4, -0.25, 0), (0.4, length, 0.4), rot=(90, 0, 0))]
    for i, x in enumerate((-1.4, 1.4)):
        kids += [mesh("cavalete%d" % i, "box", BRANCO, (x, 0.45, -length / 2), (0.1, 0.9, 1.0)),
                 mesh("listra%d" % i, "box", LARANJA, (x, 0.6, -length / 2), (0.11, 0.25, 1.01))]
    return kids


def sofa_vitrine():
    """The sofa: a showroom one in grey fabric, out on the street for the sale."""
    grey, wood = (0.46, 0.5, 0.56, 1), (0.3, 0.2, 0.12, 1)
    return [mesh("assento", "box", grey, (0, 0.38, 0), (1.9, 0.3, 0.85)),
            mesh("almofadas", "box", (0.52, 0.56, 0.62, 1), (0, 0.57, 0.02), (1.7, 0.1, 0.75)),
            mesh("encosto", "box", grey, (0, 0.75, 0.36), (1.9, 0.55, 0.18)),
            mesh("bracoE", "box", grey, (-0.9, 0.55, 0), (0.14, 0.38, 0.85)),
            mesh("bracoD", "box", grey, (0.9, 0.55, 0), (0.14, 0.38, 0.85)),
            mesh("pes", "box", wood, (0, 0.12, 0), (1.7, 0.24, 0.6)),
            mesh("etiqueta", "box", (0.95, 0.85, 0.1, 1), (0.6, 0.95, 0.25), (0.3, 0.22, 0.02))]


# --- Props beside the street. None has a collider: nothing off the street touches the runner.


def palmeira():
    """An imperial palm of the median: a smooth grey trunk, the green crownshaft and five
    fronds drooping from the top."""
    top = 7.0
    kids = [mesh("tronco", "cylinder", (0.64, 0.62, 0.58, 1), (0, 3.0, 0), (0.34, 6.0, 0.34)),
            mesh("palmito", "cylinder", (0.36, 0.55, 0.26, 1), (0, 6.5, 0), (0.36, 1.0, 0.36))]
    for i in range(5):
        yaw = i * 72 + 10
        pitch = 28 if i % 2 else 12
        d = (math.sin(math.radians(yaw)) * math.cos(math.radians(pitch)), -math.sin(math.radians(pitch)),
             math.cos(math.radians(yaw)) * math.cos(math.radians(pitch)))
        reach = 1.35
        kids.append(mesh("folha%d" % i, "box", (0.2, 0.5, 0.2, 1) if i % 2 else (0.26, 0.58, 0.24, 1),
                         (d[0] * reach, top + d[1] * reach, d[2] * reach), (0.55, 0.05, 2.7), rot=(pitch, yaw, 0)))
    return obj("palmeira", children=kids)


def poste_duplo():
    """The median's tall lamp, one arm over the runner's carriageway, one over the BRT."""
    grey = (0.55, 0.57, 0.6, 1)
    return obj("poste_duplo", children=[
        mesh("haste", "cylinder", grey, (0, 4.0, 0), (0.18, 8.0, 0.18)),
        mesh("bracos", "box", grey, (0, 7.95, 0), (4.6, 0.1, 0.12)),
        mesh("luminaria1", "box", (1, 0.97, 0.85, 1), (2.2, 7.85, 0), (0.7, 0.14, 0.32)),
        mesh("luminaria2", "box", (1, 0.97, 0.85, 1), (-2.2, 7.85, 0), (0.7, 0.14, 0.32))])


def avenida(self):
    """Everything across the avenue that every block has: the median with its palm, the BRT
    corridor, the second median, the oncoming carriageway, the service road, the pavement
    beyond it and the ground out to the horizon, the forecourts on the right."""
    pal = self.prop("palmeira", palmeira)
    kids = [box_at("grama", GRAMA, LEFT - 0.35, MEDIAN * 2 - LEFT + 0.35, 0.1, 0.16),
            use(pal, (MEDIAN, 0.15, -2.5)),
            box_at("corredor", (0.5, 0.49, 0.47, 1), BRT[0], BRT[1], -0.1, 0.02),
            box_at("canteiro", GRAMA, MEDIAN2[0], MEDIAN2[1], -0.1, 0.2),
            box_at("oposta", ASFALTO, ONCOMING[0], ONCOMING[1], -0.1, 0.01),
            box_at("chao_esq", (0.42, 0.5, 0.32, 1), -90, ONCOMING[0], -0.2, 0.0),
            box_at("marginal", ASFALTO, SERVICE[0], SERVICE[1], -0.1, 0.01),
            box_at("calcada_dir", STREET.pavement, SERVICE[1], FORECOURT[0], -0.1, 0.15),
            box_at("patio", PATIO, FORECOURT[0], 90, -0.1, 0.03)]
    for x in ((ONCOMING_LANES[0] + ONCOMING_LANES[1]) / 2, (ONCOMING_LANES[1] + ONCOMING_LANES[2]) / 2):
        kids.append(mesh("tracejado", "box", STREET.stripe, (x, 0.02, 0), (0.12, 0.02, 4.0)))
    return obj("avenida", children=kids)


def estacao_brt():
    """A BRT station on the corridor: a glass box on its platform under a white roof, the
    corridor's blue on its fascia."""
    w = 2.4
    glass = (0.62, 0.8, 0.9, 0.55)
    return obj("estacao_brt", children=[
        mesh("plataforma", "box", CONCRETO, (0, 0.45, 0), (w, 0.9, 9.0)),
        mesh("vidroE", "box", glass, (-w / 2 + 0.05, 2.0, 0), (0.06, 2.2, 8.6)),
        mesh("vidroD", "box", glass, (w / 2 - 0.05, 2.0, 0), (0.06, 2.2, 8.6)),
        mesh("teto", "box", BRANCO, (0, 3.25, 0), (w + 0.6, 0.3, 9.6)),
        mesh("fascia", "box", AZUL_BRT, (0, 3.0, 0), (w + 0.62, 0.22, 9.62)),
        mesh("rampa", "wedge", CONCRETO, (0, 0.45, -6.0), (1.4, 0.9, 3.0), rot=(0, 180, 0)),
        mesh("totem", "box", AZUL_BRT, (0, 4.2, 4.4), (0.2, 1.6, 0.9)),
        mesh("simbolo", "cylinder", BRANCO, (0, 4.4, 4.4), (0.55, 0.22, 0.55), rot=(0, 0, 90))])


def abrigo():
    """A bus shelter on the right pavement, open to the street."""
    steel, glass = (0.35, 0.38, 0.42, 1), (0.7, 0.82, 0.88, 0.5)
    return obj("abrigo", children=[
        mesh("cobertura", "box", (0.2, 0.45, 0.3, 1), (0, 2.5, 0), (1.5, 0.1, 3.4)),
        mesh("fundo", "box", glass, (0.62, 1.4, 0), (0.05, 1.9, 3.2)),
        mesh("poste1", "box", steel, (0.62, 1.25, -1.6), (0.08, 2.5, 0.08)),
        mesh("poste2", "box", steel, (0.62, 1.25, 1.6), (0.08, 2.5, 0.08)),
        mesh("banco", "box", steel, (0.35, 0.5, 0), (0.4, 0.06, 2.4)),
        mesh("painel", "box", (0.95, 0.92, 0.8, 1), (0.3, 1.3, 1.62), (1.0, 1.6, 0.08)),
        mesh("anuncio", "box", (0.85, 0.2, 0.45, 1), (0.3, 1.35, 1.57), (0.8, 1.2, 0.02))])


def outdoor(name, back, figure, bars):
    """A billboard on a tall pole, turned towards the oncoming runner; its picture is a
    round figure and two bars of a slogan on a coloured ground."""
    return obj(name, children=[
        mesh("poste", "cylinder", (0.5, 0.5, 0.52, 1), (0, 3.6, 0), (0.45, 7.2, 0.45)),
        mesh("quadro", "box", (0.25, 0.25, 0.27, 1), (0, 8.4, 0.1), (6.6, 3.2, 0.2)),
        mesh("fundo", "box", back, (0, 8.4, -0.02), (6.3, 2.9, 0.06)),
        mesh("figura", "cylinder", figure, (-1.8, 8.4, -0.06), (2.0, 0.04, 2.0), rot=(90, 0, 0)),
        mesh("slogan1", "box", bars, (1.1, 9.0, -0.06), (3.2, 0.5, 0.04)),
        mesh("slogan2", "box", BRANCO, (1.1, 8.1, -0.06), (2.4, 0.35, 0.04))])


OUTDOORS = [("outdoor_acai", (0.36, 0.1, 0.42, 1), (0.55, 0.2, 0.6, 1), (0.98, 0.85, 0.2, 1)),
            ("outdoor_loja", (0.92, 0.15, 0.12, 1), (0.98, 0.82, 0.1, 1), (0.98, 0.82, 0.1, 1))]


def shopping(entrance):
    """A block of a shopping centre front: the glass front between its frames, the sign band
    on top (coloured where it stands, part "marca"); the entrance has a canopy, doors and the
    name on its front (part "letreiro")."""
    depth, height = 22.0, 12.0
    x0 = FRONT
    kids = [mesh("predio", "box", FACHADA, (x0 + depth / 2, height / 2, 0), (depth, height, BLOCK)),
            mesh("vidro", "box", VIDRO_SHOPPING, (x0 - 0.05, 5.2, 0), (0.12, 8.0, BLOCK - 0.4)),
            mesh("marca", "box", MARCAS[0], (x0 - 0.2, 10.6, 0), (0.4, 1.6, BLOCK))]
    kids += [mesh("montante%d" % i, "box", CAIXILHO, (x0 - 0.12, 5.2, -3.3 + i * 3.3), (0.1, 8.0, 0.14))
             for i in range(3)]
    if entrance:
        kids += [mesh("marquise", "box", BRANCO, (x0 - 2.0, 4.0, 0), (4.0, 0.3, 6.0)),
                 mesh("pilares", "box", BRANCO, (x0 - 3.7, 2.0, 0), (0.3, 4.0, 5.2)),
                 mesh("portas", "box", (0.15, 0.2, 0.25, 1), (x0 - 0.15, 1.6, 0), (0.1, 3.2, 4.0)),
                 mesh("letreiro", "box", MARCAS[0], (x0 - 0.45, 10.6, 0), (0.1, 1.2, 6.5))]
        kids += [mesh("letra%d" % i, "box", BRANCO, (x0 - 0.52, 10.6, -2.25 + i * 1.5), (0.06, 0.8, 0.9))
                 for i in range(4)]
    return obj("shopping_entrada" if entrance else "shopping", children=kids)


def totem(mall):
    """The mall's pylon by the road, its logo turning on top."""
    colour = MARCAS[mall]
    return obj("totem%d" % mall, children=[
        mesh("coluna", "box", BRANCO, (0, 4.0, 0), (0.8, 8.0, 1.6)),
        mesh("faixa", "box", colour, (0, 6.5, 0), (0.84, 2.2, 1.64)),
        obj("logo", (0, 9.2, 0), comps=[comp("giro", giroo=45)], children=[
            mesh("cubo", "box", colour, (0, 0, 0), (1.6, 1.6, 1.6)),
            mesh("aro", "box", BRANCO, (0, 0, 0), (1.64, 0.3, 1.64))])])


def torre(floors):
    """A tower of flats: a slab with its window bands, a water tank on top."""
    h = 3.0 * floors
    kids = [mesh("torre", "box", TORRES[0], (0, h / 2, 0), (9.0, h, 8.0)),
            mesh("caixa_dagua", "box", (0.85, 0.84, 0.8, 1), (0, h + 1.0, 0), (3.0, 2.0, 3.0))]
    kids += [mesh("janelas%d" % f, "box", (0.3, 0.38, 0.45, 1), (0, 1.9 + f * 6.0, 0), (9.06, 1.0, 7.2))
             for f in range(floors // 2)]
    return obj("torre%d" % floors, children=kids)


def condominio(self, floors):
    """A condominium on the right: its wall along the forecourt with the gatehouse, the
    tower behind (part "torre", coloured where it stands)."""
    x = FORECOURT[1]
    tower = self.prop("torre%d" % floors, lambda: torre(floors))
    return obj("condominio%d" % floors, children=[
        box_at("muro", (0.86, 0.84, 0.78, 1), x - 0.3, x, 0, 2.4),
        mesh("guarita", "box", BRANCO, (x - 2.0, 1.3, 1.5), (2.0, 2.6, 2.2)),
        mesh("vidro", "box", VIDRO, (x - 3.02, 1.7, 1.5), (0.05, 0.8, 1.6)),
        mesh("telhado", "box", (0.25, 0.4, 0.55, 1), (x - 2.0, 2.7, 1.5), (2.4, 0.2, 2.6)),
        use(tower, (FRONT + 8.0, 0, 0), name="predio")])


def posto():
    """A petrol station: its canopy on four columns over the pumps, the price board by the road."""
    red, white = (0.85, 0.12, 0.1, 1), BRANCO
    kids = [mesh("cobertura", "box", white, (12.5, 5.0, 0), (6.0, 0.6, 8.0)),
            mesh("faixa", "box", red, (12.5, 5.0, 0), (6.04, 0.25, 8.04)),
            mesh("loja", "box", (0.92, 0.9, 0.85, 1), (19.0, 1.8, 0), (5.0, 3.6, 7.0)),
            mesh("placa", "box", red, (10.0, 4.6, -4.3), (0.3, 2.2, 1.6)),
            mesh("haste", "box", (0.4, 0.4, 0.42, 1), (10.0, 1.7, -4.3), (0.2, 3.4, 0.2))]
    for i, (x, z) in enumerate(((10.2, -3.2), (14.8, -3.2), (10.2, 3.2), (14.8, 3.2))):
        kids.append(mesh("coluna%d" % i, "box", white, (x, 2.4, z), (0.4, 4.8, 0.4)))
    kids += [mesh("bombas", "box", (0.95, 0.95, 0.92, 1), (12.5, 0.8, 0), (0.6, 1.6, 3.6)),
             mesh("visores", "box", red, (12.18, 1.2, 0), (0.04, 0.5, 3.0))]
    return obj("posto", children=kids)


def passarela():
    """A footbridge over the whole avenue: a blue steel deck with mesh sides on pillars in
    the medians, stairs down to the right pavement."""
    blue, grey = (0.16, 0.36, 0.62, 1), (0.6, 0.6, 0.58, 1)
    x0, x1 = ONCOMING[0] - 2.0, SERVICE[1] + 0.6
    kids = [box_at("tabuleiro", blue, x0, x1, 6.2, 6.6, 0, 2.6),
            box_at("guardaE", (0.55, 0.7, 0.85, 0.6), x0, x1, 6.6, 7.8, -1.25, 0.08),
            box_at("guardaD", (0.55, 0.7, 0.85, 0.6), x0, x1, 6.6, 7.8, 1.25, 0.08),
            box_at("corrimaoE", blue, x0, x1, 7.8, 7.92, -1.25, 0.12),
            box_at("corrimaoD", blue, x0, x1, 7.8, 7.92, 1.25, 0.12),
            mesh("escada", "box", grey, (x1 + 0.9, 3.1, 3.6), (1.6, 0.3, 9.6), rot=(38, 0, 0)),
            mesh("patamar", "box", blue, (x1 + 0.9, 6.4, 0), (1.8, 0.4, 2.6))]
    for i, x in enumerate((MEDIAN, (MEDIAN2[0] + MEDIAN2[1]) / 2, x0 + 0.5, x1 + 0.3)):
        kids.append(mesh("pilar%d" % i, "box", grey, (x, 3.1, 0), (0.6, 6.2, 0.6)))
    return obj("passarela", children=kids)


def escavadeira():
    """The works' digger on the median, its arm over the trench."""
    yellow = (0.96, 0.72, 0.08, 1)
    return obj("escavadeira", children=[
        mesh("esteiras", "box", (0.15, 0.15, 0.15, 1), (0, 0.45, 0), (2.4, 0.9, 3.4)),
        mesh("cabine", "box", yellow, (0, 1.7, -0.3), (2.2, 1.6, 2.4)),
        mesh("vidro", "box", VIDRO, (0.6, 2.0, 0.92), (0.9, 0.8, 0.06)),
        mesh("lanca", "box", yellow, (0, 3.0, 2.2), (0.35, 0.35, 3.4), rot=(-35, 0, 0)),
        mesh("braco", "box", yellow, (0, 2.6, 3.9), (0.3, 0.3, 2.2), rot=(50, 0, 0)),
        mesh("concha", "box", (0.3, 0.3, 0.3, 1), (0, 1.6, 4.4), (0.9, 0.6, 0.6))])


def cone():
    return obj("cone", children=[mesh("cone", "cone", LARANJA, (0, 0.35, 0), (0.4, 0.7, 0.4)),
                                 mesh("faixa", "cylinder", BRANCO, (0, 0.4, 0), (0.27, 0.08, 0.27))])


class AugustoMontenegro(District):
    about = "AUGUSTO MONTENEGRO: the long avenue of traffic and shopping centres."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the shopping centre's plaza"
    # A clear sky over the open avenue, the haze far off.
    vars = {"ceu": [0.56, 0.76, 0.96, 1], "neblina": 20, "neblina_fim": 60}

    def __init__(self):
        super().__init__()
        self.traffic = Traffic(self)

    def low_obstacle(self):
        return carrinhos()

    def high_obstacle(self):
        return cancela()

    def wall(self, length):
        return van(length) if length >= 3 else floreira(length)

    def hole(self, length):
        return vala(length)

    def sofa(self):
        return sofa_vitrine()

    def ground_with_holes(self, block):
        return ground_props(self, super().ground_with_holes(block))

    # --- Traffic: the oncoming lanes' speeds (the fast lane, the middle one, the bus lane).

    ONCOMING_SPEEDS = (10.0, 8.5, 6.5)
    BRT_SPEED = 8.0

    def oncoming(self, b):
        r = b.rng
        for lane, (x, v) in enumerate(zip(ONCOMING_LANES, self.ONCOMING_SPEEDS)):
            if r.random() < 0.5:
                continue
            if lane == 2 and r.random() < 0.5:
                # A city bus fills its lane's stretch of the block.
                vehicle = (self.traffic.bus("onibus", (0.95, 0.95, 0.93, 1), (0.85, 0.15, 0.15, 1), 9.4), 0)
            else:
                vehicle = (self.traffic.car(r.choice(CARROS)), round(r.uniform(-2.8, 2.8), 1))
            b.add(self.traffic.lane("contramao%d" % (lane + 1), x, [vehicle], v, oncoming=True))
        if b.k == 1 and r.random() < 0.6:
            # The BRT's articulated bus is longer than a block: only the middle block has one.
            brt = self.traffic.bus("brt", BRANCO, AZUL_BRT, 13.0, articulated=True)
            b.add(self.traffic.lane("corredor", BRT_THEIRS, [(brt, 0)], self.BRT_SPEED, oncoming=True))

    def parked(self, b, x, zs):
        """Cars parked nose in along a forecourt, their colours drawn."""
        for z in zs:
            if b.rng.random() < 0.7:
                b.add(use(self.traffic.car(b.rng.choice(CARROS)), (x, 0.03, z), (0, 90, 0)))

    def right_side(self, b):
        r, k, theme = b.rng, b.k, b.segment
        mall = MALL_SEGMENTS.get(theme)
        if mall is not None:
            entrance = k == 1
            name = "shopping_entrada" if entrance else "shopping"
            colour = None
            if mall:
                parts = ("marca", "letreiro") if entrance else ("marca",)
                colour = {p + "#MeshRenderer": {"color": list(MARCAS[mall])} for p in parts}
            b.add(use(self.prop(name, lambda: shopping(entrance)), set=colour))
            self.parked(b, 12.2, (-3.8, 3.8) if entrance else (-2.4, 2.4))
            if k == 0:
                b.add(use(self.prop("totem%d" % mall, lambda: totem(mall)), (9.8, 0.15, -3.0)))
            return
        if theme is not None and k != 1 and r.random() < 0.25:
            b.add(use(self.prop("posto", posto), (0, 0.03, 0)))
            return
        floors = r.choice([8, 12])
        colour = r.choice(TORRES)
        b.add(use(self.prop("condominio%d" % floors, lambda: condominio(self, floors)),
                  set=None if colour == TORRES[0] else {"predio/torre#MeshRenderer": {"color": list(colour)}}))

    def far_left(self, b):
        r = b.rng
        if r.random() < 0.5:
            floors = r.choice([8, 12])
            colour = r.choice(TORRES)
            b.add(use(self.prop("torre%d" % floors, lambda: torre(floors)), (ONCOMING[0] - 9.0, 0, 0),
                      set=None if colour == TORRES[0] else {"torre#MeshRenderer": {"color": list(colour)}}))

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        b.add(use(self.prop("avenida", lambda: avenida(self))))
        if k != 1:
            b.add(use(self.prop("poste_duplo", poste_duplo), (MEDIAN, 0.15, 2.5)))
        self.oncoming(b)
        self.far_left(b)
        self.right_side(b)
        # The service road: now and then a car parked along it; jammed in the traffic jam.
        if theme == 4:
            b.add(self.traffic.lane("marginal", SERVICE_LANE, [(self.traffic.car(r.choice(CARROS)), z)
                                                               for z in (-3.0, 2.0)]))
        elif r.random() < 0.3:
            b.add(use(self.traffic.car(r.choice(CARROS)), (SERVICE_LANE, 0, round(r.uniform(-3, 3), 1))))
        if theme in BILLBOARD_SEGMENTS or (theme is not None and r.random() < 0.3):
            name, back, figure, bars = OUTDOORS[(b.seed + k) % len(OUTDOORS)]
            # Clear of the mall's pylon, which stands at the block's start.
            z = r.uniform(0.5, 3) if MALL_SEGMENTS.get(theme) is not None and k == 0 else r.uniform(-2, 2)
            b.add(use(self.prop(name, lambda: outdoor(name, back, figure, bars)), (9.8, 0.15, z), (0, 30, 0)))
        # A shelter, where no vulture stands on the right pavement.
        vulture = any(e[2] == "u" and e[1] == len(STREET.lanes) + 1 for e in b.events)
        if not vulture and (theme == 5 and k == 1 or (theme is not None and k == 0 and r.random() < 0.25)):
            b.add(use(self.prop("abrigo", abrigo), (RIGHT + 1.5, 0.15, 0)))
        if theme == 5 and k == 1:
            city = self.traffic.bus("onibus", (0.95, 0.95, 0.93, 1), (0.85, 0.15, 0.15, 1), 9.4)
            b.add(use(city, (SERVICE_LANE, 0, 0.2)))
        if theme == 0 and k == 1:
            b.add(use(self.prop("estacao_brt", estacao_brt), (BRT_STATION, 0, 0)))
            brt = self.traffic.bus("brt", BRANCO, AZUL_BRT, 13.0, articulated=True)
            b.add(use(brt, (BRT_OURS, 0, 0.5)))
        if theme == 2:
            b.add(use(self.prop("cone", cone), (MEDIAN, 0.15, -4.0)))
            if k == 1:
                b.add(use(self.prop("escavadeira", escavadeira), (BRT_OURS, 0, -1.0)))
        if theme == 3 and k == 1:
            b.add(use(self.prop("passarela", passarela)))
        if theme == 7 and k == 1:
            # At the U-turn a car cuts across the BRT corridor, its left indicator blinking at
            # its front corner.
            yaw = math.radians(-60)
            x, z = -0.8, 1.9
            corner = (BRT_OURS + x * math.cos(yaw) + z * math.sin(yaw), 0.62, -x * math.sin(yaw) + z * math.cos(yaw))
            b.add(use(self.traffic.car("prata"), (BRT_OURS, 0, 0), (0, -60, 0)))
            b.add(obj("seta", corner, comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "box", LARANJA, (0, 0, 0), (0.22, 0.14, 0.22))]))

    def runway(self, before, blocks):
        """The avenue's green road sign on its gantry (higher than the camera rises over a
        jumping runner), a BRT station with its bus in."""
        green, grey = (0.05, 0.42, 0.22, 1), (0.6, 0.6, 0.62, 1)
        blocks[2].add(obj("portico", (0, 0, -2), children=[
            mesh("colunaE", "box", grey, (MEDIAN, 4.2, 0), (0.4, 8.4, 0.4)),
            mesh("colunaD", "box", grey, (RIGHT + 1.6, 4.2, 0), (0.4, 8.4, 0.4)),
            mesh("viga", "box", grey, (0, 8.2, 0), (10.6, 0.4, 0.4)),
            mesh("placa", "box", green, (0, 7.1, -0.25), (6.4, 1.8, 0.08)),
            mesh("borda", "box", BRANCO, (0, 7.1, -0.22), (6.6, 2.0, 0.04)),
            mesh("texto1", "box", BRANCO, (-0.4, 7.5, -0.3), (4.2, 0.35, 0.02)),
            mesh("texto2", "box", BRANCO, (-0.9, 6.75, -0.3), (3.2, 0.3, 0.02)),
            mesh("seta", "cone", BRANCO, (2.5, 7.1, -0.3), (0.6, 0.9, 0.05))]))
        blocks[1].add(use(self.prop("estacao_brt", estacao_brt), (BRT_STATION, 0, 0)))
        blocks[1].add(use(self.traffic.bus("brt", BRANCO, AZUL_BRT, 13.0, articulated=True), (BRT_OURS, 0, 0.5)))

    def street_end(self):
        """The avenue ends at a shopping centre's plaza: paving, a fountain, the glass front."""
        paving = (0.82, 0.78, 0.7, 1)
        return [self.ground(look=[mesh("praca", "box", paving, (0, -0.1, 0), (STREET.width + 2, 0.2, BLOCK))]),
                mesh("praca_larga", "box", paving, (0, -0.1, 14), (60, 0.2, 20)),
                mesh("fonte", "cylinder", (0.75, 0.73, 0.7, 1), (0, 0.3, 12), (5, 0.6, 5)),
                mesh("agua", "cylinder", (0.35, 0.6, 0.85, 1), (0, 0.55, 12), (4.4, 0.1, 4.4)),
                mesh("fachada", "box", FACHADA, (0, 7, 30), (46, 14, 12)),
                mesh("vidro", "box", VIDRO_SHOPPING, (0, 5.5, 23.9), (30, 8, 0.2)),
                mesh("marca", "box", MARCAS[0], (0, 12.3, 23.8), (24, 1.8, 0.3))]


DISTRICT = AugustoMontenegro()
