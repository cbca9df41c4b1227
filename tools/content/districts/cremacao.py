"""CREMAÇÃO (data/districts/cremacao.json): the hot, busy district by the cemetery.

On the left the cemetery's whitewashed wall, old tombs, chapels, obelisks and angels behind
it and dark cypresses standing over it, its gate with the flower sellers. On the right shops
under striped awnings, ice-cream carts and tacacá stalls steaming on the pavement. A blazing
sun over it all: a second, warm light, the sun's disc and a haze shimmering over the street
ahead, carried along with the runner. A final level: the runner can neither jump nor slide,
so the street holds only items, walls (flower stands, a parked van, a delivery truck), holes
(trenches dug for the water mains), sofas and vultures. Three lanes (x = -1.5, 1.5, 4.5).
"""

import random

from common import comp, mesh, obj
from riverside import StripGround, lane_changes_only, sky_rig
from street import BLOCK, District, Street, use

STREET = Street(lanes=(-1.5, 1.5, 4.5), asphalt=(0.46, 0.44, 0.42, 1), stripe=(0.96, 0.93, 0.8, 1),
                pavement=(0.78, 0.72, 0.62, 1), curb=(0.92, 0.9, 0.86, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)
WALL_X = LEFT - STREET.pavement_width - 0.2  # the cemetery wall, along the left pavement

CAL = (0.95, 0.94, 0.89, 1)  # whitewash
MOFO = (0.55, 0.56, 0.5, 1)  # the damp at its foot
MARMORE = (0.86, 0.86, 0.84, 1)
GRANITO = (0.52, 0.52, 0.54, 1)
CIPRESTE = (0.14, 0.26, 0.16, 1)
TERRA = (0.45, 0.3, 0.18, 1)
PRETO = (0.1, 0.1, 0.1, 1)
CUIA = (0.36, 0.2, 0.1, 1)
FACHADAS = [(0.95, 0.82, 0.5, 1), (0.62, 0.82, 0.78, 1), (0.95, 0.66, 0.5, 1), (0.85, 0.78, 0.92, 1),
            (0.98, 0.95, 0.85, 1), (0.7, 0.85, 0.55, 1)]
TOLDOS = [(0.85, 0.2, 0.18, 1), (0.15, 0.45, 0.8, 1), (0.2, 0.6, 0.35, 1), (0.95, 0.6, 0.1, 1)]
FLORES = [(0.95, 0.2, 0.3, 1), (0.98, 0.85, 0.2, 1), (0.98, 0.98, 0.95, 1), (0.7, 0.3, 0.8, 1)]

# The ten segments' lane content (see District.lane_object in street.py for the kinds): no low
# or high obstacles, no açaí signs, no items in the air.
LAYOUTS = lane_changes_only("CREMAÇÃO", [
    # 0: muro do cemitério
    [(4, 2, "m"), (6, 2, "m"), (9, 1, "m"), (11, 1, "m"), (13, 1, "m"), (9.5, 2, "w", 3.2), (16, 2, "m"),
     (18, 2, "m"), (20, 2, "m"), (16.5, 1, "w", 5), (23.5, 2, "h", 3), (5, 3, "w", 5), (15, 3, "s"),
     (17, 3, "h", 3), (23, 3, "m"), (25, 3, "m"), (27, 3, "m"), (10, 0, "u"), (24, 4, "u")],
    # 1: carrinho de picolé
    [(4, 3, "m"), (6, 3, "m"), (8, 3, "m"), (3.5, 2, "w", 3.2), (11, 2, "m"), (13, 2, "m"), (11.5, 3, "w", 5),
     (4, 1, "w", 5), (10, 1, "h", 3), (16, 1, "m"), (18, 1, "m"), (20, 1, "m"), (16.5, 2, "h", 3),
     (19, 3, "h", 3), (23, 2, "m"), (25, 2, "m"), (27, 2, "m"), (23.5, 1, "w", 3.2), (26, 3, "s"), (14, 4, "u")],
    # 2: tacacá
    [(4, 1, "m"), (6, 1, "m"), (3.5, 3, "w", 3.2), (9.5, 1, "w", 5), (11, 3, "m"), (13, 3, "m"), (15, 3, "m"),
     (11.5, 2, "w", 3.2), (18.5, 3, "w", 5), (18, 2, "m"), (20, 2, "m"), (17, 1, "s"), (23.5, 2, "h", 3),
     (23, 1, "m"), (25, 1, "m"), (27, 1, "m"), (8, 0, "u"), (20, 4, "u")],
    # 3: toldos
    [(4, 2, "m"), (6, 2, "m"), (9, 3, "m"), (11, 3, "m"), (9.5, 2, "w", 1.6), (14, 2, "m"), (16, 2, "m"),
     (14.5, 3, "w", 5), (5, 1, "w", 5), (11.5, 1, "h", 3), (19, 1, "m"), (21, 1, "m"), (19.5, 2, "w", 1.6),
     (24, 2, "m"), (26, 2, "m"), (28, 2, "m"), (24.5, 1, "w", 3.2), (22, 3, "h", 3), (16, 0, "u")],
    # 4: portão do cemitério
    [(4, 1, "m"), (6, 1, "m"), (8, 1, "m"), (4, 2, "h", 3), (11, 2, "m"), (13, 2, "m"), (11.5, 1, "w", 5),
     (5, 3, "w", 5), (10, 3, "h", 3), (16, 3, "m"), (18, 3, "m"), (20, 3, "m"), (16.5, 2, "w", 3.2),
     (23, 2, "m"), (25, 2, "m"), (27, 2, "m"), (20, 1, "s"), (23.5, 1, "w", 3.2), (23.5, 3, "h", 3),
     (12, 0, "u")],
    # 5: ciprestes
    [(4, 3, "m"), (6, 3, "m"), (9, 2, "m"), (11, 2, "m"), (13, 2, "m"), (9.5, 3, "w", 5), (4, 1, "w", 5),
     (10, 1, "h", 3), (16, 1, "m"), (18, 1, "m"), (17, 2, "s"), (21, 2, "m"), (16, 3, "h", 3), (21.5, 1, "w", 5),
     (24, 3, "m"), (26, 3, "m"), (28, 3, "m"), (24.5, 2, "h", 3), (6, 0, "u"), (18, 4, "u")],
    # 6: sorveteiros
    [(4, 2, "m"), (6, 2, "m"), (8, 2, "m"), (3.5, 1, "w", 3.2), (11, 1, "m"), (13, 1, "m"), (11.5, 2, "w", 1.6),
     (4, 3, "w", 5), (11, 3, "h", 3), (16.5, 1, "w", 5), (18, 3, "m"), (20, 3, "m"), (22, 3, "m"),
     (18.5, 2, "w", 3.2), (25, 2, "m"), (27, 2, "m"), (25, 1, "s"), (25.5, 3, "h", 3), (22, 0, "u")],
    # 7: mormaço
    [(4, 1, "m"), (6, 1, "m"), (9, 2, "m"), (11, 2, "m"), (9.5, 1, "w", 5), (4, 3, "w", 5), (14, 3, "m"),
     (16, 3, "m"), (14.5, 2, "w", 1.6), (16, 1, "h", 3), (19, 2, "m"), (21, 2, "m"), (19.5, 3, "w", 5),
     (24, 1, "m"), (26, 1, "m"), (28, 1, "m"), (24.5, 2, "h", 3), (12, 4, "u")],
    # 8: sol a pino
    [(4, 3, "m"), (6, 3, "m"), (3.5, 1, "w", 3.2), (9.5, 3, "w", 5), (11, 1, "m"), (13, 1, "m"), (15, 1, "m"),
     (11.5, 2, "w", 3.2), (18, 2, "m"), (20, 2, "m"), (17, 3, "s"), (18.5, 1, "w", 5), (23.5, 2, "h", 3),
     (23, 3, "m"), (25, 3, "m"), (27, 3, "m"), (14, 0, "u"), (26, 0, "u")],
    # 9: túmulos
    [(4, 2, "m"), (6, 2, "m"), (9, 3, "m"), (11, 3, "m"), (13, 3, "m"), (9.5, 2, "w", 3.2), (4, 1, "w", 5),
     (10, 1, "w", 5), (16.5, 3, "w", 5), (18, 1, "m"), (20, 1, "m"), (22, 1, "m"), (18.5, 2, "h", 3),
     (25, 2, "m"), (27, 2, "m"), (23, 3, "h", 3), (26.5, 1, "s"), (20, 4, "u")],
])

NAMES = ["muro do cemitério", "carrinho de picolé", "tacacá", "toldos", "portão do cemitério", "ciprestes",
         "sorveteiros", "mormaço", "sol a pino", "túmulos"]


# --- The pieces on the lanes.


def parked(length):
    """Wall: a flower seller's stand of wreaths and pots, its steps towards the runner (short),
    an old van parked in the lane (3.2) or a delivery truck (longer)."""
    if length < 2.5:
        # Three steps, the tallest at the back; flowers on the two lower ones, wreaths on the top.
        kids = [mesh("degrau%d" % i, "box", (0.45, 0.32, 0.2, 1), (0, 0.35 + i * 0.6, 0.25 * i),
                     (2.4, 0.7 + i * 0.5, length - i * 0.5)) for i in range(3)]
        for i in range(6):
            x, tier = -0.8 + (i % 3) * 0.8, i // 3
            kids.append(mesh("vaso%d" % i, "sphere", FLORES[i % 4],
                             (x, 0.93 + tier * 0.85, -length / 2 + 0.25 + 0.5 * tier), (0.55, 0.45, 0.55)))
        kids += [mesh("coroa1", "wheel", (0.25, 0.5, 0.25, 1), (-0.6, 1.98, -length / 2 + 0.95), (0.2, 0.9, 0.9),
                      rot=(0, 90, 0)),
                 mesh("coroa2", "wheel", FLORES[2], (0.6, 1.98, -length / 2 + 0.95), (0.2, 0.9, 0.9), rot=(0, 90, 0))]
        return kids
    if length < 4:
        blue = (0.2, 0.42, 0.72, 1)
        return [mesh("baixo", "box", blue, (0, 0.75, 0), (2.2, 0.9, length)),
                mesh("cima", "box", CAL, (0, 1.65, -0.1), (2.2, 0.9, length - 0.2)),
                mesh("janelas", "box", (0.2, 0.25, 0.3, 1), (0, 1.7, -0.1), (2.24, 0.5, length - 0.6)),
                mesh("frente", "box", CAL, (0, 1.6, -length / 2 + 0.05), (2.0, 0.5, 0.1)),
                mesh("v", "box", blue, (0, 1.1, -length / 2 - 0.01), (0.9, 0.5, 0.05), rot=(0, 0, 45)),
                mesh("teto", "box", CAL, (0, 2.12, -0.1), (2.1, 0.06, length - 0.3))] + [
            mesh("roda%d" % i, "wheel", PRETO, (x, 0.33, z), (0.65, 0.65, 0.65))
            for i, (x, z) in enumerate([(-1.05, -length / 2 + 0.6), (1.05, -length / 2 + 0.6),
                                        (-1.05, length / 2 - 0.6), (1.05, length / 2 - 0.6)])]
    return [mesh("cabine", "box", (0.9, 0.9, 0.88, 1), (0, 1.2, -length / 2 + 0.8), (2.3, 1.8, 1.6)),
            mesh("parabrisa", "box", (0.2, 0.25, 0.3, 1), (0, 1.55, -length / 2 - 0.01), (2.0, 0.7, 0.04)),
            mesh("bau", "box", (0.92, 0.92, 0.9, 1), (0, 1.55, 0.8), (2.5, 2.4, length - 1.6)),
            mesh("faixa", "box", (0.85, 0.2, 0.18, 1), (0, 1.4, 0.8), (2.54, 0.35, length - 1.7)),
            mesh("chassi", "box", PRETO, (0, 0.35, 0), (2.2, 0.3, length))] + [
        mesh("roda%d" % i, "wheel", PRETO, (x, 0.42, z), (0.85, 0.85, 0.85))
        for i, (x, z) in enumerate([(-1.1, -length / 2 + 0.8), (1.1, -length / 2 + 0.8),
                                    (-1.1, length / 2 - 0.9), (1.1, length / 2 - 0.9)])]


def trench(length):
    """Hole: a trench dug for the water mains, the new pipe in it, earth heaped at its ends
    and a striped trestle in front."""
    return [mesh("fundo", "box", (0.3, 0.2, 0.12, 1), (0, -0.45, 0), (2.9, 0.1, length)),
            mesh("cano", "cylinder", (0.2, 0.45, 0.8, 1), (0.5, -0.3, 0), (0.35, length, 0.35), rot=(90, 0, 0)),
            mesh("terra1", "sphere", TERRA, (0, 0.05, -length / 2 - 0.2), (2.8, 0.4, 0.7)),
            mesh("terra2", "sphere", TERRA, (0, 0.05, length / 2 + 0.2), (2.8, 0.4, 0.7)),
            mesh("cavalete", "box", (0.95, 0.95, 0.95, 1), (0, 0.75, -length / 2 - 0.7), (2.4, 0.25, 0.06)),
            mesh("listra1", "box", (0.85, 0.15, 0.12, 1), (-0.6, 0.75, -length / 2 - 0.73), (0.45, 0.26, 0.02)),
            mesh("listra2", "box", (0.85, 0.15, 0.12, 1), (0.6, 0.75, -length / 2 - 0.73), (0.45, 0.26, 0.02)),
            mesh("pernaE", "box", PRETO, (-1.0, 0.37, -length / 2 - 0.7), (0.06, 0.75, 0.3)),
            mesh("pernaD", "box", PRETO, (1.0, 0.37, -length / 2 - 0.7), (0.06, 0.75, 0.3))]


def sofa_verde():
    green = (0.42, 0.55, 0.4, 1)
    return [mesh("assento", "box", green, (0, 0.3, 0), (1.8, 0.35, 0.8)),
            mesh("encosto", "box", green, (0, 0.7, 0.35), (1.8, 0.6, 0.2)),
            mesh("bracoE", "box", green, (-0.85, 0.5, 0), (0.2, 0.5, 0.8)),
            mesh("bracoD", "box", green, (0.85, 0.5, 0), (0.2, 0.5, 0.8)),
            mesh("manta", "box", (0.9, 0.75, 0.3, 1), (0.2, 0.5, 0.15), (1.0, 0.04, 0.6))]


# --- Beside the street. Nothing here has a collider.


def cemetery_wall():
    """The cemetery's wall along a block: whitewash, damp at its foot, pilasters and coping."""
    kids = [mesh("muro", "box", CAL, (WALL_X, 1.2, 0), (0.4, 2.4, BLOCK)),
            mesh("mofo", "box", MOFO, (WALL_X + 0.21, 0.35, 0), (0.02, 0.7, BLOCK)),
            mesh("capa", "box", GRANITO, (WALL_X, 2.45, 0), (0.55, 0.12, BLOCK))]
    for i in range(4):
        kids.append(mesh("pilastra%d" % i, "box", CAL, (WALL_X + 0.1, 1.35, -BLOCK / 2 + 1.25 + i * 2.5),
                         (0.55, 2.7, 0.5)))
    return obj("muro_cemiterio", children=kids)


def tomb():
    return obj("tumulo", children=[
        mesh("base", "box", GRANITO, (0, 0.2, 0), (1.4, 0.4, 2.4)),
        mesh("lapide", "box", MARMORE, (0, 0.8, 0), (1.1, 0.8, 2.0)),
        mesh("cruz", "box", MARMORE, (0, 1.8, -0.8), (0.12, 1.2, 0.12)),
        mesh("braco", "box", MARMORE, (0, 2.0, -0.8), (0.6, 0.12, 0.12))])


def chapel():
    """A family chapel: a little house of marble with its pitched roof, iron door and cross."""
    return obj("capela", children=[
        mesh("corpo", "box", MARMORE, (0, 1.4, 0), (2.2, 2.8, 2.4)),
        mesh("telhado", "roof", GRANITO, (0, 2.8, 0), (2.5, 1.4, 2.7)),
        mesh("porta", "box", (0.15, 0.18, 0.16, 1), (1.11, 1.1, 0), (0.04, 1.8, 0.9)),
        mesh("cruz", "box", GRANITO, (0, 4.0, 0), (0.12, 1.0, 0.12)),
        mesh("braco", "box", GRANITO, (0, 4.2, 0), (0.12, 0.12, 0.55))])


def obelisk():
    return obj("obelisco", children=[
        mesh("base", "box", GRANITO, (0, 0.4, 0), (1.2, 0.8, 1.2)),
        mesh("fuste", "box", MARMORE, (0, 2.6, 0), (0.6, 3.6, 0.6)),
        mesh("ponta", "cone", MARMORE, (0, 4.7, 0), (0.7, 0.8, 0.7))])


def angel():
    """A marble angel on its pedestal, wings raised."""
    return obj("anjo", children=[
        mesh("pedestal", "box", GRANITO, (0, 0.8, 0), (1.0, 1.6, 1.0)),
        mesh("corpo", "capsule", MARMORE, (0, 2.3, 0), (0.5, 0.75, 0.45)),
        mesh("cabeca", "sphere", MARMORE, (0, 3.15, 0), (0.32, 0.34, 0.32)),
        mesh("asaE", "wedge", MARMORE, (0, 2.7, -0.4), (0.08, 1.1, 0.6), rot=(-20, 0, 0)),
        mesh("asaD", "wedge", MARMORE, (0, 2.7, 0.4), (0.08, 1.1, 0.6), rot=(200, 0, 0))])


def cypress():
    return obj("cipreste", children=[
        mesh("tronco", "cylinder", (0.3, 0.22, 0.15, 1), (0, 0.6, 0), (0.25, 1.2, 0.25)),
        mesh("copa", "cone", CIPRESTE, (0, 4.4, 0), (1.3, 7.0, 1.3)),
        mesh("miolo", "sphere", CIPRESTE, (0, 2.4, 0), (1.3, 3.0, 1.3))])


def gate():
    """The cemetery's gate: two pillars under an arch with its cross, iron bars between."""
    kids = [mesh("pilarE", "box", CAL, (0, 2.3, -2.0), (0.9, 4.6, 0.9)),
            mesh("pilarD", "box", CAL, (0, 2.3, 2.0), (0.9, 4.6, 0.9)),
            mesh("arco", "box", CAL, (0, 4.9, 0), (0.8, 0.8, 4.9)),
            mesh("frontao", "roof", CAL, (0, 5.3, 0), (0.8, 1.4, 4.9), rot=(0, 90, 0)),
            mesh("cruz", "box", GRANITO, (0, 6.6, 0), (0.15, 1.2, 0.15)),
            mesh("braco", "box", GRANITO, (0, 6.8, 0), (0.15, 0.15, 0.7)),
            mesh("letreiro", "box", (0.2, 0.2, 0.22, 1), (0.42, 4.9, 0), (0.04, 0.4, 3.0))]
    for i in range(7):
        kids.append(mesh("grade%d" % i, "box", PRETO, (0, 1.7, -1.35 + i * 0.45), (0.06, 3.4, 0.06)))
    return obj("portao_cemiterio", children=kids)


def shop(name, width):
    """A shop under a striped awning, its front (part "fachada") and awning (part "toldo")
    coloured where it stands; a step, its open door and a sign."""
    h = 4.2
    face = -2.0
    kids = [mesh("fachada", "box", FACHADAS[0], (0, h / 2, 0), (4.0, h, width)),
            mesh("porta", "box", (0.22, 0.2, 0.2, 1), (face - 0.01, 1.2, -width / 4), (0.04, 2.4, 1.2)),
            mesh("vitrine", "box", (0.55, 0.7, 0.75, 1), (face - 0.01, 1.4, width / 4), (0.04, 1.3, width / 2 - 0.6)),
            mesh("placa", "box", CAL, (face - 0.05, 3.6, 0), (0.08, 0.6, width - 0.6)),
            mesh("platibanda", "box", CAL, (0, h + 0.25, 0), (4.0, 0.5, width)),
            mesh("toldo", "box", TOLDOS[0], (face - 0.8, 2.75, 0), (1.7, 0.05, width - 0.2), rot=(0, 0, 22))]
    for i in range(int(width // 0.9)):
        kids.append(mesh("listra%d" % i, "box", CAL, (face - 0.8, 2.77, -width / 2 + 0.45 + i * 0.9),
                         (1.71, 0.05, 0.35), rot=(0, 0, 22)))
    return obj(name, children=kids)


def ice_cream_cart():
    """The ice-cream seller pushing his cart: a cool box on three wheels under a parasol."""
    return obj("carrinho_picole", children=[
        mesh("caixa", "box", (0.97, 0.97, 0.97, 1), (0, 0.85, 0), (0.8, 0.7, 1.0)),
        mesh("faixa", "box", (0.2, 0.45, 0.85, 1), (0, 0.85, 0), (0.82, 0.18, 1.02)),
        mesh("rodaE", "wheel", PRETO, (-0.45, 0.3, 0.3), (0.55, 0.55, 0.55)),
        mesh("rodaD", "wheel", PRETO, (0.45, 0.3, 0.3), (0.55, 0.55, 0.55)),
        mesh("rodaT", "wheel", PRETO, (0, 0.3, -0.55), (0.55, 0.55, 0.55)),
        mesh("haste", "cylinder", (0.7, 0.7, 0.72, 1), (0, 1.8, 0.2), (0.05, 1.9, 0.05)),
        mesh("guarda_sol", "cone", (0.95, 0.8, 0.2, 1), (0, 2.75, 0.2), (1.6, 0.5, 1.6)),
        mesh("sorveteiro", "capsule", (0.95, 0.95, 0.95, 1), (0, 1.1, -1.0), (0.45, 0.6, 0.35)),
        mesh("cabeca", "sphere", (0.5, 0.33, 0.22, 1), (0, 1.85, -1.0), (0.28, 0.3, 0.28)),
        mesh("bone", "cylinder", (0.2, 0.45, 0.85, 1), (0, 2.0, -1.0), (0.3, 0.08, 0.3))])


def tacaca():
    """A tacacá stall: the big pot steaming, gourd bowls stacked, a parasol, the seller in her hat."""
    kids = [mesh("mesa", "box", (0.55, 0.38, 0.22, 1), (0, 0.45, 0), (1.0, 0.9, 1.6)),
            mesh("toalha", "box", (0.95, 0.9, 0.7, 1), (0, 0.91, 0), (1.05, 0.03, 1.65)),
            obj("panela", (0, 1.2, -0.4), comps=[
                comp("ParticleEmitter", emitting=True, rate=8, lifetime=1.4, speed=0.5, size=0.3,
                     color=[1, 1, 1, 0.45])], children=[
                mesh("aluminio", "cylinder", (0.78, 0.78, 0.8, 1), (0, -0.05, 0), (0.6, 0.5, 0.6))]),
            mesh("haste", "cylinder", (0.8, 0.8, 0.8, 1), (0.4, 1.6, 0.6), (0.05, 3.2, 0.05)),
            mesh("guarda_sol", "cone", (0.9, 0.25, 0.2, 1), (0.4, 3.2, 0.6), (2.2, 0.6, 2.2)),
            mesh("vendedora", "capsule", (0.95, 0.55, 0.6, 1), (0.65, 1.1, -0.2), (0.5, 0.6, 0.45)),
            mesh("cabeca", "sphere", (0.45, 0.3, 0.2, 1), (0.65, 1.9, -0.2), (0.3, 0.32, 0.3)),
            mesh("chapeu", "cylinder", (0.92, 0.85, 0.6, 1), (0.65, 2.08, -0.2), (0.6, 0.06, 0.6))]
    for i in range(4):
        kids.append(mesh("cuia%d" % i, "sphere", CUIA, (-0.2, 0.98 + i * 0.07, 0.4), (0.38, 0.16, 0.38)))
    return obj("tacaca", children=kids)


def sun_and_haze():
    """What the sky rig carries: a warm second light over the level's own, the sun's disc high
    to the left, and the haze rising off the street ahead."""
    kids = [obj("mormaco_luz", rot=(60, 20, 0), comps=[
                comp("Light", lightType="directional", intensity=0.3, color=[1, 0.8, 0.45, 1])]),
            mesh("sol", "disc", (1, 0.96, 0.6, 1), (-9, 12.5, 30), (5, 1, 5), rot=(-90, 0, 0))]
    for i, x in enumerate((-1.5, 1.5, 4.5)):
        kids.append(obj("calor%d" % i, (x, 0.2, 20 + 2 * i), comps=[
            comp("ParticleEmitter", emitting=True, rate=14, lifetime=1.6, speed=0.7, size=1.4,
                 color=[1, 0.98, 0.9, 0.2])]))
    return kids


FRONTS = 5  # variants of a block's right side
GRAVES = 4  # and of the cemetery behind the wall


class Cremacao(StripGround, District):
    about = "CREMAÇÃO: the hot, busy district by the cemetery."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the street closed by the cemetery's wall"
    vars = {"ceu": [0.98, 0.9, 0.7, 1], "neblina": 14, "neblina_fim": 58}

    def wall(self, length):
        return parked(length)

    def hole(self, length):
        return trench(length)

    def sofa(self):
        return sofa_verde()

    def cemetery(self, n):
        """Variant n of what stands behind the wall: tombs in rows, a chapel or an obelisk, an
        angel, the cypresses over it all."""
        r = random.Random(n * 41 + 11)
        kids = [use(self.prop("muro_cemiterio", cemetery_wall))]
        for row, x in enumerate((WALL_X - 2.0, WALL_X - 5.5, WALL_X - 9.0)):
            z = -BLOCK / 2 + 1.2 + r.random()
            while z < BLOCK / 2 - 1:
                pick = r.random()
                if pick < 0.15 and row > 0:
                    kids.append(use(self.prop("capela", chapel), (x, 0, z + 0.6)))
                    z += 3.4
                    continue
                if pick < 0.3:
                    kids.append(use(self.prop("obelisco", obelisk), (x, 0, z)))
                elif pick < 0.4:
                    kids.append(use(self.prop("anjo", angel), (x, 0, z), (0, 90, 0)))
                else:
                    kids.append(use(self.prop("tumulo", tomb), (x, 0, z), (0, r.choice([0, 180]), 0)))
                z += r.choice([1.8, 2.2, 2.6])
        for i in range(r.choice([2, 3])):
            kids.append(use(self.prop("cipreste", cypress), (WALL_X - 1.2 - r.random() * 9, 0,
                                                             -BLOCK / 2 + 1.5 + i * 3.5 + r.random()),
                            scale=(1, round(0.85 + r.random() * 0.4, 2), 1)))
        return obj("cemiterio%d" % n, children=kids)

    def street_front(self, n):
        """Variant n of the right side: shops under their awnings, a vendor on the pavement."""
        r = random.Random(n * 13 + 1)
        kids = []
        z = -BLOCK / 2
        for width in r.choice([(3.5, 3, 3.5), (2.5, 5, 2.5), (5, 2.5, 2.5), (3.5, 3.5, 3)]):
            name = "loja%g" % width
            colour, awning = r.choice(FACHADAS), r.choice(TOLDOS)
            paint = {}
            if colour != FACHADAS[0]:
                paint["fachada#MeshRenderer"] = {"color": list(colour)}
            if awning != TOLDOS[0]:
                paint["toldo#MeshRenderer"] = {"color": list(awning)}
            kids.append(use(self.prop(name, lambda: shop(name, width)), (RIGHT + STREET.pavement_width + 2.0, 0,
                                                                          z + width / 2), set=paint or None))
            z += width
        return obj("comercio%d" % n, children=kids)

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        if theme == 4 and k == 1:
            b.add(use(self.prop("portao_cemiterio", gate), (WALL_X, 0, 0)))
            for z in (-4, 3.8):
                b.add(use(self.prop("muro_curto", self.short_wall), (0, 0, z)))
            b.add(use(self.prop("banca_de_flores", lambda: obj("banca_de_flores", children=parked(1.6))),
                      (LEFT - 1.6, 0.15, 2.6), (0, 90, 0)))
        else:
            n = r.randrange(GRAVES)
            b.add(use(self.prop("cemiterio%d" % n, lambda: self.cemetery(n)), scale=(1, 1, r.choice([1, -1]))))
        n = r.randrange(FRONTS)
        b.add(use(self.prop("comercio%d" % n, lambda: self.street_front(n)), scale=(1, 1, r.choice([1, -1]))))
        # The vendors keep to the back of the pavement, clear of the vultures by the curb.
        if theme in (1, 6) or r.random() < 0.35:
            b.add(use(self.prop("carrinho_picole", ice_cream_cart), (RIGHT + 2.0, 0.15, r.uniform(-4, 0)),
                      comps=[comp("andando4", vel=round(r.uniform(0.6, 1.2), 2))]))
        if theme in (2, 5) or r.random() < 0.35:
            b.add(use(self.prop("tacaca", tacaca), (RIGHT + 1.9, 0.15, r.uniform(-2, 3))))

    @staticmethod
    def short_wall():
        """The wall either side of the gate."""
        return obj("muro_curto", children=[mesh("muro", "box", CAL, (WALL_X, 1.2, 0), (0.4, 2.4, 2.4)),
                                           mesh("capa", "box", GRANITO, (WALL_X, 2.45, 0), (0.55, 0.12, 2.4))])

    def runway(self, before, blocks):
        """The cemetery's gate at the start."""
        kids = blocks[2].kids
        kids[:] = [o for o in kids if not o.get("use", "").startswith("cemiterio")]
        kids.append(use(self.prop("portao_cemiterio", gate), (WALL_X, 0, 0)))
        for z in (-4, 3.8):
            kids.append(use(self.prop("muro_curto", self.short_wall), (0, 0, z)))

    def street_end(self):
        """The street ends at the cemetery's back wall, cypresses over it."""
        return [self.ground(),
                mesh("muro_fim", "box", CAL, (STREET.centre, 1.5, 5.5), (STREET.width + 8, 3.0, 0.4)),
                use(self.prop("cipreste", cypress), (-2, 0, 8)), use(self.prop("cipreste", cypress), (5, 0, 9))]

    def document(self):
        doc = super().document()
        # The sun and the haze, carried ahead of the runner.
        doc["objects"] = [sky_rig(sun_and_haze(), STREET.lane_x(2))]
        return doc


DISTRICT = Cremacao()
