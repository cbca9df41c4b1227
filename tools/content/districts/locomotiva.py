"""LOCOMOTIVA (data/districts/locomotiva.json): the old railway and its steam engine.

A cobbled street beside the line under a smoky afternoon sky: two tracks of sleepers and rails
on the left behind an iron railing, telegraph poles and semaphore signals along them, now and
then a freight train steaming past; brick goods sheds, the station with its platform and
clock, a water tower and a turntable on the right; the old steam locomotive on display at the
start. Stacks of sleepers are the low obstacles, level-crossing barriers the high ones, small
goods wagons the walls and open service pits the holes. Three lanes (x = -1.5, 1.5, 4.5) on
a street 9 wide.
"""

import layout_route
from common import comp, mesh, obj
from street import BLOCK, District, Street, use
from street_kit import GroundStrips, shed

STREET = Street(lanes=(-1.5, 1.5, 4.5), width=9.0, asphalt=(0.33, 0.31, 0.3, 1), stripe=(0.86, 0.84, 0.76, 1),
                pavement=(0.52, 0.3, 0.23, 1), curb=(0.6, 0.58, 0.55, 1))
LEFT, RIGHT = STREET.edge(-1), STREET.edge(1)  # the curbs
OUT_L, OUT_R = LEFT - STREET.pavement_width, RIGHT + STREET.pavement_width  # the pavements' outer edges
TRACKS = (OUT_L - 3.4, OUT_L - 7.6)  # x of the near and the far track

PRETO = (0.09, 0.09, 0.1, 1)
VERMELHO = (0.62, 0.1, 0.08, 1)
LATAO = (0.8, 0.64, 0.3, 1)  # brass
FERRO = (0.18, 0.19, 0.2, 1)
TRILHO = (0.5, 0.48, 0.47, 1)
DORMENTE = (0.3, 0.2, 0.13, 1)
BRITA = (0.43, 0.39, 0.35, 1)  # ballast
TERRA = (0.42, 0.36, 0.27, 1)
TIJOLO = (0.58, 0.29, 0.21, 1)
TIJOLO2 = (0.66, 0.42, 0.26, 1)
CREME = (0.9, 0.83, 0.66, 1)
TELHADO = (0.44, 0.46, 0.49, 1)  # corrugated iron
PORTA = (0.17, 0.33, 0.24, 1)
AMARELO = (0.95, 0.76, 0.12, 1)
BRANCO = (0.94, 0.93, 0.9, 1)
MADEIRA = (0.46, 0.32, 0.2, 1)
VAGAO = (0.45, 0.2, 0.14, 1)

