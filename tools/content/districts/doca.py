"""DOCA (data/districts/doca.json): the docks on the bay at sunset.

A port road of concrete with yellow markings along the quay: on the left the quay edge with
its bollards, mooring ropes and tyre fenders, the old portal cranes on their rails, riverboats
with hammocks and fishing boats moored, a ship and a tug out on the bay, gulls wheeling; on the
right the iron warehouses with their barrel roofs, stacks of containers, forklifts and tall
floodlights. Coils of mooring rope on pallets are the low obstacles, loads hanging from small
gantries the high ones, shipping containers the walls and open hatches down to the water the
holes. Three lanes (x = -1.5, 1.5, 4.5) on a street 9 wide.
"""

import random

import layout_route
from common import comp, mesh, obj
from street import BLOCK, District, Street, use
from street_kit import GroundStrips, bird, flock, shed

STREET = Street(lanes=(-1.5, 1.5, 4.5), width=9.0, asphalt=(0.3, 0.3, 0.32, 1), stripe=(0.95, 0.78, 0.18, 1),
                pavement=(0.6, 0.58, 0.55, 1), curb=(0.88, 0.72, 0.16, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
OUT_L, OUT_R = LEFT - STREET.pavement_width, RIGHT + STREET.pavement_width  # the pavements' outer edges
QUAY = 4.5  # from the left pavement's outer edge to the quay's edge
EDGE = OUT_L - QUAY

AGUA = (0.2, 0.3, 0.37, 1)
CONCRETO = (0.47, 0.46, 0.44, 1)
CONCRETO_ESCURO = (0.33, 0.32, 0.31, 1)
AMARELO = (0.95, 0.75, 0.12, 1)
GUINDASTE = (0.93, 0.6, 0.12, 1)
PRETO = (0.08, 0.08, 0.09, 1)
FERRO = (0.28, 0.31, 0.34, 1)
CORDA = (0.78, 0.68, 0.45, 1)
MADEIRA = (0.5, 0.36, 0.22, 1)
BRANCO = (0.93, 0.93, 0.9, 1)
CREME = (0.87, 0.84, 0.77, 1)
CONTEINERES = {"vermelho": (0.72, 0.2, 0.14, 1), "azul": (0.15, 0.33, 0.58, 1), "verde": (0.2, 0.48, 0.3, 1),
               "amarelo": (0.9, 0.68, 0.14, 1), "branco": (0.84, 0.84, 0.8, 1)}
LUZ = (1, 0.82, 0.5, 1)

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds; layout_route checks the route through them.
LAYOUTS = [
    # 0: cais do porto
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "w", 3), (9, 2, "b"), (9, 2, "M"), (14, 2, "w", 6), (14, 3, "m"), (16, 3, "m"),
     (19, 3, "a"), (21, 3, "m"), (24, 3, "h", 3), (24, 2, "m"), (26, 2, "a"), (28, 2, "m"), (5, 1, "w", 3),
     (17, 1, "b"), (25, 1, "s"), (29, 3, "p"), (12, 0, "u")],
    # 1: guindastes
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (8, 2, "a"), (10, 1, "m"), (13, 1, "w", 6), (13, 2, "m"), (15, 2, "m"),
     (18, 2, "b"), (18, 2, "M"), (21, 2, "m"), (24, 2, "h", 3), (24, 3, "m"), (25.5, 3, "a"), (26.5, 3, "m"),
     (6, 3, "w", 3), (15, 3, "s"), (21, 1, "p"), (22, 4, "u")],
    # 2: contêineres
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "w", 6), (8, 2, "m"), (9, 2, "a"), (10, 2, "m"), (13, 2, "w", 6), (4, 1, "w", 3),
     (13, 1, "m"), (15, 1, "m"), (18, 1, "b"), (18, 1, "M"), (21, 1, "m"), (24, 1, "w", 3), (24, 2, "m"), (26, 2, "a"),
     (28, 2, "m"), (16.5, 3, "s"), (22, 3, "h", 3), (28, 3, "p"), (9, 0, "u")],
    # 3: barcos de linha
    [(3, 3, "m"), (5, 3, "m"), (10, 2, "b"), (10, 1, "b"), (10, 3, "b"), (10, 2, "M"), (13, 2, "m"), (16, 2, "h", 3),
     (16, 1, "m"), (18, 1, "m"), (21, 1, "a"), (23, 1, "m"), (26, 1, "w", 3), (26, 2, "m"), (28, 2, "m"), (16, 3, "a"),
     (20, 3, "w", 6), (27, 3, "s"), (13, 3, "p"), (18, 0, "u")],
    # 4: armazéns de ferro
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "h", 3), (8, 2, "m"), (10, 2, "m"), (13, 2, "a"), (15, 2, "m"), (18, 2, "w", 6),
     (18, 3, "m"), (20, 3, "m"), (23, 3, "b"), (23, 3, "M"), (26.5, 3, "m"), (6, 3, "w", 6), (17, 1, "b"),
     (21, 1, "h", 3), (28, 1, "s"), (14, 1, "p"), (20, 4, "u")],
    # 5: o navio
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "a"), (8, 2, "a"), (10, 3, "m"), (13, 3, "h", 3), (13, 2, "m"), (14, 2, "a"),
     (15, 2, "m"), (18, 2, "w", 3), (18, 1, "m"), (20, 1, "m"), (23, 1, "b"), (23, 1, "M"), (26.5, 1, "m"),
     (6, 1, "w", 6), (22, 3, "b"), (25, 3, "w", 3), (4, 1, "s"), (17, 3, "p"), (11, 0, "u")],
    # 6: pescadores
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "w", 3), (8, 1, "m"), (10, 1, "m"), (13, 1, "b"), (13, 1, "M"), (16, 1, "m"),
     (19, 1, "h", 3), (19, 2, "m"), (22, 2, "w", 3), (22, 3, "m"), (24, 3, "a"), (26, 3, "m"), (9, 3, "b"),
     (15, 3, "a"), (26, 1, "s"), (6, 3, "p"), (14, 4, "u")],
    # 7: empilhadeiras
    [(3, 3, "m"), (5, 3, "m"), (7, 3, "m"), (10, 3, "b"), (10, 3, "M"), (13, 3, "m"), (16, 3, "w", 6), (16, 2, "m"),
     (19, 2, "a"), (21, 2, "m"), (24, 2, "h", 3), (24, 1, "m"), (25, 1, "a"), (26, 1, "m"), (8, 1, "w", 6),
     (17, 1, "b"), (6, 2, "b"), (11, 2, "s"), (20, 1, "p"), (5, 0, "u")],
    # 8: gaivotas
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (8, 2, "a"), (10, 1, "m"), (13, 1, "w", 3), (13, 2, "m"), (16, 2, "h", 3),
     (16, 3, "m"), (18, 3, "m"), (21, 3, "b"), (21, 3, "M"), (24, 3, "m"), (27, 3, "w", 3), (27.5, 2, "m"),
     (6, 3, "s"), (22, 1, "b"), (18, 1, "p"), (24, 4, "u")],
    # 9: rebocador
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "b"), (8, 3, "b"), (8, 2, "M"), (11, 2, "m"), (14, 2, "w", 6), (14, 1, "m"),
     (16, 1, "m"), (19, 1, "a"), (21, 1, "m"), (24, 1, "h", 3), (24, 2, "m"), (27, 3, "m"), (14, 3, "a"),
     (4, 3, "w", 3), (20, 3, "s"), (28, 1, "p"), (6, 0, "u")],
]