# The ten segments' lane content, as events (z, lane, kind[, length]): see
# District.lane_object in street.py for the kinds; layout_route checks the route through them.
LAYOUTS = [
    # 0: a estação
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "w", 3), (8, 3, "m"), (10, 3, "m"), (13, 3, "a"), (15, 3, "m"), (18, 3, "w", 3),
     (18, 2, "m"), (20, 2, "m"), (23, 2, "w", 3), (23, 1, "m"), (25.5, 1, "b"), (25.5, 1, "M"), (12, 1, "h", 3),
     (5, 1, "a"), (24, 3, "s"), (28, 3, "p"), (16, 0, "u")],
    # 1: passagem de nível
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "a"), (8, 2, "a"), (10, 1, "m"), (13, 1, "w", 3), (14, 2, "m"), (16, 2, "m"),
     (19, 2, "a"), (19, 3, "a"), (21, 2, "m"), (24, 2, "h", 3), (24, 3, "m"), (26, 3, "m"), (10, 3, "s"), (16, 3, "p"),
     (6, 4, "u")],
    # 2: pátio de manobras
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "w", 3), (8, 2, "m"), (10, 2, "m"), (13, 2, "w", 3), (4, 1, "w", 3),
     (13, 1, "m"), (15, 1, "m"), (18, 1, "b"), (18, 1, "M"), (21.5, 1, "m"), (25, 1, "w", 3), (24.5, 2, "m"),
     (26, 2, "a"), (26.5, 2, "m"), (19, 3, "h", 3), (28, 3, "s"), (13, 3, "p"), (20, 0, "u")],
    # 3: a locomotiva
    [(3, 2, "m"), (3.5, 2, "a"), (5, 2, "m"), (7, 2, "m"), (9.5, 2, "b"), (9.5, 2, "M"), (13, 2, "m"), (16, 2, "h", 3),
     (16, 1, "m"), (18, 1, "m"), (21, 1, "a"), (23, 1, "m"), (26, 1, "w", 3), (26, 2, "m"), (28, 2, "m"), (6, 3, "a"),
     (9, 3, "w", 3), (16, 3, "b"), (20, 3, "s"), (11, 1, "p"), (24, 4, "u")],
    # 4: oficinas
    [(3, 1, "m"), (5, 1, "m"), (8, 1, "h", 3), (8, 2, "m"), (10, 2, "m"), (13, 2, "a"), (15, 2, "m"), (18, 2, "h", 3),
     (18, 3, "m"), (20, 3, "m"), (23, 3, "b"), (23, 3, "M"), (26.5, 3, "m"), (10, 3, "w", 3), (19, 1, "w", 3),
     (25, 1, "s"), (14, 1, "p"), (9, 0, "u")],
    # 5: caixa d'água
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "b"), (8, 2, "b"), (8, 3, "M"), (11, 3, "m"), (14, 3, "w", 3), (14, 2, "m"),
     (16, 2, "m"), (19, 2, "a"), (21, 2, "m"), (24, 2, "h", 3), (24, 1, "m"), (26, 1, "m"), (11, 1, "a"),
     (16, 1, "w", 3), (28, 3, "s"), (19, 3, "p"), (14, 4, "u")],
    # 6: girador
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "a"), (10, 2, "m"), (13, 2, "w", 3), (13, 1, "m"), (15, 1, "m"), (18, 1, "b"),
     (18, 1, "M"), (21.5, 1, "m"), (25, 1, "h", 3), (24.5, 2, "m"), (27.5, 3, "m"), (9, 3, "w", 3), (15, 3, "b"),
     (5, 1, "s"), (20, 3, "p"), (12, 0, "u")],
    # 7: armazéns
    [(3, 1, "m"), (5, 1, "m"), (7, 1, "m"), (10, 1, "b"), (10, 2, "b"), (10, 1, "M"), (13, 1, "m"), (16, 1, "w", 3),
     (16, 2, "m"), (18, 2, "m"), (20.5, 2, "a"), (23, 2, "m"), (26.5, 2, "b"), (26.5, 2, "M"), (24, 3, "h", 3),
     (6, 3, "w", 3), (15, 3, "a"), (20, 3, "s"), (27, 1, "p"), (18, 4, "u")],
    # 8: trem de carga
    [(3, 3, "m"), (5, 3, "m"), (8, 3, "a"), (8, 2, "a"), (10, 3, "m"), (13, 3, "w", 3), (13, 2, "m"), (14, 2, "a"),
     (15, 2, "m"), (18, 2, "h", 3), (18, 1, "m"), (20, 1, "m"), (23, 1, "b"), (23, 1, "M"), (26.5, 1, "m"),
     (8, 1, "w", 3), (22, 3, "b"), (26, 2, "s"), (20, 3, "p"), (4, 0, "u")],
    # 9: sinaleiro
    [(3, 2, "m"), (5, 2, "m"), (8, 2, "h", 3), (8, 3, "m"), (10, 3, "m"), (13, 3, "b"), (13, 3, "M"), (16, 3, "m"),
     (19, 3, "w", 3), (19, 2, "m"), (22, 2, "w", 2), (22, 1, "m"), (24.5, 1, "a"), (28, 2, "m"), (25, 3, "w", 3),
     (10, 1, "a"), (18, 1, "b"), (14, 1, "s"), (6, 1, "p"), (22, 0, "u")],
]

NAMES = ["a estação", "passagem de nível", "pátio de manobras", "a locomotiva", "oficinas", "caixa d'água",
         "girador", "armazéns", "trem de carga", "sinaleiro"]

STATION, CROSSING, YARD, ENGINE, WORKSHOP, TOWER, TURNTABLE, SHEDS, TRAIN, SIGNALBOX = range(10)


# --- The pieces on the lanes.


def dormentes():
    """Low obstacle: railway sleepers stacked across the lane, a length of rail on top."""
    kids = []
    for i, (y, z) in enumerate(((0.12, -0.2), (0.12, 0.2), (0.36, 0))):
        kids.append(mesh("dormente%d" % i, "box", DORMENTE, (0, y, z), (2.6, 0.24, 0.34)))
    kids.append(mesh("trilho", "box", TRILHO, (0.1, 0.55, 0), (2.4, 0.14, 0.1)))
    kids.append(mesh("placa", "box", FERRO, (-0.9, 0.5, 0), (0.3, 0.04, 0.3)))
    return obj("dormentes", children=kids)


def cancela():
    """High obstacle: a level-crossing barrier lowered across the lane, red and white, on its
    post and counterweight; the runner slides under the boom."""
    kids = [mesh("poste", "box", FERRO, (-1.35, 0.8, 0), (0.25, 1.6, 0.25)),
            mesh("contrapeso", "box", PRETO, (-1.55, 1.65, 0), (0.5, 0.4, 0.3)),
            mesh("forquilha", "box", FERRO, (1.35, 0.75, 0), (0.12, 1.5, 0.12)),
            obj("lanterna", (0, 1.8, 0), comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "sphere", (1, 0.15, 0.1, 1), (0, 0, 0), (0.16, 0.16, 0.16))])]
    for i in range(6):
        kids.append(mesh("braco%d" % i, "box", VERMELHO if i % 2 == 0 else BRANCO, (-1.1 + i * 0.46, 1.6, 0),
                         (0.46, 0.16, 0.1)))
    return obj("cancela", children=kids)


def vagonete(length):
    """Wall: a small goods wagon standing on the lane, loaded with coal."""
    kids = [mesh("caixa", "box", VAGAO, (0, 1.35, 0), (2.4, 1.3, length)),
            mesh("friso", "box", PRETO, (0, 2.02, 0), (2.5, 0.08, length + 0.05)),
            mesh("carvao", "sphere", PRETO, (0, 2.0, 0), (2.1, 0.5, length * 0.9)),
            mesh("chassi", "box", PRETO, (0, 0.62, 0), (2.0, 0.25, length))]
    for i, (x, z) in enumerate(((-1.05, -1), (1.05, -1), (-1.05, 1), (1.05, 1))):
        kids.append(mesh("roda%d" % i, "wheel", FERRO, (x, 0.45, z * (length / 2 - 0.45)), (0.9, 0.9, 0.9)))
    return kids


def fosso(length):
    """Hole: an open service pit, concrete walls, its edges painted yellow and black."""
    kids = [mesh("fundo", "box", (0.2, 0.19, 0.18, 1), (0, -0.45, 0), (2.95, 0.1, length)),
            mesh("oleo", "box", (0.08, 0.07, 0.07, 1), (0.3, -0.39, 0.2), (1.2, 0.02, length * 0.5)),
            mesh("paredeA", "box", (0.5, 0.49, 0.47, 1), (0, -0.25, -length / 2 + 0.05), (2.95, 0.5, 0.1)),
            mesh("paredeB", "box", (0.5, 0.49, 0.47, 1), (0, -0.25, length / 2 - 0.05), (2.95, 0.5, 0.1))]
    for i in range(4):
        kids.append(mesh("faixa%d" % i, "box", AMARELO if i % 2 == 0 else PRETO,
                         (-1.1 + i * 0.73, 0.015, -length / 2 - 0.15), (0.73, 0.03, 0.3)))
    return kids


def sofa_estacao():
    """The waiting room's sofa, brown buttoned leather on turned feet."""
    leather = (0.4, 0.22, 0.12, 1)
    kids = [mesh("assento", "box", leather, (0, 0.32, 0), (1.8, 0.3, 0.8)),
            mesh("encosto", "box", leather, (0, 0.75, 0.32), (1.8, 0.6, 0.22)),
            mesh("bracoE", "cylinder", leather, (-0.85, 0.55, 0), (0.3, 0.8, 0.3), rot=(90, 0, 0)),
            mesh("bracoD", "cylinder", leather, (0.85, 0.55, 0), (0.3, 0.8, 0.3), rot=(90, 0, 0))]
    for i, x in enumerate((-0.5, 0, 0.5)):
        kids.append(mesh("botao%d" % i, "sphere", (0.25, 0.13, 0.07, 1), (x, 0.85, 0.2), (0.06, 0.06, 0.04)))
    for i, (x, z) in enumerate(((-0.8, -0.3), (0.8, -0.3), (-0.8, 0.35), (0.8, 0.35))):
        kids.append(mesh("pe%d" % i, "cylinder", (0.2, 0.12, 0.07, 1), (x, 0.08, z), (0.1, 0.16, 0.1)))
    return kids


# --- The railway and the engines. None has a collider: nothing off the street touches the runner.


def track():
    """Ten of track: its ballast bed, sleepers and two rails."""
    kids = [mesh("lastro", "box", BRITA, (0, 0.12, 0), (3.2, 0.24, BLOCK))]
    for i in range(8):
        kids.append(mesh("dormente%d" % i, "box", DORMENTE, (0, 0.28, -4.375 + i * 1.25), (2.5, 0.1, 0.3)))
    for side in (-1, 1):
        kids.append(mesh("trilho%s" % ("E" if side < 0 else "D"), "box", TRILHO, (side * 0.72, 0.4, 0),
                         (0.08, 0.14, BLOCK)))
    return obj("linha", children=kids)


def railway(page):
    """Ten of the line beside the street, built from the left pavement's outer edge: the
    railing, a strip of earth, the two tracks, the telegraph pole and its wires."""
    name = page.prop("linha", track)
    kids = [mesh("terra", "plane", TERRA, (-17, 0.01, 0), (34, 1, BLOCK)),
            mesh("corrimao", "box", FERRO, (-0.15, 1.0, 0), (0.06, 0.06, BLOCK)),
            mesh("travessa", "box", FERRO, (-0.15, 0.55, 0), (0.05, 0.05, BLOCK))]
    for i in range(3):
        kids.append(mesh("mourao%d" % i, "box", FERRO, (-0.15, 0.55, -4 + i * 4), (0.08, 1.1, 0.08)))
    kids += [use(name, (x - OUT_L, 0, 0), name="linha%d" % i) for i, x in enumerate(TRACKS)]
    # The telegraph line between the tracks and the railing.
    px = -1.4
    kids += [mesh("poste", "cylinder", MADEIRA, (px, 3.5, -4), (0.2, 7, 0.2)),
             mesh("cruzeta", "box", MADEIRA, (px, 6.6, -4), (1.6, 0.1, 0.1))]
    for i, dx in enumerate((-0.7, 0, 0.7)):
        kids.append(mesh("isolador%d" % i, "cylinder", BRANCO, (px + dx, 6.75, -4), (0.08, 0.16, 0.08)))
        kids.append(mesh("fio%d" % i, "box", PRETO, (px + dx, 6.8, 1), (0.02, 0.02, BLOCK)))
    return obj("ferrovia", children=kids)