NAMES = ["cais do porto", "guindastes", "contêineres", "barcos de linha", "armazéns de ferro", "o navio",
         "pescadores", "empilhadeiras", "gaivotas", "rebocador"]

QUAYSIDE, CRANES, CONTAINERS, RIVERBOATS, WAREHOUSES, SHIP, FISHERMEN, FORKLIFTS, GULLS, TUG = range(10)

# A container's colour by its length on the lanes.
WALL_COLOURS = {1.6: "verde", 3: "azul", 6: "vermelho"}


# --- The pieces on the lanes.


def cordas():
    """Low obstacle: two coils of mooring rope on a pallet, knee high."""
    kids = [mesh("palete", "box", MADEIRA, (0, 0.08, 0), (2.6, 0.16, 1.1)),
            mesh("taco1", "box", (0.38, 0.27, 0.16, 1), (0, 0.2, -0.4), (2.6, 0.08, 0.12)),
            mesh("taco2", "box", (0.38, 0.27, 0.16, 1), (0, 0.2, 0.4), (2.6, 0.08, 0.12))]
    for i, x in enumerate((-0.62, 0.62)):
        kids.append(mesh("rolo%d" % i, "wheel", CORDA, (x, 0.45, 0), (1.5, 1.15, 1.15), rot=(0, 0, 90)))
        kids.append(mesh("miolo%d" % i, "cylinder", (0.55, 0.47, 0.3, 1), (x, 0.45, 0), (0.5, 0.44, 0.5)))
    return obj("rolos_corda", children=kids)