def locomotive():
    """A steam engine and its tender, along z, smokebox forward (+z): black with red wheels
    and buffer beam, brass dome and bands."""
    kids = [mesh("chassi", "box", PRETO, (0, 1.0, 1.2), (1.8, 0.4, 8.4)),
            mesh("caldeira", "cylinder", PRETO, (0, 2.2, 2.1), (1.6, 4.6, 1.6), rot=(90, 0, 0)),
            mesh("fumeiro", "cylinder", (0.14, 0.14, 0.15, 1), (0, 2.2, 4.75), (1.7, 0.9, 1.7), rot=(90, 0, 0)),
            mesh("porta", "cylinder", FERRO, (0, 2.2, 5.22), (1.3, 0.06, 1.3), rot=(90, 0, 0)),
            mesh("chamine", "cylinder", PRETO, (0, 3.4, 4.7), (0.45, 1.2, 0.45)),
            mesh("boca", "cylinder", PRETO, (0, 4.05, 4.7), (0.65, 0.2, 0.65)),
            mesh("domo", "sphere", LATAO, (0, 3.05, 2.4), (0.75, 0.7, 0.75)),
            mesh("areeiro", "sphere", PRETO, (0, 3.0, 1.0), (0.6, 0.5, 0.6)),
            mesh("cinta1", "cylinder", LATAO, (0, 2.2, 0.8), (1.64, 0.08, 1.64), rot=(90, 0, 0)),
            mesh("cinta2", "cylinder", LATAO, (0, 2.2, 3.2), (1.64, 0.08, 1.64), rot=(90, 0, 0)),
            mesh("farol", "cylinder", LATAO, (0, 3.05, 5.15), (0.4, 0.3, 0.4), rot=(90, 0, 0)),
            mesh("vidro", "cylinder", (1, 0.95, 0.7, 1), (0, 3.05, 5.31), (0.3, 0.03, 0.3), rot=(90, 0, 0)),
            mesh("para_choque", "box", VERMELHO, (0, 1.05, 5.45), (2.3, 0.4, 0.2)),
            mesh("limpa_trilhos", "wedge", VERMELHO, (0, 0.5, 5.9), (1.8, 0.7, 0.7)),
            mesh("cabine", "box", PRETO, (0, 2.75, -1.5), (2.2, 2.3, 2.2)),
            mesh("teto", "box", (0.2, 0.2, 0.22, 1), (0, 3.98, -1.5), (2.4, 0.15, 2.5)),
            mesh("janelaE", "box", (0.55, 0.6, 0.6, 1), (-1.11, 3.1, -1.2), (0.02, 0.6, 0.8)),
            mesh("janelaD", "box", (0.55, 0.6, 0.6, 1), (1.11, 3.1, -1.2), (0.02, 0.6, 0.8)),
            mesh("tender", "box", PRETO, (0, 1.9, -4.4), (2.2, 1.7, 3.2)),
            mesh("carvao", "sphere", (0.05, 0.05, 0.05, 1), (0, 2.8, -4.2), (1.9, 0.6, 2.6)),
            mesh("biela", "box", LATAO, (1.02, 0.8, 1.9), (0.05, 0.12, 3.2)),
            mesh("bielaE", "box", LATAO, (-1.02, 0.8, 1.9), (0.05, 0.12, 3.2))]
    for i, z in enumerate((0.4, 1.9, 3.4)):
        for side in (-1, 1):
            kids.append(mesh("roda%d%s" % (i, "E" if side < 0 else "D"), "wheel", VERMELHO, (side * 0.92, 0.78, z),
                             (1.5, 1.5, 1.5)))
    for i, z in enumerate((-5.2, -3.6)):
        for side in (-1, 1):
            kids.append(mesh("roda_tender%d%s" % (i, "E" if side < 0 else "D"), "wheel", FERRO,
                             (side * 0.92, 0.45, z), (0.9, 0.9, 0.9)))
    return obj("maria_fumaca", children=kids)


def wagon():
    """A boxcar, along z."""
    kids = [mesh("caixa", "box", VAGAO, (0, 2.1, 0), (2.5, 2.4, 7)),
            mesh("teto", "cylinder", (0.35, 0.16, 0.11, 1), (0, 3.3, 0), (2.5, 7, 0.5), rot=(90, 0, 0)),
            mesh("porta", "box", (0.38, 0.17, 0.12, 1), (1.26, 1.9, 0), (0.04, 1.9, 2)),
            mesh("portaE", "box", (0.38, 0.17, 0.12, 1), (-1.26, 1.9, 0), (0.04, 1.9, 2)),
            mesh("chassi", "box", PRETO, (0, 0.8, 0), (2.2, 0.3, 7.2))]
    for i, z in enumerate((-2.6, 2.6)):
        for side in (-1, 1):
            kids.append(mesh("roda%d%s" % (i, "E" if side < 0 else "D"), "wheel", FERRO, (side * 0.92, 0.45, z),
                             (0.9, 0.9, 0.9)))
    return obj("vagao", children=kids)


def train(page):
    """A freight train: the engine steaming, two boxcars behind; it runs towards the runner."""
    return obj("trem", children=[
        use(page.prop("maria_fumaca", locomotive), (0, 0.45, 0), name="locomotiva"),
        obj("fumaca", (0, 4.2, 4.7), comps=[comp("ParticleEmitter", emitting=True, rate=18, lifetime=1.6, speed=1.6,
                                                  size=0.7, color=[0.55, 0.55, 0.55, 0.6])]),
        use(page.prop("vagao", wagon), (0, 0.45, -10.5), name="vagao1"),
        use(page.prop("vagao", wagon), (0, 0.45, -18.2), name="vagao2")])


def monument(page):
    """The old engine on display: on a plinth with a stretch of track, a plaque and a low
    railing round it."""
    kids = [mesh("pedestal", "box", (0.7, 0.68, 0.64, 1), (0, 0.35, 1), (3.6, 0.7, 13)),
            mesh("lastro", "box", BRITA, (0, 0.76, 1), (2.6, 0.12, 12.6)),
            mesh("trilhoE", "box", TRILHO, (-0.72, 0.86, 1), (0.08, 0.1, 12.6)),
            mesh("trilhoD", "box", TRILHO, (0.72, 0.86, 1), (0.08, 0.1, 12.6)),
            use(page.prop("maria_fumaca", locomotive), (0, 0.84, 0), name="locomotiva"),
            mesh("placa", "box", LATAO, (1.82, 0.45, 1), (0.04, 0.35, 1.2))]
    return obj("monumento", children=kids)


def semaphore():
    """A semaphore signal: a lattice post, the red arm with its white band raised, the
    signal lamps."""
    return obj("semaforo", children=[
        mesh("poste", "box", FERRO, (0, 3, 0), (0.22, 6, 0.22)),
        mesh("escada", "box", (0.3, 0.3, 0.32, 1), (0, 2.5, -0.25), (0.4, 5, 0.04)),
        mesh("braco", "box", VERMELHO, (0.8, 5.5, 0.15), (1.5, 0.24, 0.05), rot=(0, 0, 30)),
        mesh("faixa", "box", BRANCO, (1.15, 5.7, 0.18), (0.18, 0.26, 0.02), rot=(0, 0, 30)),
        mesh("lampada", "sphere", (1, 0.2, 0.15, 1), (0, 5.0, 0.2), (0.18, 0.18, 0.1)),
        mesh("topo", "cone", FERRO, (0, 6.15, 0), (0.3, 0.3, 0.3))])


def lamp():
    """A gas lamp of the station's era, its lantern over the pavement."""
    return obj("lampiao", children=[
        mesh("base", "cylinder", PRETO, (0, 0.35, 0), (0.3, 0.7, 0.3)),
        mesh("haste", "cylinder", PRETO, (0, 2.0, 0), (0.1, 3.4, 0.1)),
        mesh("braco", "box", PRETO, (-0.35, 3.6, 0), (0.7, 0.06, 0.06)),
        mesh("lanterna", "box", (1, 0.9, 0.6, 1), (-0.65, 3.35, 0), (0.3, 0.45, 0.3)),
        mesh("chapeu", "cone", PRETO, (-0.65, 3.7, 0), (0.45, 0.25, 0.45))])


def luggage_cart():
    """A luggage cart on the platform with trunks on it."""
    return obj("carrinho", children=[
        mesh("plataforma", "box", MADEIRA, (0, 0.55, 0), (1.0, 0.08, 2.0)),
        mesh("roda1", "wheel", PRETO, (-0.45, 0.3, 0.6), (0.6, 0.6, 0.6)),
        mesh("roda2", "wheel", PRETO, (0.45, 0.3, 0.6), (0.6, 0.6, 0.6)),
        mesh("alca", "box", PRETO, (0, 0.9, -1.0), (0.9, 0.7, 0.05)),
        mesh("mala1", "box", (0.5, 0.24, 0.16, 1), (0, 0.8, 0.3), (0.8, 0.45, 0.6)),
        mesh("mala2", "box", (0.24, 0.3, 0.45, 1), (0.05, 1.15, 0.25), (0.6, 0.3, 0.45)),
        mesh("latao_leite", "cylinder", (0.7, 0.7, 0.72, 1), (0.2, 0.85, -0.5), (0.32, 0.55, 0.32))])


def crates():
    """Crates and sacks waiting on the pavement."""
    return obj("caixotes", children=[
        mesh("caixa1", "box", (0.6, 0.46, 0.28, 1), (0, 0.4, 0), (0.8, 0.8, 0.8)),
        mesh("caixa2", "box", (0.54, 0.4, 0.24, 1), (0.1, 1.1, 0.1), (0.7, 0.6, 0.7), rot=(0, 15, 0)),
        mesh("caixa3", "box", (0.6, 0.46, 0.28, 1), (0, 0.4, 0.9), (0.8, 0.8, 0.8)),
        mesh("saco1", "capsule", (0.78, 0.7, 0.52, 1), (-0.2, 0.25, -0.9), (0.55, 0.2, 0.4), rot=(0, 0, 90)),
        mesh("saco2", "capsule", (0.74, 0.66, 0.5, 1), (0.15, 0.6, -0.9), (0.5, 0.2, 0.38), rot=(0, 10, 90))])