def carga():
    """High obstacle: a load of crates hanging in its sling from a small gantry across the
    lane; the runner slides under it."""
    kids = [mesh("posteE", "box", AMARELO, (-1.35, 1.7, 0), (0.18, 3.4, 0.18)),
            mesh("posteD", "box", AMARELO, (1.35, 1.7, 0), (0.18, 3.4, 0.18)),
            mesh("viga", "box", AMARELO, (0, 3.45, 0), (2.9, 0.2, 0.22)),
            mesh("talha", "box", PRETO, (0, 3.2, 0), (0.3, 0.3, 0.3)),
            mesh("caboE", "box", PRETO, (-0.5, 2.55, 0), (0.03, 1.5, 0.03), rot=(0, 0, -18)),
            mesh("caboD", "box", PRETO, (0.5, 2.55, 0), (0.03, 1.5, 0.03), rot=(0, 0, 18)),
            mesh("caixa1", "box", (0.62, 0.46, 0.26, 1), (-0.55, 1.75, 0), (1.1, 0.7, 0.9)),
            mesh("caixa2", "box", (0.56, 0.42, 0.24, 1), (0.55, 1.75, 0), (1.1, 0.7, 0.9)),
            mesh("cinta", "box", (0.85, 0.25, 0.1, 1), (0, 1.75, 0), (2.3, 0.74, 0.08))]
    return obj("carga_suspensa", children=kids)