def station(page):
    """The station: a cream building with a clock gable, and along the pavement its platform
    under a canopy of iron columns."""
    kids = [mesh("predio", "box", CREME, (6, 3, 0), (6, 6, 9)),
            mesh("telhado", "roof", TELHADO, (6, 6, 0), (9.4, 2.4, 6.4), rot=(0, 90, 0)),
            mesh("frontao", "box", CREME, (3.2, 7, 0), (0.4, 2.4, 3)),
            mesh("relogio", "cylinder", BRANCO, (2.95, 7.1, 0), (1.2, 0.08, 1.2), rot=(0, 0, 90)),
            mesh("aro", "cylinder", PRETO, (2.98, 7.1, 0), (1.34, 0.06, 1.34), rot=(0, 0, 90)),
            mesh("ponteiro", "box", PRETO, (2.9, 7.3, 0.05), (0.02, 0.45, 0.05)),
            mesh("plataforma", "box", (0.66, 0.64, 0.6, 1), (1.5, 0.45, 0), (3, 0.9, BLOCK)),
            mesh("borda", "box", AMARELO, (0.05, 0.91, 0), (0.1, 0.02, BLOCK)),
            mesh("cobertura", "box", TELHADO, (1.5, 4.2, 0), (3.4, 0.15, BLOCK)),
            mesh("lambrequim", "box", CREME, (-0.15, 3.95, 0), (0.05, 0.4, BLOCK))]
    for i in range(3):
        kids.append(mesh("coluna%d" % i, "cylinder", PRETO, (0.4, 2.55, -4 + i * 4), (0.16, 3.3, 0.16)))
        kids.append(mesh("porta%d" % i, "box", PORTA, (2.98, 1.4, -3 + i * 3), (0.05, 2.6, 1.2)))
    kids.append(use(page.prop("carrinho", luggage_cart), (1.6, 0.45, 2.5), name="carrinho"))
    kids.append(mesh("placa", "box", (0.1, 0.2, 0.4, 1), (0.45, 3.4, 0), (0.06, 0.5, 3)))
    return obj("estacao", children=kids)


def water_tower():
    """The water tower where the engines took water: a tank on four legs and its spout."""
    kids = [mesh("tanque", "cylinder", (0.45, 0.3, 0.22, 1), (0, 7.5, 0), (4, 3, 4)),
            mesh("tampa", "cone", TELHADO, (0, 9.5, 0), (4.4, 1, 4.4)),
            mesh("cinta", "cylinder", PRETO, (0, 6.4, 0), (4.1, 0.15, 4.1)),
            mesh("bica", "cylinder", PRETO, (-2.6, 6.6, 0), (0.3, 2.2, 0.3), rot=(0, 0, 60))]
    for i, (x, z) in enumerate(((-1.5, -1.5), (1.5, -1.5), (-1.5, 1.5), (1.5, 1.5))):
        kids.append(mesh("perna%d" % i, "box", FERRO, (x, 3, z), (0.25, 6, 0.25)))
    return obj("caixa_dagua", children=kids)


def turntable(page):
    """The turntable in its pit, a shunting engine on the deck turning round."""
    return obj("girador", children=[
        mesh("fosso", "cylinder", (0.3, 0.28, 0.26, 1), (0, 0.02, 0), (12, 0.04, 12)),
        mesh("borda", "cylinder", (0.6, 0.58, 0.54, 1), (0, 0.01, 0), (12.6, 0.04, 12.6)),
        obj("ponte", (0, 0, 0), comps=[comp("giro", giroo=12)], children=[
            mesh("viga", "box", FERRO, (0, 0.2, 0), (2.4, 0.35, 12)),
            mesh("trilhoE", "box", TRILHO, (-0.72, 0.42, 0), (0.08, 0.1, 12)),
            mesh("trilhoD", "box", TRILHO, (0.72, 0.42, 0), (0.08, 0.1, 12)),
            use(page.prop("maria_fumaca", locomotive), (0, 0.36, -0.5), name="manobra")])])


def mango_trees():
    """Beyond the line, old mango trees over a low wall, the city's trees."""
    trunk, leaves = (0.36, 0.26, 0.17, 1), [(0.2, 0.36, 0.16, 1), (0.16, 0.3, 0.14, 1)]
    kids = [mesh("muro", "box", (0.74, 0.7, 0.62, 1), (0, 0.7, 0), (0.35, 1.4, BLOCK))]
    for i, (x, z, h) in enumerate(((-2.5, -2.5, 3.2), (-4, 2.5, 3.8))):
        kids.append(mesh("tronco%d" % i, "cylinder", trunk, (x, h / 2, z), (0.5, h, 0.5)))
        kids.append(mesh("copa%d" % i, "sphere", leaves[i], (x, h + 1.4, z), (5, 3.6, 5)))
        kids.append(mesh("copa%db" % i, "sphere", leaves[1 - i], (x + 1, h + 2.2, z - 0.6), (3.2, 2.4, 3.2)))
    return obj("mangueiras", children=kids)


def signal_box():
    """The signal box by the line: a brick ground floor, the glazed cabin over it."""
    return obj("cabine_sinaleiro", children=[
        mesh("base", "box", TIJOLO, (0, 1.5, 0), (3, 3, 4)),
        mesh("cabine", "box", CREME, (0, 4, 0), (3.2, 2, 4.2)),
        mesh("vidros", "box", (0.35, 0.45, 0.5, 1), (0, 4.2, 0), (3.25, 1.0, 3.9)),
        mesh("telhado", "roof", TELHADO, (0, 5, 0), (4.6, 1.6, 3.6), rot=(0, 90, 0)),
        mesh("escada", "box", (0.3, 0.3, 0.32, 1), (1.7, 1.6, 1.2), (0.5, 0.1, 3.4), rot=(60, 0, 0))])


def crossing_sign():
    """The level crossing's cross on its post, the pair of red lamps flashing."""
    return obj("sinal_passagem", children=[
        mesh("poste", "cylinder", BRANCO, (0, 1.8, 0), (0.14, 3.6, 0.14)),
        mesh("cruz1", "box", BRANCO, (0, 3.2, 0.06), (1.6, 0.25, 0.04), rot=(0, 0, 35)),
        mesh("cruz2", "box", BRANCO, (0, 3.2, 0.06), (1.6, 0.25, 0.04), rot=(0, 0, -35)),
        mesh("borda1", "box", VERMELHO, (0, 3.2, 0.07), (1.62, 0.08, 0.04), rot=(0, 0, 35)),
        mesh("borda2", "box", VERMELHO, (0, 3.2, 0.07), (1.62, 0.08, 0.04), rot=(0, 0, -35)),
        mesh("suporte", "box", PRETO, (0, 2.3, 0.05), (1.1, 0.5, 0.06)),
        obj("piscaE", (-0.35, 2.3, 0.1), comps=[comp("cirene", lol="./luz")], children=[
            mesh("luz", "sphere", (1, 0.12, 0.08, 1), (0, 0, 0), (0.28, 0.28, 0.1))]),
        obj("piscaD", (0.35, 2.3, 0.1), comps=[comp("cirene", lol="./luz", tempo=0.6)], children=[
            mesh("luz", "sphere", (1, 0.12, 0.08, 1), (0, 0, 0), (0.28, 0.28, 0.1))])])


def overpass():
    """An iron railway bridge over the street, girders and rails, high above the camera."""
    x0, x1 = OUT_L - 1, OUT_R + 1
    mid = (x0 + x1) / 2
    kids = [mesh("pilarE", "box", TIJOLO, (x0, 3.5, 0), (1.4, 7, 3)),
            mesh("pilarD", "box", TIJOLO, (x1, 3.5, 0), (1.4, 7, 3)),
            mesh("tabuleiro", "box", FERRO, (mid, 7.2, 0), (x1 - x0 + 1.4, 0.5, 3)),
            mesh("vigaA", "box", PRETO, (mid, 7.9, -1.4), (x1 - x0 + 1.4, 1.0, 0.15)),
            mesh("vigaB", "box", PRETO, (mid, 7.9, 1.4), (x1 - x0 + 1.4, 1.0, 0.15)),
            mesh("placa", "box", CREME, (mid, 7.9, -1.5), (5, 0.6, 0.04))]
    for i in range(6):
        x = x0 + (x1 - x0) * (i + 0.5) / 6
        kids.append(mesh("treli%d" % i, "box", PRETO, (x, 7.9, -1.42), (0.12, 1.1, 0.05),
                         rot=(0, 0, 45 if i % 2 else -45)))
    return obj("viaduto", children=kids)


def buffer_stop():
    """Where the street ends: a buffer stop across it, striped, its lamp red."""
    w = STREET.width + 2
    kids = [mesh("viga", "box", VERMELHO, (STREET.centre, 1.0, 0), (w, 0.5, 0.5)),
            mesh("lanterna", "sphere", (1, 0.15, 0.1, 1), (STREET.centre, 1.6, 0), (0.35, 0.35, 0.35))]
    for i in range(6):
        kids.append(mesh("faixa%d" % i, "box", BRANCO, (LEFT - 0.5 + i * 2, 1.0, -0.26), (0.9, 0.5, 0.02)))
    for i, x in enumerate((LEFT, STREET.centre, RIGHT)):
        kids.append(mesh("escora%d" % i, "box", PRETO, (x, 0.5, 0.7), (0.3, 0.2, 2.0), rot=(-25, 0, 0)))
    return obj("para_choque", children=kids)


SHED_COLOURS = [TIJOLO, TIJOLO2, (0.7, 0.62, 0.48, 1)]