def container(length):
    """Wall: a shipping container on the lane, its doors and locking bars to the runner."""
    colour = CONTEINERES[WALL_COLOURS.get(length, "amarelo")]
    dark = tuple(c * 0.7 for c in colour[:3]) + (1,)
    kids = [mesh("caixa", "box", colour, (0, 1.3, 0), (2.5, 2.6, length)),
            mesh("portas", "box", dark, (0, 1.3, -length / 2 - 0.01), (2.3, 2.4, 0.02)),
            mesh("topo", "box", dark, (0, 2.62, 0), (2.52, 0.05, length + 0.02))]
    for i, x in enumerate((-0.8, -0.3, 0.3, 0.8)):
        kids.append(mesh("trava%d" % i, "box", (0.75, 0.75, 0.72, 1), (x, 1.3, -length / 2 - 0.03), (0.05, 2.3, 0.04)))
    for side in (-1, 1):
        for j in range(max(1, int(length // 1.5))):
            z = -length / 2 + (j + 0.5) * length / max(1, int(length // 1.5))
            kids.append(mesh("nervura%s%d" % ("E" if side < 0 else "D", j), "box", dark, (side * 1.26, 1.3, z),
                             (0.03, 2.5, 0.12)))
    return kids


def escotilha(length):
    """Hole: an open hatch in the quay road, the water far below between concrete walls, a
    ladder down and yellow and black edges."""
    kids = [mesh("agua", "box", AGUA, (0, -1.3, 0), (2.95, 0.1, length)),
            mesh("paredeA", "box", CONCRETO_ESCURO, (0, -0.65, -length / 2 + 0.05), (2.95, 1.3, 0.1)),
            mesh("paredeB", "box", CONCRETO_ESCURO, (0, -0.65, length / 2 - 0.05), (2.95, 1.3, 0.1)),
            mesh("escadaE", "box", FERRO, (-0.3, -0.6, length / 2 - 0.15), (0.05, 1.2, 0.05)),
            mesh("escadaD", "box", FERRO, (0.3, -0.6, length / 2 - 0.15), (0.05, 1.2, 0.05))]
    for i in range(4):
        kids.append(mesh("faixa%d" % i, "box", AMARELO if i % 2 == 0 else PRETO,
                         (-1.1 + i * 0.73, 0.015, -length / 2 - 0.15), (0.73, 0.03, 0.3)))
    return kids


def sofa_estivador():
    """The dockers' old sofa, faded blue, on a pallet for feet."""
    blue = (0.25, 0.42, 0.62, 1)
    return [mesh("palete", "box", MADEIRA, (0, 0.07, 0), (1.9, 0.14, 0.9)),
            mesh("assento", "box", blue, (0, 0.32, 0), (1.8, 0.32, 0.8)),
            mesh("encosto", "box", blue, (0, 0.72, 0.32), (1.8, 0.6, 0.2)),
            mesh("bracoE", "box", blue, (-0.85, 0.52, 0), (0.2, 0.42, 0.8)),
            mesh("bracoD", "box", blue, (0.85, 0.52, 0), (0.2, 0.42, 0.8)),
            mesh("remendo", "box", (0.7, 0.6, 0.3, 1), (-0.4, 0.49, 0), (0.4, 0.02, 0.4))]


# --- The quay, the boats and the port. None has a collider: nothing off the street touches the runner.


def quay(page):
    """Ten of quay beside the pavement, built from its outer edge: the concrete deck with the
    crane rails, the edge with bollards and tyre fenders, the water of the bay."""
    kids = [mesh("deck", "box", CONCRETO, (-QUAY / 2, 0.07, 0), (QUAY, 0.15, BLOCK)),
            mesh("muralha", "box", CONCRETO_ESCURO, (-QUAY + 0.2, -0.8, 0), (0.4, 1.9, BLOCK)),
            mesh("borda", "box", AMARELO, (-QUAY + 0.15, 0.16, 0), (0.3, 0.03, BLOCK)),
            mesh("trilho1", "box", FERRO, (-0.8, 0.16, 0), (0.12, 0.04, BLOCK)),
            mesh("trilho2", "box", FERRO, (-3.6, 0.16, 0), (0.12, 0.04, BLOCK)),
            mesh("baia", "plane", AGUA, (-QUAY - 20, -1.0, 0), (40, 1, BLOCK))]
    name = page.prop("cabeco", bollard)
    for i, z in enumerate((-2.5, 2.5)):
        kids.append(use(name, (-QUAY + 0.45, 0.15, z), name="cabeco%d" % i))
        kids.append(mesh("defensa%d" % i, "wheel", PRETO, (-QUAY - 0.05, -0.5, z + 1.2), (0.6, 1.0, 1.0)))
    return obj("cais", children=kids)


def bollard():
    """A mooring bollard: a squat iron post with its cap."""
    return obj("cabeco", children=[mesh("corpo", "cylinder", PRETO, (0, 0.3, 0), (0.4, 0.6, 0.4)),
                                   mesh("chapeu", "cylinder", PRETO, (0, 0.62, 0), (0.58, 0.12, 0.58))])


def crane():
    """An old portal crane on the quay: legs over the rails, the machine house, the jib
    reaching out over the water and its hook."""
    kids = []
    for i, (x, z) in enumerate(((-0.8, -1.6), (-0.8, 1.6), (-3.6, -1.6), (-3.6, 1.6))):
        kids.append(mesh("perna%d" % i, "box", GUINDASTE, (x, 3.6, z), (0.35, 7.2, 0.35)))
    kids += [mesh("portico", "box", GUINDASTE, (-2.2, 7.3, 0), (3.4, 0.5, 3.8)),
             mesh("casa", "box", GUINDASTE, (-2.2, 8.9, 0.2), (3.0, 2.6, 3.0)),
             mesh("telhado", "box", (0.5, 0.3, 0.1, 1), (-2.2, 10.25, 0.2), (3.2, 0.15, 3.2)),
             mesh("janela", "box", (0.2, 0.25, 0.3, 1), (-3.72, 9.2, 0.2), (0.04, 0.9, 2)),
             mesh("contrapeso", "box", (0.3, 0.3, 0.3, 1), (-0.3, 8.6, 0.2), (1.2, 1.6, 2.2)),
             mesh("lanca", "box", GUINDASTE, (-10, 12, 0.2), (14, 0.5, 0.5), rot=(0, 0, -22)),
             mesh("torre", "box", GUINDASTE, (-2.6, 11.6, 0.2), (0.4, 3, 0.4)),
             mesh("tirante", "box", PRETO, (-9.5, 13.6, 0.2), (14.5, 0.06, 0.06), rot=(0, 0, -16)),
             mesh("cabo", "box", PRETO, (-16.4, 10.5, 0.2), (0.04, 4.8, 0.04)),
             mesh("gancho", "box", PRETO, (-16.4, 8, 0.2), (0.35, 0.3, 0.35))]
    return obj("guindaste", children=kids)


def riverboat(page):
    """A riverboat of the region: a white hull with a coloured band, two decks on posts, the
    hammocks of the passengers slung on the lower one, the wheelhouse forward."""
    band = (0.15, 0.35, 0.7, 1)
    kids = [mesh("casco", "box", BRANCO, (0, 0, 0), (3.6, 1.6, 12)),
            mesh("proa", "wedge", BRANCO, (0, 0.1, 6.9), (3.2, 1.4, 1.8), rot=(0, 180, 0)),
            mesh("faixa", "box", band, (0, 0.55, 0.3), (3.64, 0.3, 12.6)),
            mesh("convés1", "box", (0.75, 0.7, 0.62, 1), (0, 0.82, 0), (3.4, 0.06, 11.5)),
            mesh("convés2", "box", BRANCO, (0, 2.75, -0.5), (3.6, 0.15, 10)),
            mesh("teto", "box", band, (0, 4.65, -1), (3.7, 0.15, 8.5)),
            mesh("cabine", "box", BRANCO, (0, 3.7, 3), (2.6, 1.8, 2.2)),
            mesh("vidros", "box", (0.2, 0.3, 0.38, 1), (0, 3.9, 4.12), (2.3, 0.6, 0.04))]
    colours = [(0.9, 0.2, 0.2, 1), (0.95, 0.75, 0.15, 1), (0.2, 0.6, 0.35, 1), (0.85, 0.35, 0.7, 1)]
    for i in range(5):
        z = -4.4 + i * 2
        kids.append(mesh("coluna%d" % i, "box", BRANCO, (1.7, 1.8, z), (0.12, 1.9, 0.12)))
        kids.append(mesh("coluna%db" % i, "box", BRANCO, (-1.7, 3.7, z), (0.1, 1.8, 0.1)))
        kids.append(mesh("rede%d" % i, "box", colours[i % 4], (0, 1.75, z + 0.8), (2.8, 0.35, 0.5), rot=(0, 0, 6)))
    kids.append(use(page.prop("boia", lifebuoy), (1.82, 2.1, 2), (0, 90, 0), name="boia"))
    return obj("barco_linha", children=kids)


def fishing_boat():
    """A small fishing boat, blue and red, its cabin aft and a mast."""
    return obj("barco_pesca", children=[
        mesh("casco", "box", (0.2, 0.45, 0.75, 1), (0, 0, 0), (2.2, 1.0, 6)),
        mesh("proa", "wedge", (0.2, 0.45, 0.75, 1), (0, 0.05, 3.6), (2, 0.9, 1.2), rot=(0, 180, 0)),
        mesh("borda", "box", (0.85, 0.2, 0.15, 1), (0, 0.52, 0), (2.25, 0.12, 6.1)),
        mesh("cabine", "box", BRANCO, (0, 1.2, -1.6), (1.6, 1.3, 1.8)),
        mesh("teto", "box", (0.85, 0.2, 0.15, 1), (0, 1.9, -1.6), (1.8, 0.1, 2.0)),
        mesh("mastro", "cylinder", MADEIRA, (0, 2.2, 1.2), (0.1, 3.4, 0.1)),
        mesh("rede", "box", (0.2, 0.35, 0.25, 0.8), (0.4, 0.7, 1.5), (1.0, 0.3, 1.4))])


def ship():
    """A cargo ship out on the bay: a long dark hull, the white bridge aft, its funnel, a few
    containers on deck."""
    kids = [mesh("casco", "box", (0.22, 0.14, 0.14, 1), (0, 0.8, 0), (7, 4.4, 26)),
            mesh("linha", "box", (0.6, 0.15, 0.12, 1), (0, -1.1, 0), (7.05, 0.6, 26.05)),
            mesh("proa", "wedge", (0.22, 0.14, 0.14, 1), (0, 1.0, 14.6), (6.6, 4.0, 3.2), rot=(0, 180, 0)),
            mesh("ponte", "box", BRANCO, (0, 5.2, -9.5), (6.4, 4.4, 4)),
            mesh("janelas", "box", (0.2, 0.25, 0.3, 1), (0, 6.6, -7.45), (6, 0.6, 0.05)),
            mesh("chamine", "cylinder", (0.85, 0.5, 0.12, 1), (0, 8.5, -11), (1.6, 3, 1.6))]
    for i, (z, c) in enumerate(((-3, "azul"), (1, "vermelho"), (5, "verde"), (9, "amarelo"))):
        kids.append(mesh("conteiner%d" % i, "box", CONTEINERES[c], (0, 4.3, z), (6, 2.4, 3.6)))
    return obj("navio", children=kids)


def tug():
    """A tug, stout and red, its tall funnel, the fender at its bow."""
    return obj("rebocador", children=[
        mesh("casco", "box", (0.7, 0.14, 0.1, 1), (0, 0, 0), (3.2, 1.6, 8)),
        mesh("proa", "wedge", (0.7, 0.14, 0.1, 1), (0, 0.1, 4.6), (3, 1.4, 1.4), rot=(0, 180, 0)),
        mesh("defensa", "cylinder", PRETO, (0, 0.3, 5.3), (2.4, 0.5, 0.5), rot=(0, 0, 90)),
        mesh("cabine", "box", BRANCO, (0, 1.9, 0.5), (2.2, 1.8, 2.6)),
        mesh("vidros", "box", (0.2, 0.25, 0.3, 1), (0, 2.3, 1.82), (2, 0.5, 0.04)),
        mesh("chamine", "cylinder", PRETO, (0, 3.3, -1.2), (0.8, 1.8, 0.8)),
        mesh("faixa", "cylinder", (0.9, 0.8, 0.2, 1), (0, 3.6, -1.2), (0.84, 0.3, 0.84))])


def lifebuoy():
    """A life ring, orange and white."""
    return obj("boia", children=[mesh("anel", "wheel", (1, 0.45, 0.1, 1), (0, 0, 0), (0.5, 1.1, 1.1)),
                                 mesh("faixa", "wheel", BRANCO, (0, 0, 0), (0.52, 1.12, 0.3))])


def gull():
    return bird("gaivota", BRANCO, (0.62, 0.64, 0.66, 1), beak=(0.95, 0.7, 0.2, 1), span=1.0)


def gull_standing():
    """A gull on a bollard, looking out over the bay."""
    return obj("gaivota_pousada", children=[
        mesh("corpo", "sphere", BRANCO, (0, 0.18, 0), (0.2, 0.22, 0.38)),
        mesh("asas", "box", (0.62, 0.64, 0.66, 1), (0, 0.22, -0.05), (0.22, 0.08, 0.32)),
        mesh("cabeca", "sphere", BRANCO, (0, 0.36, 0.14), (0.13, 0.13, 0.15)),
        mesh("bico", "cone", (0.95, 0.7, 0.2, 1), (0, 0.35, 0.25), (0.04, 0.1, 0.04), rot=(90, 0, 0))])


def container_stack():
    """Containers stacked two high in the yard behind the pavement."""
    kids = []
    for i, (x, y, z, c) in enumerate(((0, 1.3, -2.5, "azul"), (0, 1.3, 2.5, "vermelho"), (2.7, 1.3, 0, "verde"),
                                      (0, 3.9, -1.5, "amarelo"), (2.7, 3.9, 1, "branco"))):
        kids.append(mesh("conteiner%d" % i, "box", CONTEINERES[c], (x, y, z), (2.5, 2.6, 6)))
        kids.append(mesh("portas%d" % i, "box", tuple(v * 0.7 for v in CONTEINERES[c][:3]) + (1,),
                         (x, y, z - 3.01), (2.3, 2.4, 0.02)))
    return obj("pilha_conteineres", children=kids)


def forklift():
    """A forklift, yellow, a pallet of sacks on its forks."""
    return obj("empilhadeira", children=[
        mesh("corpo", "box", AMARELO, (0, 0.7, 0), (1.2, 0.9, 1.8)),
        mesh("contrapeso", "box", (0.25, 0.25, 0.25, 1), (0, 0.7, -1.0), (1.2, 0.8, 0.3)),
        mesh("banco", "box", PRETO, (0, 1.3, -0.3), (0.6, 0.3, 0.5)),
        mesh("teto", "box", PRETO, (0, 2.2, -0.1), (1.2, 0.06, 1.4)),
        mesh("coluna1", "box", PRETO, (-0.55, 1.6, 0.5), (0.06, 1.3, 0.06)),
        mesh("coluna2", "box", PRETO, (0.55, 1.6, 0.5), (0.06, 1.3, 0.06)),
        mesh("torre", "box", FERRO, (0, 1.3, 1.0), (0.9, 2.4, 0.12)),
        mesh("garfos", "box", FERRO, (0, 0.5, 1.5), (0.9, 0.06, 1.0)),
        mesh("sacos", "box", (0.8, 0.72, 0.55, 1), (0, 0.85, 1.5), (1.0, 0.6, 0.9)),
        mesh("roda1", "wheel", PRETO, (-0.62, 0.3, 0.5), (0.5, 0.6, 0.6)),
        mesh("roda2", "wheel", PRETO, (0.62, 0.3, 0.5), (0.5, 0.6, 0.6)),
        mesh("roda3", "wheel", PRETO, (-0.62, 0.3, -0.6), (0.5, 0.6, 0.6)),
        mesh("roda4", "wheel", PRETO, (0.62, 0.3, -0.6), (0.5, 0.6, 0.6))])


def floodlight():
    """A tall floodlight mast over the pavement, its lamps lit at dusk."""
    return obj("refletor", children=[
        mesh("mastro", "cylinder", FERRO, (0, 4, 0), (0.22, 8, 0.22)),
        mesh("barra", "box", FERRO, (-0.3, 8, 0), (1.4, 0.12, 0.12)),
        mesh("lampada1", "box", (1, 0.92, 0.7, 1), (-0.8, 7.8, 0), (0.4, 0.3, 0.5)),
        mesh("lampada2", "box", (1, 0.92, 0.7, 1), (0.2, 7.8, 0), (0.4, 0.3, 0.5)),
        obj("luz", (-0.3, 7.5, 0), comps=[comp("Light", lightType="point", intensity=1.0, color=list(LUZ), range=10)])])


def drums():
    """Oil drums standing in a group."""
    colours = [(0.15, 0.3, 0.6, 1), (0.7, 0.2, 0.12, 1), (0.15, 0.3, 0.6, 1), (0.3, 0.45, 0.25, 1)]
    return obj("tambores", children=[
        mesh("tambor%d" % i, "cylinder", colours[i], (x, 0.45, z), (0.6, 0.9, 0.6))
        for i, (x, z) in enumerate(((0, 0), (0.65, 0.1), (0.3, 0.6), (0.1, -0.65)))])


def fish_stall():
    """The fishermen's landing: boxes of fish on the quay, a scale, a fisherman with his rod."""
    return obj("peixaria", children=[
        mesh("caixa1", "box", (0.2, 0.45, 0.75, 1), (0, 0.25, 0), (0.9, 0.5, 0.6)),
        mesh("peixes1", "box", (0.75, 0.78, 0.8, 1), (0, 0.51, 0), (0.8, 0.04, 0.5)),
        mesh("caixa2", "box", (0.2, 0.45, 0.75, 1), (0, 0.25, 0.8), (0.9, 0.5, 0.6)),
        mesh("peixes2", "box", (0.8, 0.6, 0.45, 1), (0, 0.51, 0.8), (0.8, 0.04, 0.5)),
        mesh("caixa3", "box", (0.85, 0.2, 0.15, 1), (0, 0.75, 0.4), (0.9, 0.5, 0.6)),
        mesh("pescador", "capsule", (0.85, 0.55, 0.2, 1), (-2.6, 0.75, -1.5), (0.45, 0.4, 0.4)),
        mesh("cabeca", "sphere", (0.45, 0.3, 0.2, 1), (-2.6, 1.35, -1.5), (0.3, 0.3, 0.3)),
        mesh("chapeu", "cylinder", (0.85, 0.8, 0.55, 1), (-2.6, 1.52, -1.5), (0.5, 0.06, 0.5)),
        mesh("vara", "cylinder", MADEIRA, (-3.8, 1.6, -1.5), (0.04, 2.8, 0.04), rot=(0, 0, 60))])


def gate():
    """The port's gate over the road: a yellow lattice beam high on two pillars."""
    x0, x1 = OUT_L - 0.5, OUT_R + 0.5
    mid = (x0 + x1) / 2
    kids = [mesh("pilarE", "box", FERRO, (x0, 3.5, 0), (0.8, 7, 0.8)),
            mesh("pilarD", "box", FERRO, (x1, 3.5, 0), (0.8, 7, 0.8)),
            mesh("vigaA", "box", AMARELO, (mid, 7.2, 0), (x1 - x0 + 0.8, 0.3, 0.5)),
            mesh("vigaB", "box", AMARELO, (mid, 8.4, 0), (x1 - x0 + 0.8, 0.3, 0.5)),
            mesh("placa", "box", (0.1, 0.2, 0.4, 1), (mid, 7.8, -0.3), (7, 0.9, 0.05))]
    for i in range(7):
        x = x0 + (x1 - x0) * (i + 0.5) / 7
        kids.append(mesh("diagonal%d" % i, "box", AMARELO, (x, 7.8, 0), (0.14, 1.5, 0.14),
                         rot=(0, 0, 40 if i % 2 else -40)))
    return obj("portao_porto", children=kids)


WAREHOUSE_COLOURS = [CREME, (0.8, 0.82, 0.8, 1), (0.85, 0.74, 0.62, 1)]


class Doca(GroundStrips, District):
    about = "DOCA: the docks on the bay at sunset, the old portal cranes and the iron warehouses."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the quay's edge over the bay"
    vars = {"ceu": [0.95, 0.7, 0.52, 1], "neblina": 16, "neblina_fim": 58}

    def low_obstacle(self):
        return cordas()

    def high_obstacle(self):
        return carga()

    def wall(self, length):
        return container(length)

    def hole(self, length):
        return escotilha(length)

    def sofa(self):
        return sofa_estivador()

    def document(self):
        layout_route.check(self)
        return super().document()

    def warehouse(self, b):
        colour = b.rng.choice(WAREHOUSE_COLOURS)
        name = self.prop("armazem", lambda: shed("armazem", BLOCK - 0.3, 9, 6.5, CREME, (0.5, 0.53, 0.57, 1), FERRO,
                                                 (0.22, 0.28, 0.32, 1), arched=True, doors=3, windows=4))
        b.add(use(name, (OUT_R + 5.2, 0, 0),
                  set=None if colour == CREME else {"paredes#MeshRenderer": {"color": list(colour)}}))

    def boat(self, b, x, z, rng):
        """A boat moored off the quay, a rope from its bollard to it."""
        if rng.random() < 0.55:
            b.add(use(self.prop("barco_linha", lambda: riverboat(self)), (x - 2.3, -0.9, z),
                      (0, rng.choice([0, 180]), 0)))
        else:
            b.add(use(self.prop("barco_pesca", fishing_boat), (x - 1.6, -0.7, z), (0, rng.choice([0, 180]), 0)))
        rope = lambda: obj("amarra", children=[  # noqa: E731
            mesh("corda", "cylinder", CORDA, (-0.7, -0.1, 0), (0.05, 1.7, 0.05), rot=(0, 0, 60))])
        b.add(use(self.prop("amarra", rope), (x + 0.45, 0.6, -2.5)))

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        # Left: the quay and the bay.
        b.add(use(self.prop("cais", lambda: quay(self)), (OUT_L, 0, 0)))
        if theme == CRANES or r.random() < 0.35:
            b.add(use(self.prop("guindaste", crane), (OUT_L, 0.15, r.uniform(-1.5, 1.5))))
        if theme == RIVERBOATS or r.random() < 0.45:
            self.boat(b, EDGE, r.uniform(-1, 1), r)
        if theme == SHIP and k == 1 or r.random() < 0.12:
            b.add(use(self.prop("navio", ship), (EDGE - 24, -0.4, 0), (0, 180 * (k % 2), 0),
                      comps=[comp("deslocar", vel=0.6)]))
        if theme == TUG and k == 1:
            b.add(use(self.prop("rebocador", tug), (EDGE - 9, -0.6, 0), comps=[comp("deslocar", vel=1.2)]))
        if theme == GULLS or r.random() < 0.3:
            self.prop("gaivota", gull)
            b.add(use(self.prop("gaivotas", lambda: flock("gaivotas", "gaivota", 5, 4.5, -40)),
                      (EDGE - r.uniform(0, 8), r.uniform(7, 10), r.uniform(-2, 2))))
        if theme == GULLS or r.random() < 0.3:
            b.add(use(self.prop("gaivota_pousada", gull_standing), (EDGE + 0.45, 0.9, -2.5), (0, -90, 0)))
        if theme == FISHERMEN and k == 1:
            b.add(use(self.prop("peixaria", fish_stall), (OUT_L - 1.5, 0.15, 0)))
        if r.random() < 0.3:
            b.add(use(self.prop("boia_poste", lambda: obj("boia_poste", children=[
                mesh("poste", "box", (0.85, 0.2, 0.15, 1), (0, 0.8, 0), (0.1, 1.6, 0.1)),
                use(self.prop("boia", lifebuoy), (0.08, 1.2, 0), name="boia")])), (OUT_L - 0.3, 0.15, 3.5)))
        # Right: the warehouses or the container yard, floodlights, drums, forklifts.
        if theme == CONTAINERS or (theme != WAREHOUSES and r.random() < 0.3):
            b.add(use(self.prop("pilha_conteineres", container_stack), (OUT_R + 3.6, 0, 0)))
            b.add(use(self.prop("patio", lambda: obj("patio", children=[
                mesh("chao", "plane", (0.42, 0.41, 0.4, 1), (12, 0.01, 0), (24, 1, BLOCK))])), (OUT_R, 0, 0)))
        else:
            self.warehouse(b)
        b.add(use(self.prop("refletor", floodlight), (OUT_R - 0.4, 0.15, -4)))
        what = r.random()
        if what < 0.3:
            b.add(use(self.prop("tambores", drums), (OUT_R - 1.1, 0.15, r.uniform(-1, 3))))
        elif what < 0.5 or theme == FORKLIFTS:
            b.add(use(self.prop("empilhadeira", forklift), (OUT_R - 1.2, 0.15, r.uniform(-1, 3)), (0, 180, 0),
                      comps=[comp("andando4", vel=1)] if theme == FORKLIFTS and k == 0 else None))

    def runway(self, before, blocks):
        """The port's gate over the road, a riverboat at the quay."""
        blocks[2].add(use(self.prop("portao_porto", gate), (0, 0, -1)))
        self.boat(blocks[1], EDGE, 0, random.Random(5))

    def street_end(self):
        """The road ends at the quay's edge: bollards in a row, the bay beyond."""
        kids = [self.ground(), use(self.prop("rua", self.markings)),
                mesh("baia", "plane", AGUA, (STREET.centre, -1.0, 30), (90, 1, 50)),
                mesh("borda", "box", AMARELO, (STREET.centre, 0.15, 5), (STREET.width + 6, 0.3, 0.3))]
        for i in range(6):
            kids.append(use(self.prop("cabeco", bollard), (LEFT - 2 + i * 2.6, 0, 4.5), name="cabeco%d" % i))
        return kids


DISTRICT = Doca()