class Locomotiva(GroundStrips, District):
    about = "LOCOMOTIVA: the old railway, its station and yards and the steam engine on display."
    street = STREET
    layouts = LAYOUTS
    names = NAMES
    end = "the buffer stop at the end of the line"
    vars = {"ceu": [0.71, 0.67, 0.6, 1], "neblina": 14, "neblina_fim": 54}

    def low_obstacle(self):
        return dormentes()

    def high_obstacle(self):
        return cancela()

    def wall(self, length):
        return vagonete(length)

    def hole(self, length):
        return fosso(length)

    def sofa(self):
        return sofa_estacao()

    def document(self):
        layout_route.check(self)
        return super().document()

    def sheds(self, b, x):
        """A goods shed filling the block's right side, its colour drawn from the block."""
        colour = b.rng.choice(SHED_COLOURS)
        name = self.prop("galpao", lambda: shed("galpao", BLOCK - 0.4, 7, 5, TIJOLO, TELHADO, CREME, PORTA,
                                                doors=2, windows=3))
        b.add(use(name, (x, 0, 0), set=None if colour == TIJOLO else {"paredes#MeshRenderer": {"color": list(colour)}}))

    def dress(self, b):
        r, k, theme = b.rng, b.k, b.segment
        # Left: the line.
        b.add(use(self.prop("ferrovia", lambda: railway(self)), (OUT_L, 0, 0)))
        if theme == TRAIN and k == 2:
            b.add(use(self.prop("trem", lambda: train(self)), (TRACKS[1], 0, 4), (0, 180, 0),
                      comps=[comp("deslocar", vel=6)]))
        if theme in (YARD, SIGNALBOX) or r.random() < 0.3:
            b.add(use(self.prop("semaforo", semaphore), ((TRACKS[0] + TRACKS[1]) / 2, 0, r.uniform(-3, 3))))
        if theme == YARD and k != 1:
            b.add(use(self.prop("vagao", wagon), (TRACKS[0], 0.45, r.uniform(-1, 1)), name="vagao_parado"))
        if not (theme == TOWER and k == 1) and not (theme == SIGNALBOX and k == 1) and r.random() < 0.6:
            b.add(use(self.prop("mangueiras", mango_trees), (TRACKS[1] - 2.6, 0, 0)))
        if theme == SIGNALBOX and k == 1:
            b.add(use(self.prop("cabine_sinaleiro", signal_box), (TRACKS[1] - 4, 0, 0)))
        # Right: the yard's ground, the sheds and the railway's buildings, lamps on the pavement.
        b.add(use(self.prop("patio", lambda: obj("patio", children=[
            mesh("chao", "plane", (0.36, 0.32, 0.26, 1), (16, 0.01, 0), (32, 1, BLOCK))])), (OUT_R, 0, 0)))
        if theme == STATION:
            b.add(use(self.prop("estacao", lambda: station(self)), (OUT_R, 0, 0)))
        elif theme == TURNTABLE and k == 1:
            b.add(use(self.prop("girador", lambda: turntable(self)), (OUT_R + 7, 0, 0)))
        elif theme == ENGINE and k == 1:
            b.add(use(self.prop("monumento", lambda: monument(self)), (OUT_R + 3, 0, -1)))
        else:
            self.sheds(b, OUT_R + 4.2)
        if theme == TOWER and k == 1:
            b.add(use(self.prop("caixa_dagua", water_tower), (TRACKS[1] - 5, 0, 0)))
        if theme != STATION:
            b.add(use(self.prop("lampiao", lamp), (OUT_R - 0.3, 0.15, -3)))
        what = r.random()
        if what < 0.3:
            b.add(use(self.prop("caixotes", crates), (OUT_R - 0.9, 0.15, r.uniform(-1, 3))))
        elif what < 0.5:
            b.add(use(self.prop("carrinho", luggage_cart), (OUT_R - 1, 0.15, r.uniform(-1, 3)),
                      (0, r.uniform(-20, 20), 0)))
        if theme == CROSSING and k in (0, 2):
            b.add(use(self.prop("sinal_passagem", crossing_sign), (OUT_L + 0.6, 0.15, 0), (0, 180, 0)))
        if theme == WORKSHOP and k == 1:
            # The welder's flashes in the workshop's open door.
            b.add(obj("solda", (OUT_R + 0.6, 1.2, -2), comps=[comp("cirene", lol="./luz")], children=[
                mesh("luz", "sphere", (0.7, 0.85, 1, 1), (0, 0, 0), (0.5, 0.5, 0.5))]))

    def runway(self, before, blocks):
        """The engine on display at the start, and the railway bridge over the street."""
        # The engine stands where the block's shed would.
        blocks[1].kids[:] = [o for o in blocks[1].kids if o.get("use") != "galpao"]
        blocks[1].add(use(self.prop("monumento", lambda: monument(self)), (OUT_R + 3, 0, 0)))
        blocks[2].add(use(self.prop("viaduto", overpass), (0, 0, 0)))

    def street_end(self):
        return [self.ground(), use(self.prop("rua", self.markings)),
                use(self.prop("para_choque", buffer_stop), (0, 0, 3))]


DISTRICT = Locomotiva()
